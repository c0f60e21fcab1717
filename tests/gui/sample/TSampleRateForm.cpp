/*
 * Edits the refresh rate directly in the caller's resolution, which the form holds by reference. A
 * change in the field is parsed into that object, and Refresh then sets the text, the colours and
 * the OK button from it. No copy is kept for Cancel, so a caller that wants to discard changes
 * passes a local object, as TSampleForm does, and that object has to outlive the dialog.
 */
#include "TSampleRateForm.h"

#include "SampleControlIds.h"

using namespace SampleControlIds;

const ControlDescription TSampleRateForm::Controls[] = {
    {ControlKind::Label, RateLabel, "Refresh rate:", 1, 2, 0, 2},
    {ControlKind::Edit, Rate, "", 10, 1, 5, 3, 3},
    {ControlKind::Label, RateUnit, "Hz", 16, 2, 0, 2},
    {ControlKind::DefaultButton, IDOK, "OK", 3, 6, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 13, 6, 9, 3},
};

const FormDescription TSampleRateForm::Form = {"Standard Resolution", 25, 10, Controls};

const EventHandler<TSampleRateForm> TSampleRateForm::Events[] = {
    {Rate, ControlEvent::Change, &TSampleRateForm::RateChange},
    {Rate, ControlEvent::Exit, &TSampleRateForm::Refresh},
};

TSampleRateForm::TSampleRateForm(StandardResolutionClass& resolution)
    : TCommonForm(Form), Resolution(resolution) {}

void TSampleRateForm::FormShow() { Refresh(); }

bool TSampleRateForm::HandleEvent(int32_t id, ControlEvent event) {
    return DispatchEvent<TSampleRateForm>(*this, Events, id, event);
}

void TSampleRateForm::RateChange() {
    char text[16];
    GetText(Rate, text, sizeof(text));
    Resolution.SetRate(ParseInt(text));
    Refresh();
}

void TSampleRateForm::Refresh() {
    RefreshScope scope(*this);
    char text[16];
    FormatInt(Resolution.GetRate(), text, sizeof(text));
    SetFieldText(Rate, text);
    // The colours judge the rate alone, while OK asks about the whole resolution, so the two
    // answers may differ.
    SetFieldColours(Rate, true, Resolution.IsValidRate());
    Enable(IDOK, Resolution.IsValid());
}
