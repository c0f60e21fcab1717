#pragma once

#include <windows.h>

#include <cstdint>

#include "THDMIResolutionForm.h"
#include "model/ColorFormatListClass.h"
#include "model/ExtensionBlockClass.h"
#include "model/HDMIResolutionClass.h"
#include "model/HDMISupportClass.h"
#include "ui/framework/EventHandler.h"
#include "ui/framework/ItemListGroupClass.h"
#include "ui/framework/TCommonForm.h"

// The "HDMI Support" dialog: the HDMI vendor-specific data block, whose optional parts are offered
// as far as its room holds them, and the YCbCr flags of the extension block header.
class THDMISupportForm : public TCommonForm {
public:
    THDMISupportForm(HDMISupportClass& support, ColorFormatListClass& colorFormats);

    // The extension block dialog's routes: a new block added, or the block's data block at index
    // edited; on OK the block also takes the YCbCr flags. True when the block took the data block.
    static bool AddToBlock(HWND owner, ExtensionBlockClass& block);
    static bool EditInBlock(HWND owner, ExtensionBlockClass& block, int32_t index);

    // A check box bound to a flag of the block, and the group that its change refreshes.
    struct FlagBox {
        int32_t Id;
        bool (HDMISupportClass::*Get)() const;
        void (HDMISupportClass::*Set)(bool);
        void (THDMISupportForm::*Refresh)();
    };
    // A latency line: its check box, its edit with the "ms" label, and the value they edit.
    struct LatencyLine {
        int32_t Box;
        int32_t Edit;
        int32_t Label;
        bool Interlaced;
        bool (HDMISupportClass::*GetSupported)() const;
        int32_t (HDMISupportClass::*Get)() const;
        void (HDMISupportClass::*Set)(int32_t);
        bool (HDMISupportClass::*IsValid)() const;
    };

private:
    static const FormDescription Form;
    static const EventHandler<THDMISupportForm> Events[];
    static const FlagBox FlagBoxes[];
    static const LatencyLine LatencyLines[];

    static bool ShowAndTake(HWND owner, ExtensionBlockClass& block, HDMISupportClass& support,
                            ColorFormatListClass& colorFormats, int32_t index);
    static void RowOf(const HDMIResolutionClass& item, char* text, int32_t size, bool& normal, bool& bold);

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    bool HandleLatencyEdit(int32_t id, ControlEvent event);

    void PhysicalAddressChange();
    void YCbCr422Click();
    void YCbCr444Click();
    void TMDSClockChange();

    void RefreshPhysicalAddress();
    void RefreshColorFormats();
    void RefreshFeatures();
    void RefreshTMDSClock();
    void RefreshContentTypes();
    void RefreshLatency();
    // The latency group and the HDMI resolutions, which share the block's space.
    void RefreshLatencyAndList(int32_t row);
    void RefreshLatencyKeepingRow();
    void RefreshOK();

    HDMISupportClass& Support;
    ColorFormatListClass& ColorFormats;
    ItemListGroupClass<HDMIResolutionClass, THDMIResolutionForm> Resolutions;
};
