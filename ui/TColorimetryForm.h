#pragma once

#include <windows.h>

#include <cstdint>

#include "TCommonForm.h"
#include "model/ColorimetryClass.h"
#include "model/ExtensionBlockClass.h"

// The "Colorimetry" dialog: the colorimetry and metadata flags of a Colorimetry Data Block.
class TColorimetryForm : public TCommonForm {
public:
    explicit TColorimetryForm(ColorimetryClass& colorimetry);

    // The extension block dialog's routes; true when the block took the data block.
    static bool AddToBlock(HWND owner, ExtensionBlockClass& block);
    static bool EditInBlock(HWND owner, ExtensionBlockClass& block, int32_t index);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void Refresh();

    ColorimetryClass& Colorimetry;
};
