#pragma once

#include <cstdint>

#include "model/StandardResolutionClass.h"
#include "ui/EventHandler.h"
#include "ui/TCommonForm.h"

// The sample program's modal dialog: edits the refresh rate of a standard resolution, red while it
// is not valid, with OK enabled only for a valid resolution.
class TSampleRateForm : public TCommonForm {
public:
    explicit TSampleRateForm(StandardResolutionClass& resolution);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;
    static const EventHandler<TSampleRateForm> Events[];

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void RateChange();
    void Refresh();

    StandardResolutionClass& Resolution;
};
