/*
 * Edits a PropertiesClass object that the form holds by reference. Each change event reads the
 * field's text, passes it to a setter at once and then refreshes the group the field belongs to,
 * so the controls show what the object now holds. Events of the name, the product ID and the
 * serial number go through the Events table, and so does the check box of the range limits. The
 * integer fields of the range limits share one lookup in RangeFields instead. Each group's refresh
 * ends by enabling or disabling OK from the validity of the whole object.
 */
#include "TPropertiesForm.h"

#include <cstring>

#include "PropertiesControlIds.h"
#include "model/HexDigits.h"

using namespace PropertiesControlIds;

namespace {

constexpr uint32_t Centred = SS_CENTERIMAGE;
// Shared size of the text buffers below. The serial ID edit takes up to 10 characters, so 32
// leaves ample room for the terminator.
constexpr int32_t TextSize = 32;

// Compares against the ASCII range directly, so the answer does not depend on the locale and a
// negative char simply gives false.
bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

// The numbers after a caption are left, top, width and height, followed for an edit by its
// character limit. The name edit, for instance, stands at 2, 3 and is 17 wide and 3 high.
const ControlDescription TPropertiesForm::Controls[] = {
    {ControlKind::GroupBox, NameGroupBox, " Name (13 characters max) ", 1, 1, 44, 6},
    {ControlKind::Edit, Name, "", 2, 3, 17, 3, PropertiesClass::TextLength},
    {ControlKind::CheckBox, IncludeName, "Include if slot available", 21, 3, 0, 3},
    {ControlKind::GroupBox, ProductIDGroupBox, " Product ID ", 1, 8, 44, 6},
    {ControlKind::Label, ProductIDLabel, "ID:", 2, 10, 0, 3, 0, Centred},
    {ControlKind::Edit, ProductID, "", 5, 10, 9, 3, PropertiesClass::ProductIDLength},
    {ControlKind::Button, ProductIDResetButton, "Reset", 15, 10, 8, 3},
    {ControlKind::Label, SerialIDLabel, "ID serial #:", 25, 10, 0, 3, 0, Centred},
    {ControlKind::Edit, SerialID, "", 33, 10, 11, 3, 10},
    {ControlKind::GroupBox, SerialNumberGroupBox, " Serial number ", 1, 15, 44, 6},
    {ControlKind::Edit, SerialNumber, "", 2, 17, 17, 3, PropertiesClass::TextLength},
    {ControlKind::CheckBox, IncludeSerialNumber, "Include if slot available", 21, 17, 0, 3},
    {ControlKind::GroupBox, RangeLimitsGroupBox, " Range limits ", 1, 22, 44, 18},
    {ControlKind::Label, VRateLabel, "V rate:", 2, 24, 0, 3, 0, Centred},
    {ControlKind::Edit, MinVRate, "", 14, 24, 5, 3, 3},
    {ControlKind::Label, VRateDash, "-", 19, 24, 2, 3, 0, Centred | SS_CENTER},
    {ControlKind::Edit, MaxVRate, "", 21, 24, 5, 3, 3},
    {ControlKind::Label, VRateUnit, "Hz", 27, 24, 0, 3, 0, Centred},
    {ControlKind::Label, HRateLabel, "H rate:", 2, 28, 0, 3, 0, Centred},
    {ControlKind::Edit, MinHRate, "", 14, 28, 5, 3, 3},
    {ControlKind::Label, HRateDash, "-", 19, 28, 2, 3, 0, Centred | SS_CENTER},
    {ControlKind::Edit, MaxHRate, "", 21, 28, 5, 3, 3},
    {ControlKind::Label, HRateUnit, "kHz", 27, 28, 0, 3, 0, Centred},
    {ControlKind::Label, PClockLabel, "Max pixel clock:", 2, 32, 0, 3, 0, Centred},
    {ControlKind::Edit, MaxPClock, "", 14, 32, 6, 3, 4},
    {ControlKind::Label, PClockUnit, "MHz", 21, 32, 0, 3, 0, Centred},
    {ControlKind::CheckBox, IncludeRangeLimits, "Include if slot available", 2, 36, 0, 3},
    {ControlKind::DefaultButton, IDOK, "OK", 26, 41, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 36, 41, 9, 3},
};

const FormDescription TPropertiesForm::Form = {"Display Properties", 46, 45, Controls};

// Change entries store the text and then refresh, while Exit entries go straight to the refresh
// because the last change has already been stored. Leaving SerialID runs RefreshProductID, since
// both fields belong to that group. The range limit edits are absent on purpose: HandleEvent deals
// with them after this table.
const EventHandler<TPropertiesForm> TPropertiesForm::Events[] = {
    {Name, ControlEvent::Change, &TPropertiesForm::NameChange},
    {Name, ControlEvent::Exit, &TPropertiesForm::RefreshName},
    {IncludeName, ControlEvent::Click, &TPropertiesForm::IncludeNameClick},
    {ProductID, ControlEvent::Change, &TPropertiesForm::ProductIDChange},
    {ProductID, ControlEvent::Exit, &TPropertiesForm::RefreshProductID},
    {ProductIDResetButton, ControlEvent::Click, &TPropertiesForm::ProductIDResetButtonClick},
    {SerialID, ControlEvent::Change, &TPropertiesForm::SerialIDChange},
    {SerialID, ControlEvent::Exit, &TPropertiesForm::RefreshProductID},
    {SerialNumber, ControlEvent::Change, &TPropertiesForm::SerialNumberChange},
    {SerialNumber, ControlEvent::Exit, &TPropertiesForm::RefreshSerialNumber},
    {IncludeSerialNumber, ControlEvent::Click, &TPropertiesForm::IncludeSerialNumberClick},
    {IncludeRangeLimits, ControlEvent::Click, &TPropertiesForm::IncludeRangeLimitsClick},
};

// Ties each edit to the value its validity is asked for and to its setter and getter, so that
// RangeFieldChange and RefreshRangeLimits need no code per field. A further integer limit needs a
// row here as well as its control.
const TPropertiesForm::RangeField TPropertiesForm::RangeFields[] = {
    {MinVRate, PropertiesClass::MinVRate, &PropertiesClass::SetMinVRate, &PropertiesClass::GetMinVRate},
    {MaxVRate, PropertiesClass::MaxVRate, &PropertiesClass::SetMaxVRate, &PropertiesClass::GetMaxVRate},
    {MinHRate, PropertiesClass::MinHRate, &PropertiesClass::SetMinHRate, &PropertiesClass::GetMinHRate},
    {MaxHRate, PropertiesClass::MaxHRate, &PropertiesClass::SetMaxHRate, &PropertiesClass::GetMaxHRate},
    {MaxPClock, PropertiesClass::MaxPClock, &PropertiesClass::SetMaxPClock, &PropertiesClass::GetMaxPClock},
};

// Keeps only a reference, so the properties must outlive the form.
TPropertiesForm::TPropertiesForm(PropertiesClass& properties) : TCommonForm(Form), Properties(properties) {}

// The length is checked first, which keeps the fixed indexes below inside the string. "ABC12F0"
// passes, "AbC12F0" fails at index 1 because lower case letters are refused, and "ABC12F" fails on
// its length. The pointer must not be null.
bool TPropertiesForm::IsProductIDShownValid(const char* id) {
    if (std::strlen(id) != PropertiesClass::ProductIDLength) return false;
    for (int32_t i = 0; i < 3; i++) {
        if (!IsUpperLetter(id[i])) return false;
    }
    return AreHexDigits(id, 3, PropertiesClass::ProductIDLength);
}

// The two dashes have a plain hyphen in the table; the text from GetMinusText replaces it once, as
// no refresh touches these labels.
void TPropertiesForm::FormCreate() {
    SetText(VRateDash, GetMinusText());
    SetText(HRateDash, GetMinusText());
}

void TPropertiesForm::FormShow() { RefreshAll(); }

// The order matters. The table takes the events it lists, then a remaining change is looked up
// among the range limits, and a remaining exit is treated as leaving one of them. That last case
// does not look at the id, so every exit event is reported as handled.
bool TPropertiesForm::HandleEvent(int32_t id, ControlEvent event) {
    if (DispatchEvent<TPropertiesForm>(*this, Events, id, event)) return true;
    if (event == ControlEvent::Change) return RangeFieldChange(id);
    if (event != ControlEvent::Exit) return false;
    RefreshRangeLimits();
    return true;
}

void TPropertiesForm::NameChange() {
    char text[TextSize];
    GetText(Name, text, sizeof(text));
    Properties.SetName(text);
    RefreshName();
}

void TPropertiesForm::IncludeNameClick() {
    Properties.SetIncludeName(IsChecked(IncludeName));
    RefreshName();
}

// Passes the text on even while it is incomplete, because a user has to type through invalid
// states. Nothing is refused here; the refresh shows the validity by colour.
void TPropertiesForm::ProductIDChange() {
    char text[TextSize];
    GetText(ProductID, text, sizeof(text));
    Properties.SetProductID(text);
    RefreshProductID();
}

void TPropertiesForm::ProductIDResetButtonClick() {
    Properties.ResetProductID();
    RefreshProductID();
}

// Ten digits can exceed the int32_t maximum of 2147483647, as 4294967295 does, so the text goes
// through ParseFixed and not through ParseInt as the range limits do.
void TPropertiesForm::SerialIDChange() {
    char text[TextSize];
    GetText(SerialID, text, sizeof(text));
    Properties.SetSerialID(ParseFixed(text, 0));
    RefreshProductID();
}

void TPropertiesForm::SerialNumberChange() {
    char text[TextSize];
    GetText(SerialNumber, text, sizeof(text));
    Properties.SetSerialNumber(text);
    RefreshSerialNumber();
}

void TPropertiesForm::IncludeSerialNumberClick() {
    Properties.SetIncludeSerialNumber(IsChecked(IncludeSerialNumber));
    RefreshSerialNumber();
}

void TPropertiesForm::IncludeRangeLimitsClick() {
    Properties.SetIncludeRangeLimits(IsChecked(IncludeRangeLimits));
    RefreshRangeLimits();
}

// Finds the row for the id and calls its setter through the member pointer. All the range fields
// are refreshed, not just the one typed in, so their colours follow as well. An id without a row
// gives false, which HandleEvent returns as unhandled.
bool TPropertiesForm::RangeFieldChange(int32_t id) {
    for (const RangeField& field : RangeFields) {
        if (field.Id != id) continue;
        char text[TextSize];
        GetText(id, text, sizeof(text));
        (Properties.*field.Set)(ParseInt(text));
        RefreshRangeLimits();
        return true;
    }
    return false;
}

// Fills every group when the form is shown; later events refresh only their own group.
void TPropertiesForm::RefreshAll() {
    RefreshName();
    RefreshProductID();
    RefreshSerialNumber();
    RefreshRangeLimits();
}

// Reads the name back from the object instead of reusing the typed text. The scope object lives
// until the function returns, so it spans all the control updates, as in the other refreshes.
void TPropertiesForm::RefreshName() {
    RefreshScope scope(*this);
    SetFieldText(Name, Properties.GetName());
    SetFieldColours(Name, true, Properties.IsNameValid());
    SetChecked(IncludeName, Properties.GetIncludeName());
    RefreshOK();
}

// Covers the ID, its serial number and the Reset button together, which is why handlers of all
// three end here. The ID's colour comes from the form's own format test, whereas OK follows
// Properties.IsValid.
void TPropertiesForm::RefreshProductID() {
    RefreshScope scope(*this);
    SetFieldText(ProductID, Properties.GetProductID());
    SetFieldColours(ProductID, true, IsProductIDShownValid(Properties.GetProductID()));
    char text[TextSize];
    FormatFixed(Properties.GetSerialID(), 10, 0, text, sizeof(text));
    SetFieldText(SerialID, text);
    SetFieldColours(SerialID, true, Properties.IsSerialIDValid());
    // Reset is offered only while there is a changed ID to take back.
    Enable(ProductIDResetButton, Properties.IsProductIDChanged());
    RefreshOK();
}

void TPropertiesForm::RefreshSerialNumber() {
    RefreshScope scope(*this);
    SetFieldText(SerialNumber, Properties.GetSerialNumber());
    SetFieldColours(SerialNumber, true, Properties.IsSerialNumberValid());
    SetChecked(IncludeSerialNumber, Properties.GetIncludeSerialNumber());
    RefreshOK();
}

// Takes each row through its getter, the text and the validity test. For MinVRate that is
// GetMinVRate, FormatInt and then IsRangeValueValid with the row's value.
void TPropertiesForm::RefreshRangeLimits() {
    RefreshScope scope(*this);
    for (const RangeField& field : RangeFields) {
        char text[TextSize];
        FormatInt((Properties.*field.Get)(), text, sizeof(text));
        SetFieldText(field.Id, text);
        SetFieldColours(field.Id, true, Properties.IsRangeValueValid(field.Value));
    }
    SetChecked(IncludeRangeLimits, Properties.GetIncludeRangeLimits());
    RefreshOK();
}

// Asks about the whole object and not one group, so each group's refresh has to call it after a
// change.
void TPropertiesForm::RefreshOK() { Enable(IDOK, Properties.IsValid()); }
