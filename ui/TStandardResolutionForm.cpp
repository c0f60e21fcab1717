/*
 * Edits a StandardResolutionClass object through a mode list, width and height fields and a
 * refresh rate. Each change is stored in the object at once, and one Refresh then rewrites the
 * whole form from it. The same row serves two layouts: a common mode shows only the rate, while
 * the other mode also shows width and height and moves the rate to the right. Refresh picks the
 * layout before it fills in the values.
 */
#include "TStandardResolutionForm.h"

#include <span>

#include "StandardResolutionControlIds.h"

using namespace StandardResolutionControlIds;

namespace {

constexpr uint32_t Centred = SS_CENTERIMAGE;
constexpr int32_t TextSize = 32;
// Shared by both control tables so that the rate stays on the same line when it moves.
constexpr int32_t RateTop = 3;

}  // namespace

// The row for a common resolution; the width and height fields are hidden in it.
const ControlDescription TStandardResolutionForm::Controls[] = {
    {ControlKind::GroupBox, ResolutionGroupBox, " Resolution ", 1, 1, 42, 6},
    {ControlKind::DropDownList, ModeComboBox, "", 2, RateTop, 16, 3, 12},
    {ControlKind::Edit, Width, "", 19, RateTop, 5, 3, 4},
    {ControlKind::Label, SizeCross, "x", 24, RateTop, 2, 3, 0, Centred | SS_CENTER},
    {ControlKind::Edit, Height, "", 26, RateTop, 5, 3, 4},
    {ControlKind::Label, RateAt, "@", 31, RateTop, 2, 3, 0, Centred | SS_CENTER},
    {ControlKind::Label, RateLabel, "Refresh rate:", 19, RateTop, 0, 3, 0, Centred},
    {ControlKind::Edit, Rate, "", 29, RateTop, 5, 3, 3},
    {ControlKind::Label, RateUnit, "Hz", 35, RateTop, 0, 3, 0, Centred},
    {ControlKind::DefaultButton, IDOK, "OK", 24, 8, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 34, 8, 9, 3},
};

// Where the rate and its unit move for "Other resolution".
const ControlDescription TStandardResolutionForm::OtherRow[] = {
    {ControlKind::Edit, Rate, "", 33, RateTop, 5, 3, 3},
    {ControlKind::Label, RateUnit, "Hz", 39, RateTop, 0, 3, 0, Centred},
};

const FormDescription TStandardResolutionForm::Form = {"Standard Resolution", 44, 12, Controls};

// Leaving a field only needs Refresh, because its change handler has already stored the value.
const EventHandler<TStandardResolutionForm> TStandardResolutionForm::Events[] = {
    {ModeComboBox, ControlEvent::Change, &TStandardResolutionForm::ModeComboBoxChange},
    {Width, ControlEvent::Change, &TStandardResolutionForm::WidthChange},
    {Width, ControlEvent::Exit, &TStandardResolutionForm::Refresh},
    {Height, ControlEvent::Change, &TStandardResolutionForm::HeightChange},
    {Height, ControlEvent::Exit, &TStandardResolutionForm::Refresh},
    {Rate, ControlEvent::Change, &TStandardResolutionForm::RateChange},
    {Rate, ControlEvent::Exit, &TStandardResolutionForm::Refresh},
};

// Keeps a reference, so the resolution must outlive the form.
TStandardResolutionForm::TStandardResolutionForm(StandardResolutionClass& resolution)
    : TCommonForm(Form), Resolution(resolution) {}

// Adds modes until GetModeText returns false for an index. The items must stay in this order,
// since the list's item index is used directly as the mode index in both directions.
void TStandardResolutionForm::FormCreate() {
    char text[TextSize];
    for (int32_t index = 0; StandardResolutionClass::GetModeText(index, text, sizeof(text)); index++) {
        AddItem(ModeComboBox, text);
    }
}

void TStandardResolutionForm::FormShow() { Refresh(); }

bool TStandardResolutionForm::HandleEvent(int32_t id, ControlEvent event) {
    return DispatchEvent<TStandardResolutionForm>(*this, Events, id, event);
}

void TStandardResolutionForm::ModeComboBoxChange() {
    Resolution.SetModeIndex(GetItemIndex(ModeComboBox));
    Refresh();
}

void TStandardResolutionForm::WidthChange() {
    char text[TextSize];
    GetText(Width, text, sizeof(text));
    Resolution.SetWidth(ParseInt(text));
    Refresh();
}

void TStandardResolutionForm::HeightChange() {
    char text[TextSize];
    GetText(Height, text, sizeof(text));
    Resolution.SetHeight(ParseInt(text));
    Refresh();
}

void TStandardResolutionForm::RateChange() {
    char text[TextSize];
    GetText(Rate, text, sizeof(text));
    Resolution.SetRate(ParseInt(text));
    Refresh();
}

// Runs after every change, since a new mode or width can alter the layout and the validity of the
// other fields.
void TStandardResolutionForm::Refresh() {
    RefreshScope scope(*this);
    const bool other = Resolution.IsOtherMode();
    LayOutRow(other);
    SetItemIndex(ModeComboBox, Resolution.GetModeIndex());
    const bool widthValid = Resolution.IsValidWidth();
    ShowInt(Width, Resolution.GetWidth(), widthValid);
    // A blank width leaves the height unmarked, whatever it holds. Otherwise the height counts as
    // valid only with a valid width and an aspect that is not Blank. This decides the colour
    // alone; OK depends on IsValid.
    const bool heightValid =
        Resolution.GetWidth() == Blank || (widthValid && Resolution.GetAspect() != Blank);
    ShowInt(Height, Resolution.GetHeight(), heightValid);
    ShowInt(Rate, Resolution.GetRate(), Resolution.IsValidRate());
    Enable(IDOK, Resolution.IsValid());
}

// Called on every refresh, so it returns early when the layout already fits. RowLaidOut starts at
// -1, which equals neither 0 nor 1, so the first call does the layout in either mode.
void TStandardResolutionForm::LayOutRow(bool other) {
    if (RowLaidOut == static_cast<int32_t>(other)) return;
    RowLaidOut = other;
    for (int32_t id : {Width, SizeCross, Height, RateAt}) SetVisible(id, other);
    SetVisible(RateLabel, !other);
    const std::span<const ControlDescription> row =
        other ? std::span<const ControlDescription>(OtherRow) : std::span<const ControlDescription>(Controls);
    // Controls lists the whole form, so the loop picks out just the two controls that move. Going
    // to the other mode takes the rate from left 29 to 33 and its unit from 35 to 39; going back
    // restores the first positions.
    for (const ControlDescription& control : row) {
        if (control.Id == Rate || control.Id == RateUnit) PlaceControl(control);
    }
}

// Writes the value as text and colours the field by the validity the caller worked out.
void TStandardResolutionForm::ShowInt(int32_t id, int32_t value, bool valid) {
    char text[TextSize];
    FormatInt(value, text, sizeof(text));
    SetFieldText(id, text);
    SetFieldColours(id, true, valid);
}
