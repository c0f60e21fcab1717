#pragma once

#include <windows.h>

#include <cstdint>

#include "model/HDMI2SupportClass.h"
#include "ui/framework/EventHandler.h"
#include "ui/framework/TCommonForm.h"

// The "HDMI 2.0 Support" dialog: the HDMI Forum data block's character rate and flags.
class THDMI2SupportForm : public TCommonForm {
public:
    explicit THDMI2SupportForm(HDMI2SupportClass& support);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;
    static const EventHandler<THDMI2SupportForm> Events[];

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void TMDSRateChange();
    void Refresh();

    HDMI2SupportClass& Support;
};
