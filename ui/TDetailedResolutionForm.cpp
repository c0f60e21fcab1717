/*
 * Builds the dialog from constexpr control tables and keeps it in step with one record, held by
 * reference, that takes each edit at once. HandleEvent sends an event through the Events table,
 * then through the parameter grid, the frequencies and the radio choices, whose ids are worked out
 * by offset. The handlers change the record and then call Refresh, which reads the values back, so
 * the controls hold no state of their own that matters. The tables of member pointers let one
 * piece of code serve both directions and another the three frequencies. The monitor limits are
 * shared by successive dialogs and have to be set before one opens.
 */
#include "TDetailedResolutionForm.h"

#include <array>

#include "DetailedResolutionControlIds.h"
#include "ui/framework/ControlTable.h"

using namespace DetailedResolutionControlIds;

namespace {

using Axis = TimingAxisClass;
using Record = DetailedResolutionClass;
// Centres a label's text vertically, so that it lines up with the taller edit field beside it.
constexpr uint32_t Centred = SS_CENTERIMAGE;
// SS_NOTIFY makes a static control report clicks to its parent; without it the label twins could
// not act in ChoiceEvent.
constexpr uint32_t Clickable = SS_CENTERIMAGE | SS_NOTIFY;
constexpr int32_t TextSize = 32;
// Serves both as the typing limit of the frequency fields and as the length given to FormatFixed,
// so the two must change together.
constexpr int32_t RateLength = 7;

// Rows of the parameter grid and of the frequency group, in spacing units.
constexpr int32_t GridTop = 9;
// The rows start at 34, 37 and 40 and the last ends at 43, inside the frequency box, which spans
// 32 to 44.
constexpr int32_t RateTop = 34;
constexpr int32_t RowHeight = 3;

// Row 0 lies at 9 and row 6, the polarity, at 9 + 6 * 3 = 27; it ends at 30, inside the parameter
// box that ends at 31.
constexpr int32_t GridRow(int32_t row) { return GridTop + row * RowHeight; }
constexpr int32_t RateRow(int32_t row) { return RateTop + row * RowHeight; }

// One column of the parameter grid: head, the six values with their unit labels, the polarity.
constexpr std::array<ControlDescription, 14> AxisColumn(int32_t base, int32_t left, const char* head,
                                                        const char* unit) {
    // Slot 0 is the head, slots 1 to 12 are pairs of field and unit, and slot 13 is the polarity.
    // The last value, which = 5, fills slots 11 and 12, so the size of 14 holds only for six
    // values.
    std::array<ControlDescription, 14> column{};
    column[0] = {ControlKind::BoldLabel, base + AxisHead, head, left, GridTop - 2, 0, 2};
    for (int32_t which = 0; which < Axis::ValueCount; which++) {
        // The total gets one digit more, because a sum of five-digit numbers can need six: 99999 +
        // 1 = 100000.
        const int32_t limit = which == Axis::TotalValue ? 6 : 5;
        column[1 + 2 * which] = {ControlKind::Edit, base + which, "", left, GridRow(which), 7, 3, limit};
        // The unit's id runs parallel to the field's id; RefreshAxis finds it again by the same
        // offset.
        column[2 + 2 * which] = {
            ControlKind::Label, base + AxisUnit + which, unit, left + 8, GridRow(which), 11, 3, 0, Centred};
    }
    column[13] = {ControlKind::DropDownList, base + AxisPolarity, "", left, GridRow(6), 7, 3, 2};
    return column;
}

// One frequency row: the radio button, its label twin, the field and its unit.
constexpr std::array<ControlDescription, 4> FrequencyRow(int32_t row, const char* caption, const char* unit,
                                                         uint32_t group) {
    // The row number is added to four id series, so the ids in each must be consecutive. The radio
    // button and its label twin share one place, and RefreshChoices shows just one of them.
    return {{
        {ControlKind::RadioButton, LastRate0 + row, caption, 2, RateRow(row), 11, 3, 0, group},
        {ControlKind::Label, Rate0 + row, caption, 2, RateRow(row), 11, 3, 0, Clickable},
        {ControlKind::Edit, VRate + row, "", 13, RateRow(row), 8, 3, RateLength},
        {ControlKind::Label, RateUnit0 + row, unit, 22, RateRow(row), 4, 3, 0, Centred},
    }};
}

// Back porch, blanking and total appear twice at the same place, as a clickable label and as a
// radio button. WS_GROUP on the first radio button and on the frequency box bounds the group;
// without it the choice of value and the choice of frequency would not stay separate.
constexpr std::array<ControlDescription, 24> FixedControls = {{
    {ControlKind::Label, TimingLabel, "Timing:", 1, 1, 0, 3, 0, Centred},
    {ControlKind::DropDownList, TimingComboBox, "", 7, 1, 24, 3, Record::ModeCount},
    {ControlKind::Button, TimingCopyButton, "Copy", 32, 1, 7, 3},
    {ControlKind::Button, TimingPasteButton, "Paste", 40, 1, 7, 3},
    {ControlKind::Button, TimingResetButton, "Reset", 48, 1, 7, 3},
    {ControlKind::GroupBox, ParametersGroupBox, " Parameters ", 1, 5, 54, 26},
    {ControlKind::Label, RowLabel + Axis::ActiveValue, "Active:", 2, GridRow(0), 11, 3, 0, Centred},
    {ControlKind::Label, RowLabel + Axis::FrontValue, "Front porch:", 2, GridRow(1), 11, 3, 0, Centred},
    {ControlKind::Label, RowLabel + Axis::SyncValue, "Sync width:", 2, GridRow(2), 11, 3, 0, Centred},
    {ControlKind::Label, RowLabel + Axis::BackValue, "Back porch:", 2, GridRow(3), 11, 3, 0, Clickable},
    {ControlKind::Label, RowLabel + Axis::BlankingValue, "Blanking:", 2, GridRow(4), 11, 3, 0, Clickable},
    {ControlKind::Label, RowLabel + Axis::TotalValue, "Total:", 2, GridRow(5), 11, 3, 0, Clickable},
    {ControlKind::Label, PolarityLabel, "Sync polarity:", 2, GridRow(6), 11, 3, 0, Centred},
    {ControlKind::RadioButton, Last0, "Back porch:", 2, GridRow(3), 11, 3, 0, WS_GROUP},
    {ControlKind::RadioButton, Last1, "Blanking:", 2, GridRow(4), 11, 3},
    {ControlKind::RadioButton, Last2, "Total:", 2, GridRow(5), 11, 3},
    {ControlKind::GroupBox, FrequencyGroupBox, " Frequency ", 1, 32, 54, 12, 0, WS_GROUP},
    {ControlKind::Label, ActualVRate, "", 27, RateRow(0), 20, 3, 0, Centred},
    {ControlKind::Label, ActualHRate, "", 27, RateRow(1), 20, 3, 0, Centred},
    {ControlKind::Label, LimitsWarning, "", 27, RateRow(2), 27, 3, 0, Centred},
    {ControlKind::CheckBox, Interlaced, "Interlaced", 2, 45, 0, 3, 0, WS_GROUP},
    {ControlKind::CheckBox, Native, "Native", 16, 45, 0, 3},
    {ControlKind::DefaultButton, IDOK, "OK", 36, 45, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 46, 45, 9, 3},
}};

// The horizontal column spans 13 to 32 and the vertical one 34 to 53, within the parameter box
// that ends at 55. Only the first frequency row passes WS_GROUP, so the three radio buttons form
// one group.
constexpr auto Controls =
    JoinControls(FixedControls, AxisColumn(HAxis, 13, "Horizontal", "pixels"),
                 AxisColumn(VAxis, 34, "Vertical", "lines"), FrequencyRow(0, "Refresh rate:", "Hz", WS_GROUP),
                 FrequencyRow(1, "Horizontal:", "kHz", 0), FrequencyRow(2, "Pixel clock:", "MHz", 0));

// The index is the polarity as a number: 0 is false and 1 is true, as AxisEvent reads it and
// RefreshAxis sets it.
const char* const PolarityItems[] = {" -", " +"};

// A static local is constructed on first use, so the limits exist whenever a dialog or
// SetMonitorLimits asks for them.
MonitorLimitsClass& MonitorLimits() {
    static MonitorLimitsClass limits;
    return limits;
}

// Whether a value is drawn in the enabled style: the active size always, the others in manual mode,
// and of back porch, blanking and total only the one that stays fixed.
bool IsValueStyleEnabled(int32_t which, bool manual, int32_t last) {
    if (which == Axis::ActiveValue) return true;
    if (!manual) return false;
    // The choice counts from the back porch: with last = 1, blanking gives 4 - 3 = 1 and is
    // enabled, while total gives 2 and is grey.
    return which < Axis::BackValue || which - Axis::BackValue == last;
}

// The refresh rate is the one frequency in the enabled style in automatic modes.
bool IsRateStyleEnabled(int32_t rate, bool manual, int32_t lastRate) {
    // This decides the colour only. RefreshRates separately decides which fields can be edited.
    return manual ? rate == lastRate : rate == Record::VRateFixed;
}

}  // namespace

