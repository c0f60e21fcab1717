/*
 * Edits flags 0 to 7 of the caller's capability object: flags 0 to 5 as three groups of four radio
 * buttons, flags 6 and 7 as two check boxes. A click is offered to the radio groups first and then
 * to the check box row. The one that owns the id writes the object, and Refresh then sets all the
 * buttons from it.
 */
#include "TVideoCapabilityForm.h"

#include "DataBlockDialogIds.h"
#include "ui/framework/CheckBoxRowClass.h"

using namespace VideoCapabilityIds;

namespace {

// Two bits give the values 0 to 3, so the four button ids of a field must follow one another
// without a gap, in the order of their values.
constexpr int32_t ButtonsPerField = 4;

// A two-bit field shown as four radio buttons, button k for the value k.
struct RadioField {
    int32_t FirstButton;
    int32_t LowBit;
};

constexpr RadioField Fields[] = {{TVRadioButton0, 0}, {PCRadioButton0, 2}, {NativeRadioButton0, 4}};

constexpr CheckBoxTag QuantizationBoxes[] = {{RGBCheckBox, 6}, {YCCCheckBox, 7}};
constexpr CheckBoxRowClass<VideoCapabilityClass> Quantization(QuantizationBoxes,
                                                              &VideoCapabilityClass::GetCapability,
                                                              &VideoCapabilityClass::SetCapability);

// With flag 3 set and flag 2 clear, the PC field gives 1 << 1 | 0 = 2, the third button, "Not
// overscanned".
int32_t FieldValue(const VideoCapabilityClass& capability, const RadioField& field) {
    return capability.GetCapability(field.LowBit + 1) << 1 | capability.GetCapability(field.LowBit);
}

}  // namespace

// WS_GROUP on the first button of each field keeps the automatic unchecking inside that field; on
// the first check box it ends the last radio group.
const ControlDescription TVideoCapabilityForm::Controls[] = {
    {ControlKind::GroupBox, TVGroupBox, " TV resolutions (CE) ", 1, 1, 26, 11},
    {ControlKind::RadioButton, TVRadioButton0, "Not supported", 3, 3, 0, 2, 0, WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, TVRadioButton0 + 1, "Overscanned", 3, 5, 0, 2},
    {ControlKind::RadioButton, TVRadioButton0 + 2, "Not overscanned", 3, 7, 0, 2},
    {ControlKind::RadioButton, TVRadioButton0 + 3, "Selectable overscan", 3, 9, 0, 2},
    {ControlKind::GroupBox, PCGroupBox, " PC resolutions (IT) ", 28, 1, 26, 11},
    {ControlKind::RadioButton, PCRadioButton0, "Not supported", 30, 3, 0, 2, 0, WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, PCRadioButton0 + 1, "Overscanned", 30, 5, 0, 2},
    {ControlKind::RadioButton, PCRadioButton0 + 2, "Not overscanned", 30, 7, 0, 2},
    {ControlKind::RadioButton, PCRadioButton0 + 3, "Selectable overscan", 30, 9, 0, 2},
    {ControlKind::GroupBox, NativeGroupBox, " Native resolution (PT) ", 1, 13, 26, 11},
    {ControlKind::RadioButton, NativeRadioButton0, "Use TV/PC information", 3, 15, 0, 2, 0,
     WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, NativeRadioButton0 + 1, "Overscanned", 3, 17, 0, 2},
    {ControlKind::RadioButton, NativeRadioButton0 + 2, "Not overscanned", 3, 19, 0, 2},
    {ControlKind::RadioButton, NativeRadioButton0 + 3, "Selectable overscan", 3, 21, 0, 2},
    {ControlKind::GroupBox, QuantizationGroupBox, " Quantization ", 28, 13, 26, 11},
    {ControlKind::CheckBox, RGBCheckBox, "Selectable RGB range", 30, 15, 0, 2, 0, WS_GROUP},
    {ControlKind::CheckBox, YCCCheckBox, "Selectable YCC range", 30, 17, 0, 2},
    {ControlKind::DefaultButton, IDOK, "OK", 34, 25, 9, 3, 0, WS_GROUP},
    {ControlKind::Button, IDCANCEL, "Cancel", 44, 25, 9, 3},
};

const FormDescription TVideoCapabilityForm::Form = {"Video Capability", 55, 29, Controls};

TVideoCapabilityForm::TVideoCapabilityForm(VideoCapabilityClass& capability)
    : TCommonForm(Form), Capability(capability) {}

void TVideoCapabilityForm::FormShow() { Refresh(); }

bool TVideoCapabilityForm::HandleEvent(int32_t id, ControlEvent event) {
    if (event != ControlEvent::Click) return false;
    // The check box row is asked only when no radio group took the id; a click that neither knows
    // is reported as not handled.
    if (!RadioButtonClick(id) && !Quantization.Click(*this, Capability, id)) return false;
    Refresh();
    return true;
}

// Splits the button's offset into the two flags, the reverse of FieldValue: PCRadioButton0 + 1
// gives k = 1, so flag 2 is set and flag 3 cleared.
bool TVideoCapabilityForm::RadioButtonClick(int32_t id) {
    for (const RadioField& field : Fields) {
        const int32_t k = id - field.FirstButton;
        // An id below the group gives a negative k and one above it gives 4 or more; both go on to
        // the next field.
        if (k < 0 || k >= ButtonsPerField) continue;
        Capability.SetCapability(field.LowBit, (k & 1) != 0);
        Capability.SetCapability(field.LowBit + 1, (k >> 1) != 0);
        return true;
    }
    return false;
}

void TVideoCapabilityForm::Refresh() {
    RefreshScope scope(*this);
    for (const RadioField& field : Fields) {
        const int32_t value = FieldValue(Capability, field);
        for (int32_t k = 0; k < ButtonsPerField; k++) SetChecked(field.FirstButton + k, k == value);
    }
    Quantization.Show(*this, Capability);
}
