#pragma once

#include <cstdint>

#include "model/DetailedResolutionClass.h"
#include "model/MonitorLimitsClass.h"
#include "ui/framework/EventHandler.h"
#include "ui/framework/TCommonForm.h"

// "Detailed Resolution": edits one detailed resolution of either type, with the timing mode, the
// timing clipboard, the parameter grid of both directions and the frequencies. Every control calls
// one setter of the record, then the whole dialog is drawn again from the record.
class TDetailedResolutionForm : public TCommonForm {
public:
    explicit TDetailedResolutionForm(DetailedResolutionClass& resolution);
    // The limits of the monitor whose timings the next dialogs edit, for the line under the
    // frequencies; none until the main window gives them.
    static void SetMonitorLimits(const MonitorLimitsClass& limits);

private:
    using Record = DetailedResolutionClass;

    // One direction of the parameter grid: its id base and the record's operations on it.
    struct AxisAccess {
        int32_t Base;
        bool Vertical;
        bool (Record::*Set[TimingAxisClass::ValueCount])(int32_t);
        int32_t (Record::*Get[TimingAxisClass::ValueCount])() const;
        bool (Record::*IsValueValid)(int32_t) const;
        bool (Record::*SetPolarity)(bool);
        bool (Record::*GetPolarity)() const;
    };
    // One frequency field, in the order of the record's LastRate.
    struct RateAccess {
        int32_t Id;
        int32_t Decimals;
        bool (Record::*Set)(int64_t);
        int64_t (Record::*Get)() const;
    };

    static const FormDescription Form;
    static const EventHandler<TDetailedResolutionForm> Events[];
    static const AxisAccess Axes[];
    static const RateAccess Rates[];

    void FormCreate() override;
    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    bool AxisEvent(const AxisAccess& axis, int32_t id, ControlEvent event);
    bool RateEvent(int32_t id, ControlEvent event);
    bool ChoiceEvent(int32_t id, ControlEvent event);

    void TimingComboBoxChange();
    void TimingCopyButtonClick();
    void TimingPasteButtonClick();
    void TimingResetButtonClick();
    void InterlacedClick();
    void NativeClick();

    void Refresh();
    void RefreshButtons();
    void RefreshChoices(bool manual);
    void RefreshRowLabels(bool manual);
    void RefreshAxis(const AxisAccess& axis, bool manual);
    void RefreshRates(bool manual);
    void RefreshLimitsWarning();

    Record& Resolution;
};