const FormDescription TDetailedResolutionForm::Form = {"Detailed Resolution", 56, 49, Controls};

// Only controls with a handler of their own stand here. Grid, frequency and choice events find no
// entry and go on to the later steps of HandleEvent.
const EventHandler<TDetailedResolutionForm> TDetailedResolutionForm::Events[] = {
    {TimingComboBox, ControlEvent::Change, &TDetailedResolutionForm::TimingComboBoxChange},
    {TimingCopyButton, ControlEvent::Click, &TDetailedResolutionForm::TimingCopyButtonClick},
    {TimingPasteButton, ControlEvent::Click, &TDetailedResolutionForm::TimingPasteButtonClick},
    {TimingResetButton, ControlEvent::Click, &TDetailedResolutionForm::TimingResetButtonClick},
    {Interlaced, ControlEvent::Click, &TDetailedResolutionForm::InterlacedClick},
    {Native, ControlEvent::Click, &TDetailedResolutionForm::NativeClick},
};

// The position in Set and Get is the value number that AxisEvent and RefreshAxis use as an index.
// The entries have the same type, so a swapped pair would compile and write to the wrong value.
const TDetailedResolutionForm::AxisAccess TDetailedResolutionForm::Axes[] = {
    {HAxis,
     false,
     {&Record::SetHActive, &Record::SetHFront, &Record::SetHSync, &Record::SetHBack, &Record::SetHBlank,
      &Record::SetHTotal},
     {&Record::GetHActive, &Record::GetHFront, &Record::GetHSync, &Record::GetHBack, &Record::GetHBlank,
      &Record::GetHTotal},
     &Record::IsHValueValid,
     &Record::SetHPolarity,
     &Record::GetHPolarity},
    {VAxis,
     true,
     {&Record::SetVActive, &Record::SetVFront, &Record::SetVSync, &Record::SetVBack, &Record::SetVBlank,
      &Record::SetVTotal},
     {&Record::GetVActive, &Record::GetVFront, &Record::GetVSync, &Record::GetVBack, &Record::GetVBlank,
      &Record::GetVTotal},
     &Record::IsVValueValid,
     &Record::SetVPolarity,
     &Record::GetVPolarity},
};

