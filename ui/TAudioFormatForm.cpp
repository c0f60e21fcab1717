/*
 * Edits one audio format in place, with a group of controls for its third byte that changes with
 * the format code. Each control event writes its value to Format and then calls Refresh, which
 * sets the controls again from Format. Format is therefore the only state, and a new format code
 * brings up the right group without further steps. The lists are filled once in FormShow, before
 * the first Refresh selects entries in them.
 */
#include "TAudioFormatForm.h"

#include <initializer_list>

#include "DataBlockDialogIds.h"
#include "ui/framework/CheckBoxRowClass.h"
#include "ui/framework/IntField.h"

using namespace AudioFormatIds;

namespace {

// Pairs each check box with the number of its sample rate, from 0 for 32.0 kHz to 6 for 192.0 kHz,
// in the order of the captions in Controls.
constexpr CheckBoxTag SampleRateBoxes[] = {
    {SampleRateCheckBox0, 0},     {SampleRateCheckBox0 + 1, 1}, {SampleRateCheckBox0 + 2, 2},
    {SampleRateCheckBox0 + 3, 3}, {SampleRateCheckBox0 + 4, 4}, {SampleRateCheckBox0 + 5, 5},
    {SampleRateCheckBox0 + 6, 6},
};
// Here 0 is 16-bit, 1 is 20-bit and 2 is 24-bit.
constexpr CheckBoxTag BitDepthBoxes[] = {
    {BitDepthCheckBox0, 0}, {BitDepthCheckBox0 + 1, 1}, {BitDepthCheckBox0 + 2, 2}};
// The rows hold only the tags and the accessors. The form and the format are passed in with each
// call, so these constants can serve every instance of the dialog.
constexpr CheckBoxRowClass<AudioFormatClass> SampleRates(SampleRateBoxes, &AudioFormatClass::GetSampleRate,
                                                         &AudioFormatClass::SetSampleRate);
constexpr CheckBoxRowClass<AudioFormatClass> BitDepths(BitDepthBoxes, &AudioFormatClass::GetBitDepth,
                                                       &AudioFormatClass::SetBitDepth);

// The three third byte groups lie on top of each other from this row down, and at most one of them
// is shown.
constexpr int32_t ThirdByteTop = 22;
constexpr int32_t ButtonHeight = 3;

// The group that edits the third byte for each of its meanings, with its controls and height.
struct ThirdByteGroup {
    AudioFormatClass::ThirdByte Meaning;
    // The list only refers to its ids. They last as long as the table because it is initialized
    // with braces at namespace scope; a list assigned later from a temporary would dangle.
    std::initializer_list<int32_t> Ids;
    // Must equal the height of the group box in Controls, since the buttons are placed from it.
    int32_t Height;
};

// A meaning without an entry here would hide all the groups and leave the buttons where they were.
const ThirdByteGroup ThirdByteGroups[] = {
    {AudioFormatClass::ThirdByte::BitDepths,
     {BitDepthsGroupBox, BitDepthCheckBox0, BitDepthCheckBox0 + 1, BitDepthCheckBox0 + 2},
     5},
    {AudioFormatClass::ThirdByte::MaxBitRate, {BitRateGroupBox, BitRate, BitRateLabel}, 7},
    {AudioFormatClass::ThirdByte::Flags, {FlagsGroupBox, Flags, FlagsLabel}, 7},
};

}  // namespace

// The positions of OK and Cancel fit the bit depths group, the shortest one. ShowThirdByteGroup
// moves them for the taller groups.
const ControlDescription TAudioFormatForm::Controls[] = {
    {ControlKind::GroupBox, FormatGroupBox, " Format ", 1, 1, 38, 10},
    {ControlKind::DropDownList, FormatComboBox, "", 3, 3, 34, 3, 15},
    {ControlKind::Label, ChannelsLabel, "Channels:", 3, 7, 0, 2},
    {ControlKind::DropDownList, ChannelsComboBox, "", 13, 6, 24, 3, 8},
    {ControlKind::GroupBox, SampleRatesGroupBox, " Sample rates ", 1, 12, 38, 9},
    {ControlKind::CheckBox, SampleRateCheckBox0, "32.0 kHz", 3, 14, 0, 2},
    {ControlKind::CheckBox, SampleRateCheckBox0 + 1, "44.1 kHz", 15, 14, 0, 2},
    {ControlKind::CheckBox, SampleRateCheckBox0 + 2, "48.0 kHz", 27, 14, 0, 2},
    {ControlKind::CheckBox, SampleRateCheckBox0 + 3, "88.2 kHz", 3, 16, 0, 2},
    {ControlKind::CheckBox, SampleRateCheckBox0 + 4, "96.0 kHz", 15, 16, 0, 2},
    {ControlKind::CheckBox, SampleRateCheckBox0 + 5, "176.4 kHz", 27, 16, 0, 2},
    {ControlKind::CheckBox, SampleRateCheckBox0 + 6, "192.0 kHz", 3, 18, 0, 2},
    {ControlKind::GroupBox, BitDepthsGroupBox, " Bit depths ", 1, ThirdByteTop, 38, 5},
    {ControlKind::CheckBox, BitDepthCheckBox0, "16-bit", 3, 24, 0, 2},
    {ControlKind::CheckBox, BitDepthCheckBox0 + 1, "20-bit", 15, 24, 0, 2},
    {ControlKind::CheckBox, BitDepthCheckBox0 + 2, "24-bit", 27, 24, 0, 2},
    {ControlKind::GroupBox, BitRateGroupBox, " Maximum bit rate ", 1, ThirdByteTop, 38, 7},
    {ControlKind::Edit, BitRate, "", 3, 24, 6, 3, 4},
    {ControlKind::Label, BitRateLabel, "kbit/s", 10, 25, 0, 2},
    {ControlKind::GroupBox, FlagsGroupBox, " Flags ", 1, ThirdByteTop, 38, 7},
    {ControlKind::Edit, Flags, "", 3, 24, 5, 3, 3},
    {ControlKind::Label, FlagsLabel, "(0-255)", 9, 25, 0, 2},
    {ControlKind::DefaultButton, IDOK, "OK", 19, 28, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 29, 28, 9, 3},
};

