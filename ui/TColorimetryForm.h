#pragma once

#include <windows.h>

#include <cstdint>

#include "model/ColorimetryClass.h"
#include "ui/framework/TCommonForm.h"

// The "Colorimetry" dialog: the colorimetry and metadata flags of a Colorimetry Data Block.
class TColorimetryForm : public TCommonForm {
public:
    explicit TColorimetryForm(ColorimetryClass& colorimetry);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void Refresh();

    ColorimetryClass& Colorimetry;
};
