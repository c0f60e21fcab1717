#pragma once

#include <windows.h>

#include <cstdint>

#include "model/VideoCapabilityClass.h"
#include "ui/framework/TCommonForm.h"

// The "Video Capability" dialog: the overscan behaviour of TV, PC and native resolutions as radio
// buttons over two bits each, and the selectable quantization ranges.
class TVideoCapabilityForm : public TCommonForm {
public:
    explicit TVideoCapabilityForm(VideoCapabilityClass& capability);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    bool RadioButtonClick(int32_t id);
    void Refresh();

    VideoCapabilityClass& Capability;
};