const FormDescription TAudioFormatForm::Form = {"Audio Format", 40, 32, Controls};

// Leaving an edit field only refreshes, because its Change event has already stored the value.
const EventHandler<TAudioFormatForm> TAudioFormatForm::Events[] = {
    {FormatComboBox, ControlEvent::Change, &TAudioFormatForm::FormatComboBoxChange},
    {ChannelsComboBox, ControlEvent::Change, &TAudioFormatForm::ChannelsComboBoxChange},
    {BitRate, ControlEvent::Change, &TAudioFormatForm::BitRateChange},
    {BitRate, ControlEvent::Exit, &TAudioFormatForm::Refresh},
    {Flags, ControlEvent::Change, &TAudioFormatForm::FlagsChange},
    {Flags, ControlEvent::Exit, &TAudioFormatForm::Refresh},
};

// Changes reach the caller's object at once, even if the dialog is then cancelled. A caller that
// wants Cancel to discard them passes a copy, as ItemListGroupClass does.
TAudioFormatForm::TAudioFormatForm(AudioFormatClass& format) : TCommonForm(Form), Format(format) {}

void TAudioFormatForm::FormShow() {
    char text[256];
    // Codes are added from 1 without gaps until one has no name, so item index 0 is code 1. The
    // event handler and Refresh both depend on this offset of one.
    for (int32_t code = 1; AudioFormatClass::GetFormatName(code, text, sizeof(text)); code++)
        AddItem(FormatComboBox, text);
    // Channel counts follow the same rule, so 2 channels is item index 1.
    for (int32_t count = 1; AudioFormatClass::GetChannelsText(count, text, sizeof(text)); count++)
        AddItem(ChannelsComboBox, text);
    Refresh();
}

bool TAudioFormatForm::HandleEvent(int32_t id, ControlEvent event) {
    // An id that belongs to neither row falls through to the event table.
    if (event == ControlEvent::Click &&
        (SampleRates.Click(*this, Format, id) || BitDepths.Click(*this, Format, id))) {
        Refresh();
        return true;
    }
    return DispatchEvent<TAudioFormatForm>(*this, Events, id, event);
}

void TAudioFormatForm::FormatComboBoxChange() {
    Format.SetFormatCode(GetItemIndex(FormatComboBox) + 1);
    Refresh();
}

void TAudioFormatForm::ChannelsComboBoxChange() {
    Format.SetChannels(GetItemIndex(ChannelsComboBox) + 1);
    Refresh();
}

void TAudioFormatForm::BitRateChange() {
    Format.SetMaxBitRate(IntField::Read(*this, BitRate));
    Refresh();
}

void TAudioFormatForm::FlagsChange() {
    Format.SetFlags(IntField::Read(*this, Flags));
    Refresh();
}

// Shows the group of the third byte's meaning, hides the others and moves OK and Cancel under it.
void TAudioFormatForm::ShowThirdByteGroup() {
    for (const ThirdByteGroup& group : ThirdByteGroups) {
        const bool shown = group.Meaning == Format.GetThirdByte();
        for (int32_t id : group.Ids) SetVisible(id, shown);
        if (!shown) continue;
        // Bit depths give 22 + 5 + 1 = 28 for the buttons and 28 + 3 + 1 = 32 for the client
        // height, as in Form. The groups of height 7 give 30 and 34.
        const int32_t buttonTop = ThirdByteTop + group.Height + 1;
        SetControlTop(IDOK, buttonTop);
        SetControlTop(IDCANCEL, buttonTop);
        SetClientHeight(buttonTop + ButtonHeight + 1);
    }
}

void TAudioFormatForm::Refresh() {
    RefreshScope scope(*this);
    ShowThirdByteGroup();
    // Code 0 and invalid codes select nothing.
    SetItemIndex(FormatComboBox, Format.GetFormatCode() > 0 ? Format.GetFormatCode() - 1 : -1);
    // A channel count of 0 selects nothing.
    SetItemIndex(ChannelsComboBox, Format.GetChannels() > 0 ? Format.GetChannels() - 1 : -1);
    SampleRates.Show(*this, Format);
    BitDepths.Show(*this, Format);
    // Both fields are filled whatever the third byte means, including those in hidden groups.
    IntField::Show(*this, BitRate, Format.GetMaxBitRate(), true, Format.IsMaxBitRateValid());
    IntField::Show(*this, Flags, Format.GetFlags(), true, Format.IsFlagsValid());
    Enable(IDOK, Format.IsValid());
}