// The order must follow the record's numbering of LastRate, because RefreshRates indexes this
// table with that number. The decimals go to both ParseFixed and FormatFixed, which keeps reading
// and writing on the same scale.
const TDetailedResolutionForm::RateAccess TDetailedResolutionForm::Rates[] = {
    {VRate, 3, &Record::SetVRate, &Record::GetVRate},
    {HRate, 3, &Record::SetHRate, &Record::GetHRate},
    {PClock, 2, &Record::SetPClock, &Record::GetPClock},
};

// The record must outlive the form. Edits reach it before OK is pressed, so a caller that wants
// Cancel to discard them has to pass a copy.
TDetailedResolutionForm::TDetailedResolutionForm(DetailedResolutionClass& resolution)
    : TCommonForm(Form), Resolution(resolution) {}

// Copies the limits, so the caller's object need not live on. A dialog already open shows them
// only at its next Refresh.
void TDetailedResolutionForm::SetMonitorLimits(const MonitorLimitsClass& limits) { MonitorLimits() = limits; }

void TDetailedResolutionForm::FormCreate() {
    char text[TextSize];
    // GetModeText ends the loop by returning false. Items are added in mode order, so an item's
    // index is its mode number, which TimingComboBoxChange and Refresh rely on.
    for (int32_t mode = 0; Record::GetModeText(mode, text, sizeof(text)); mode++)
        AddItem(TimingComboBox, text);
    for (const AxisAccess& axis : Axes) {
        const int32_t polarity = axis.Base + AxisPolarity;
        for (const char* item : PolarityItems) AddItem(polarity, item);
        SetFixedPitchFont(polarity);
    }
}

void TDetailedResolutionForm::FormShow() { Refresh(); }

