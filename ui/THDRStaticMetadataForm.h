#pragma once

#include <windows.h>

#include <cstdint>

#include "model/ExtensionBlockClass.h"
#include "model/HDRStaticMetadataClass.h"
#include "ui/framework/TCommonForm.h"

// The "HDR Static Metadata" dialog: transfer functions, the static metadata type and the
// luminance values that the block's room holds.
class THDRStaticMetadataForm : public TCommonForm {
public:
    explicit THDRStaticMetadataForm(HDRStaticMetadataClass& metadata);

    // The extension block dialog's routes; true when the block took the data block.
    static bool AddToBlock(HWND owner, ExtensionBlockClass& block);
    static bool EditInBlock(HWND owner, ExtensionBlockClass& block, int32_t index);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void Refresh();

    HDRStaticMetadataClass& Metadata;
};
