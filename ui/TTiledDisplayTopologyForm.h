#pragma once

#include <windows.h>

#include <cstdint>

#include "model/TiledDisplayTopologyClass.h"
#include "ui/framework/TCommonForm.h"

// "Tiled Display Topology": edits a DisplayID tiled display topology block in place. Radio groups
// set the behaviour fields, integer edits are parsed live and shown red while out of range, and
// OK is enabled while the block is valid.
class TTiledDisplayTopologyForm : public TCommonForm {
public:
    explicit TTiledDisplayTopologyForm(TiledDisplayTopologyClass& topology);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;

    void FormCreate() override;
    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;

    bool RadioButtonClick(int32_t id);
    bool FieldChange(int32_t id);
    void ProductIDChange();
    void SerialIDChange();
    void ProductIDResetButtonClick();

    void Refresh();
    void RefreshRadioGroups();
    void RefreshFields();
    void RefreshTopologyID();

    // Letters typed into the ID come out upper case, and lower case with Shift.
    static LRESULT CALLBACK ProductIDProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR data);
    static WPARAM SwapLetterCase(WPARAM character, bool shift);

    TiledDisplayTopologyClass& Topology;
};
