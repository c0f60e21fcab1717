#pragma once

#include <windows.h>

#include <cstdint>

#include "model/FreeSyncRangeClass.h"
#include "ui/framework/EventHandler.h"
#include "ui/framework/TCommonForm.h"

// The "FreeSync Range" dialog: the minimum and maximum refresh rates of a FreeSync data block.
class TFreeSyncRangeForm : public TCommonForm {
public:
    explicit TFreeSyncRangeForm(FreeSyncRangeClass& range);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;
    static const EventHandler<TFreeSyncRangeForm> Events[];

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void MinVRateChange();
    void MaxVRateChange();
    void Refresh();

    FreeSyncRangeClass& Range;
};