bool TDetailedResolutionForm::HandleEvent(int32_t id, ControlEvent event) {
    if (DispatchEvent<TDetailedResolutionForm>(*this, Events, id, event)) return true;
    // Leaving a control redraws the dialog, so that a field shows the record's value again instead
    // of text left half typed. The Events table has no Exit entries, so these events arrive here.
    if (event == ControlEvent::Exit) {
        Refresh();
        return true;
    }
    // Each axis refuses ids outside its own range, so the id ranges of the two columns must not
    // overlap.
    for (const AxisAccess& axis : Axes) {
        if (AxisEvent(axis, id, event)) return true;
    }
    return RateEvent(id, event) || ChoiceEvent(id, event);
}

bool TDetailedResolutionForm::AxisEvent(const AxisAccess& axis, int32_t id, ControlEvent event) {
    // The offset from the base is the value number, or AxisPolarity for the list. The polarity id
    // must directly follow the values, because a smaller offset is used unchecked as an index into
    // Set.
    const int32_t which = id - axis.Base;
    if (event != ControlEvent::Change || which < 0 || which > AxisPolarity) return false;
    if (which == AxisPolarity) {
        (Resolution.*axis.SetPolarity)(GetItemIndex(id) != 0);
    } else {
        char text[TextSize];
        GetText(id, text, sizeof(text));
        (Resolution.*axis.Set[which])(ParseInt(text));
    }
    // The setter's result is not looked at; Refresh shows whatever the record holds afterwards,
    // accepted or not.
    Refresh();
    return true;
}

bool TDetailedResolutionForm::RateEvent(int32_t id, ControlEvent event) {
    for (const RateAccess& rate : Rates) {
        if (rate.Id != id || event != ControlEvent::Change) continue;
        char text[TextSize];
        GetText(id, text, sizeof(text));
        (Resolution.*rate.Set)(ParseFixed(text, rate.Decimals));
        Refresh();
        return true;
    }
    return false;
}

// The Last and LastRate radio buttons and their label twins; ignored in automatic modes.
bool TDetailedResolutionForm::ChoiceEvent(int32_t id, ControlEvent event) {
    if (event != ControlEvent::Click) return false;
    const bool manual = Resolution.GetMode() == Record::ManualMode;
    for (int32_t k = 0; k < Axis::FixedCount; k++) {
        // With k = 2 this takes both the third radio button and the label of the total row, two
        // rows after the back porch.
        if (id != Last0 + k && id != RowLabel + Axis::BackValue + k) continue;
        if (manual) Resolution.SetLast(k);
        // The event counts as handled in automatic modes too, although the record is left as it
        // was.
        Refresh();
        return true;
    }
    for (int32_t k = 0; k < Record::RateFixedCount; k++) {
        if (id != LastRate0 + k && id != Rate0 + k) continue;
        if (manual) Resolution.SetLastRate(k);
        Refresh();
        return true;
    }
    return false;
}

void TDetailedResolutionForm::TimingComboBoxChange() {
    Resolution.SetMode(GetItemIndex(TimingComboBox));
    Refresh();
}

void TDetailedResolutionForm::TimingCopyButtonClick() {
    Resolution.CopyTiming();
    // RefreshButtons opens no scope itself, so one is opened here. Only the buttons are redrawn,
    // since copying may change whether pasting is possible.
    RefreshScope scope(*this);
    RefreshButtons();
}

void TDetailedResolutionForm::TimingPasteButtonClick() {
    Resolution.PasteTiming();
    Refresh();
}

void TDetailedResolutionForm::TimingResetButtonClick() {
    Resolution.ResetTiming();
    Refresh();
}

void TDetailedResolutionForm::InterlacedClick() {
    // The box is read after the click has changed it; Refresh then sets it to what the record took
    // over.
    Resolution.SetInterlaced(IsChecked(Interlaced));
    Refresh();
}

void TDetailedResolutionForm::NativeClick() {
    Resolution.SetNative(IsChecked(Native));
    Refresh();
}

void TDetailedResolutionForm::Refresh() {
    // One scope encloses the whole redraw, and the mode is read once so that the helpers agree on
    // it.
    RefreshScope scope(*this);
    const bool manual = Resolution.GetMode() == Record::ManualMode;
    SetItemIndex(TimingComboBox, Resolution.GetMode());
    RefreshButtons();
    RefreshChoices(manual);
    RefreshRowLabels(manual);
    for (const AxisAccess& axis : Axes) RefreshAxis(axis, manual);
    RefreshRates(manual);
    RefreshLimitsWarning();
    Enable(Interlaced, Resolution.IsInterlaceAllowed());
    SetChecked(Interlaced, Resolution.GetInterlaced());
    // Native is hidden where it does not apply, while Interlaced stays visible and is only
    // disabled.
    SetVisible(Native, Resolution.IsNativeAllowed());
    SetChecked(Native, Resolution.GetNative());
    // Invalid values can stand in the record while the user types; they are coloured, and OK stays
    // disabled until the record as a whole is valid.
    Enable(IDOK, Resolution.IsValid());
}

