/*
 * Writes the two rate fields straight into the caller's FreeSyncRangeClass and redraws both from
 * it. A Change event runs the setter for its own field and then Refresh, while leaving a field
 * runs Refresh alone. Since both limits are read back from the model each time, a change to one
 * field also updates the validity shown for the other. The form holds only a reference, so the
 * range object must outlive it.
 */
#include "TFreeSyncRangeForm.h"

#include "DataBlockDialogIds.h"
#include "ui/framework/IntField.h"

using namespace FreeSyncRangeIds;

const ControlDescription TFreeSyncRangeForm::Controls[] = {
    {ControlKind::GroupBox, RangeLimitsGroupBox, " Range limits ", 1, 1, 25, 7},
    {ControlKind::Label, VRateLabel, "V rate:", 3, 4, 0, 2},
    {ControlKind::Edit, MinVRate, "", 9, 3, 5, 3, 3},
    {ControlKind::Label, DashLabel, "-", 15, 4, 0, 2},
    {ControlKind::Edit, MaxVRate, "", 17, 3, 5, 3, 3},
    {ControlKind::Label, HzLabel, "Hz", 23, 4, 0, 2},
    {ControlKind::DefaultButton, IDOK, "OK", 6, 9, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 16, 9, 9, 3},
};

const FormDescription TFreeSyncRangeForm::Form = {"FreeSync Range", 27, 13, Controls};

const EventHandler<TFreeSyncRangeForm> TFreeSyncRangeForm::Events[] = {
    {MinVRate, ControlEvent::Change, &TFreeSyncRangeForm::MinVRateChange},
    {MinVRate, ControlEvent::Exit, &TFreeSyncRangeForm::Refresh},
    {MaxVRate, ControlEvent::Change, &TFreeSyncRangeForm::MaxVRateChange},
    {MaxVRate, ControlEvent::Exit, &TFreeSyncRangeForm::Refresh},
};

TFreeSyncRangeForm::TFreeSyncRangeForm(FreeSyncRangeClass& range) : TCommonForm(Form), Range(range) {}

void TFreeSyncRangeForm::FormShow() {
    // The range's separator, as the properties' rate ranges show it.
    SetText(DashLabel, GetMinusText());
    // Has to follow SetText, since the fit depends on the caption just set.
    FitToCaption(DashLabel);
    Refresh();
}

bool TFreeSyncRangeForm::HandleEvent(int32_t id, ControlEvent event) {
    return DispatchEvent<TFreeSyncRangeForm>(*this, Events, id, event);
}

void TFreeSyncRangeForm::MinVRateChange() {
    Range.SetMinRefresh(IntField::Read(*this, MinVRate));
    Refresh();
}

void TFreeSyncRangeForm::MaxVRateChange() {
    Range.SetMaxRefresh(IntField::Read(*this, MaxVRate));
    Refresh();
}

void TFreeSyncRangeForm::Refresh() {
    RefreshScope scope(*this);
    IntField::Show(*this, MinVRate, Range.GetMinRefresh(), true, Range.IsMinValid());
    IntField::Show(*this, MaxVRate, Range.GetMaxRefresh(), true, Range.IsMaxValid());
    // Asked afresh on each refresh, so OK follows both fields, whichever was edited.
    Enable(IDOK, Range.IsValid());
}
