/*
 * Shows the speakers of a SpeakerSetupClass object as twenty check boxes in two columns, with
 * buttons for presets and a reset. A click on a box goes through the Speakers row object and a
 * click on a button through the Events table. Both change the setup object directly and then call
 * Refresh, which sets the boxes and buttons from that object.
 */
#include "TSpeakerSetupForm.h"

#include "DataBlockDialogIds.h"
#include "ui/framework/CheckBoxRowClass.h"

using namespace SpeakerSetupIds;

namespace {

constexpr int32_t SpeakerCount = 20;
constexpr int32_t SpeakersPerColumn = 10;

// The tag is the speaker number given to the getter, the setter and GetSpeakerName. The array size
// is fixed by SpeakerCount, so a row left out would still compile and leave an empty entry at the
// end.
constexpr CheckBoxTag SpeakerBoxes[SpeakerCount] = {
    {SpeakerCheckBox0, 0},       {SpeakerCheckBox0 + 1, 1},   {SpeakerCheckBox0 + 2, 2},
    {SpeakerCheckBox0 + 3, 3},   {SpeakerCheckBox0 + 4, 4},   {SpeakerCheckBox0 + 5, 5},
    {SpeakerCheckBox0 + 6, 6},   {SpeakerCheckBox0 + 7, 7},   {SpeakerCheckBox0 + 8, 8},
    {SpeakerCheckBox0 + 9, 9},   {SpeakerCheckBox0 + 10, 10}, {SpeakerCheckBox0 + 11, 11},
    {SpeakerCheckBox0 + 12, 12}, {SpeakerCheckBox0 + 13, 13}, {SpeakerCheckBox0 + 14, 14},
    {SpeakerCheckBox0 + 15, 15}, {SpeakerCheckBox0 + 16, 16}, {SpeakerCheckBox0 + 17, 17},
    {SpeakerCheckBox0 + 18, 18}, {SpeakerCheckBox0 + 19, 19},
};
// Holds the boxes and the member pointers but no setup object; that is passed in with each call.
constexpr CheckBoxRowClass<SpeakerSetupClass> Speakers(SpeakerBoxes, &SpeakerSetupClass::GetSpeaker,
                                                       &SpeakerSetupClass::SetSpeaker);

// A speaker's check box in one of two columns; its caption is the speaker's name.
constexpr ControlDescription SpeakerBox(int32_t n) {
    // Integer division picks the column and the remainder the row. Speaker 13 gets left 3 + 1 * 24
    // = 27 and top 3 + 3 * 2 = 9. The width of 23 leaves one unit between the columns.
    return {ControlKind::CheckBox,
            SpeakerCheckBox0 + n,
            "",
            3 + n / SpeakersPerColumn * 24,
            3 + n % SpeakersPerColumn * 2,
            23,
            2};
}

}  // namespace

const ControlDescription TSpeakerSetupForm::Controls[] = {
    {ControlKind::GroupBox, SpeakerGroupBox, " Speaker setup ", 1, 1, 50, 23},
    SpeakerBox(0),
    SpeakerBox(1),
    SpeakerBox(2),
    SpeakerBox(3),
    SpeakerBox(4),
    SpeakerBox(5),
    SpeakerBox(6),
    SpeakerBox(7),
    SpeakerBox(8),
    SpeakerBox(9),
    SpeakerBox(10),
    SpeakerBox(11),
    SpeakerBox(12),
    SpeakerBox(13),
    SpeakerBox(14),
    SpeakerBox(15),
    SpeakerBox(16),
    SpeakerBox(17),
    SpeakerBox(18),
    SpeakerBox(19),
    {ControlKind::Button, Speaker20Button, "Stereo", 1, 25, 9, 3},
    {ControlKind::Button, Speaker51Button, "5.1", 11, 25, 9, 3},
    {ControlKind::Button, Speaker71Button, "7.1", 21, 25, 9, 3},
    {ControlKind::Button, SpeakerResetButton, "Reset", 31, 25, 9, 3},
    {ControlKind::DefaultButton, IDOK, "OK", 31, 29, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 42, 29, 9, 3},
};

const FormDescription TSpeakerSetupForm::Form = {"Speaker Setup", 52, 33, Controls};

const EventHandler<TSpeakerSetupForm> TSpeakerSetupForm::Events[] = {
    {Speaker20Button, ControlEvent::Click, &TSpeakerSetupForm::Speaker20ButtonClick},
    {Speaker51Button, ControlEvent::Click, &TSpeakerSetupForm::Speaker51ButtonClick},
    {Speaker71Button, ControlEvent::Click, &TSpeakerSetupForm::Speaker71ButtonClick},
    {SpeakerResetButton, ControlEvent::Click, &TSpeakerSetupForm::SpeakerResetButtonClick},
};

TSpeakerSetupForm::TSpeakerSetupForm(SpeakerSetupClass& setup) : TCommonForm(Form), Setup(setup) {}

// Captions are set once because they do not depend on the setup. A speaker for which
// GetSpeakerName returns false keeps its empty caption.
void TSpeakerSetupForm::FormCreate() {
    char name[64];
    for (const CheckBoxTag& box : SpeakerBoxes) {
        if (SpeakerSetupClass::GetSpeakerName(box.Tag, name, sizeof(name))) SetText(box.Id, name);
    }
}

void TSpeakerSetupForm::FormShow() { Refresh(); }

// The check boxes are tried first; a click the row does not take, such as one on a preset button,
// goes on to the table.
bool TSpeakerSetupForm::HandleEvent(int32_t id, ControlEvent event) {
    if (event == ControlEvent::Click && Speakers.Click(*this, Setup, id)) {
        Refresh();
        return true;
    }
    return DispatchEvent<TSpeakerSetupForm>(*this, Events, id, event);
}

void TSpeakerSetupForm::Speaker20ButtonClick() {
    Setup.SetStereo();
    Refresh();
}

void TSpeakerSetupForm::Speaker51ButtonClick() {
    Setup.Set51();
    Refresh();
}

void TSpeakerSetupForm::Speaker71ButtonClick() {
    Setup.Set71();
    Refresh();
}

void TSpeakerSetupForm::SpeakerResetButtonClick() {
    Setup.Reset();
    Refresh();
}

// A preset button is enabled only while the setup differs from that preset, so the enabled states
// have to be worked out again after every change.
void TSpeakerSetupForm::Refresh() {
    RefreshScope scope(*this);
    Speakers.Show(*this, Setup);
    Enable(Speaker20Button, Setup.IsNotStereo());
    Enable(Speaker51Button, Setup.IsNot51());
    Enable(Speaker71Button, Setup.IsNot71());
    Enable(SpeakerResetButton, Setup.CanReset());
}