void TDetailedResolutionForm::RefreshButtons() {
    Enable(TimingCopyButton, Resolution.CanCopy());
    Enable(TimingPasteButton, Resolution.CanPaste());
    Enable(TimingResetButton, Resolution.CanResetTiming());
}

// The radio buttons in manual mode, their label twins in automatic modes.
void TDetailedResolutionForm::RefreshChoices(bool manual) {
    for (int32_t k = 0; k < Axis::FixedCount; k++) {
        SetVisible(Last0 + k, manual);
        SetVisible(RowLabel + Axis::BackValue + k, !manual);
        // The hidden radio buttons are checked as well, so they already show the right choice when
        // the mode turns manual.
        SetChecked(Last0 + k, k == Resolution.GetLast());
    }
    for (int32_t k = 0; k < Record::RateFixedCount; k++) {
        SetVisible(LastRate0 + k, manual);
        SetVisible(Rate0 + k, !manual);
        SetChecked(LastRate0 + k, k == Resolution.GetLastRate());
    }
}

// In automatic modes every row but the active size is grey.
void TDetailedResolutionForm::RefreshRowLabels(bool manual) {
    // Starts after the active size, whose label keeps its normal colours in both modes.
    for (int32_t which = Axis::FrontValue; which < Axis::ValueCount; which++) {
        SetFieldColours(RowLabel + which, manual, true);
    }
    SetFieldColours(PolarityLabel, manual, true);
}

void TDetailedResolutionForm::RefreshAxis(const AxisAccess& axis, bool manual) {
    char text[TextSize];
    for (int32_t which = 0; which < Axis::ValueCount; which++) {
        const int32_t id = axis.Base + which;
        const bool active = which == Axis::ActiveValue;
        FormatInt((Resolution.*axis.Get[which])(), text, sizeof(text));
        SetFieldText(id, text);
        // Being enabled differs from looking enabled: in manual mode all six fields can be edited,
        // though only one of the last three has the enabled style.
        Enable(id, active || manual);
        SetFieldColours(id, IsValueStyleEnabled(which, manual, Resolution.GetLast()),
                        (Resolution.*axis.IsValueValid)(which));
        // The horizontal unit stays as the table gave it; the vertical one is rewritten for each
        // value, since its text comes from the record.
        if (axis.Vertical) {
            Resolution.GetLinesText(which, text, sizeof(text));
            SetFieldText(axis.Base + AxisUnit + which, text);
        }
        SetFieldColours(axis.Base + AxisUnit + which, active || manual, true);
    }
    const int32_t polarity = axis.Base + AxisPolarity;
    SetItemIndex(polarity, (Resolution.*axis.GetPolarity)() ? 1 : 0);
    Enable(polarity, manual);
    SetFieldColours(polarity, manual, true);
}

void TDetailedResolutionForm::RefreshRates(bool manual) {
    // Validity is judged for the frequencies together, so the three fields change colour at once.
    const bool valid = Resolution.AreRatesValid();
    char text[TextSize];
    for (int32_t k = 0; k < Record::RateFixedCount; k++) {
        const RateAccess& rate = Rates[k];
        const bool always = k == Record::VRateFixed;
        FormatFixed((Resolution.*rate.Get)(), RateLength, rate.Decimals, text, sizeof(text));
        SetFieldText(rate.Id, text);
        Enable(rate.Id, always || manual);
        SetFieldColours(rate.Id, IsRateStyleEnabled(k, manual, Resolution.GetLastRate()), valid);
        SetFieldColours(Rate0 + k, always || manual, true);
        SetFieldColours(RateUnit0 + k, always || manual, true);
    }
    // The two texts share one buffer, so each must be put in its label before the next is written.
    Resolution.GetActualVRateText(text, sizeof(text), GetMinusText());
    SetFieldText(ActualVRate, text);
    Resolution.GetActualHRateText(text, sizeof(text), GetMinusText());
    SetFieldText(ActualHRate, text);
}

void TDetailedResolutionForm::RefreshLimitsWarning() {
    // Starts empty, so an earlier warning is cleared if DescribeExcess writes nothing.
    char text[2 * TextSize] = "";
    MonitorLimits().DescribeExcess(Resolution, text, sizeof(text));
    SetFieldText(LimitsWarning, text);
}
