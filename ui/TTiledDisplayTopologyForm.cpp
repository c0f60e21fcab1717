/*
 * Edits a TiledDisplayTopologyClass object through radio groups, integer fields and a topology ID.
 * Control ids are laid out so that simple arithmetic turns an id into a field or a value, which
 * lets a few loops serve most of the controls. Every event that changes something stores it in the
 * object at once and then refreshes the whole form, including the colours and the OK button. The
 * product ID edit also has a window subclass that adjusts the case of typed letters.
 */
#include "TTiledDisplayTopologyForm.h"

#include <commctrl.h>

#include "ExtensionDialogIds.h"

using namespace ExtensionDialogIds::TiledTopology;
using Field = TiledDisplayTopologyClass::Field;

namespace {

// A radio group: its first button id (the button of value v is first + v), its values and field.
struct RadioGroup {
    int32_t First;
    int32_t Values;
    Field Field;
};

// The second number is the count of values, so a group owns the ids from its first up to first +
// count - 1. These ids must stay consecutive and in the order of the values.
constexpr RadioGroup RadioGroups[] = {
    {PhysicalEnclosuresRadioButton0, 2, TiledDisplayTopologyClass::SingleEnclosure},
    {SingleTileBehaviorRadioButton0, 4, TiledDisplayTopologyClass::SingleTileBehavior},
    {MultipleTileBehaviorRadioButton0, 2, TiledDisplayTopologyClass::MultipleTileBehavior},
};

// The fields from HTiles up to the end of the enumeration each have an edit, so a field added
// there needs an edit with the next id.
constexpr int32_t FieldEditCount = TiledDisplayTopologyClass::FieldCount - TiledDisplayTopologyClass::HTiles;
constexpr int32_t SerialIDLength = 10;

// The edit ids must run in the same order as the enumeration: FirstFieldEdit + 2 gives the field
// two after HTiles. Callers pass only ids within the FieldEditCount range.
Field FieldOfEdit(int32_t id) {
    return static_cast<Field>(TiledDisplayTopologyClass::HTiles + id - FirstFieldEdit);
}

}  // namespace

// The radio buttons stand in reading order, not in the order of their values, so "Single" with
// value 1 comes before "Multiple" with value 0. WS_GROUP on the first button of each set keeps the
// arrow keys within that set, and on the HTiles edit it ends the last one.
const ControlDescription TTiledDisplayTopologyForm::Controls[] = {
    {ControlKind::GroupBox, PhysicalEnclosuresGroupBox, " Physical display enclosures ", 1, 1, 22, 7},
    {ControlKind::RadioButton, PhysicalEnclosuresRadioButton0 + 1, "Single", 2, 3, 19, 2, 0,
     WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, PhysicalEnclosuresRadioButton0 + 0, "Multiple", 2, 5, 19, 2},
    {ControlKind::GroupBox, SingleTileBehaviorGroupBox, " Single-tile behavior ", 1, 9, 22, 11},
    {ControlKind::RadioButton, SingleTileBehaviorRadioButton0 + 1, "Displayed at location", 2, 11, 19, 2, 0,
     WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, SingleTileBehaviorRadioButton0 + 2, "Scaled to fit display", 2, 13, 19, 2},
    {ControlKind::RadioButton, SingleTileBehaviorRadioButton0 + 3, "Cloned to other tiles", 2, 15, 19, 2},
    {ControlKind::RadioButton, SingleTileBehaviorRadioButton0 + 0, "Other", 2, 17, 19, 2},
    {ControlKind::GroupBox, MultipleTileBehaviorGroupBox, " Multiple-tile behavior ", 1, 21, 22, 7},
    {ControlKind::RadioButton, MultipleTileBehaviorRadioButton0 + 1, "Displayed at location", 2, 23, 19, 2, 0,
     WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, MultipleTileBehaviorRadioButton0 + 0, "Other", 2, 25, 19, 2},
    {ControlKind::GroupBox, TilesGroupBox, " Number of tiles ", 24, 1, 24, 6},
    {ControlKind::Edit, HTiles, "", 25, 3, 5, 3, 2, WS_GROUP},
    {ControlKind::Label, FirstLabel + 0, "x", 31, 4, 2, 2},
    {ControlKind::Edit, VTiles, "", 33, 3, 5, 3, 2},
    {ControlKind::GroupBox, LocationGroupBox, " Tile location ", 24, 8, 24, 6},
    {ControlKind::Edit, HLocation, "", 25, 10, 5, 3, 2},
    {ControlKind::Label, FirstLabel + 1, ",", 31, 11, 2, 2},
    {ControlKind::Edit, VLocation, "", 33, 10, 5, 3, 2},
    {ControlKind::GroupBox, SizeGroupBox, " Tile size ", 24, 15, 24, 6},
    {ControlKind::Edit, HSize, "", 25, 17, 7, 3, 5},
    {ControlKind::Label, FirstLabel + 2, "x", 33, 18, 2, 2},
    {ControlKind::Edit, VSize, "", 35, 17, 7, 3, 5},
    {ControlKind::GroupBox, BezelGroupBox, " Bezel size ", 24, 22, 24, 14},
    {ControlKind::Label, FirstLabel + 3, "Multiplier:", 25, 25, 8, 2},
    {ControlKind::Edit, PixelMultiplier, "", 33, 24, 5, 3, 3},
    {ControlKind::Label, FirstLabel + 4, "Top:", 25, 29, 5, 2},
    {ControlKind::Edit, TopBezelSize, "", 30, 28, 5, 3, 3},
    {ControlKind::Label, FirstLabel + 5, "Bottom:", 36, 29, 6, 2},
    {ControlKind::Edit, BottomBezelSize, "", 42, 28, 5, 3, 3},
    {ControlKind::Label, FirstLabel + 6, "Right:", 25, 33, 5, 2},
    {ControlKind::Edit, RightBezelSize, "", 30, 32, 5, 3, 3},
    {ControlKind::Label, FirstLabel + 7, "Left:", 36, 33, 6, 2},
    {ControlKind::Edit, LeftBezelSize, "", 42, 32, 5, 3, 3},
    {ControlKind::GroupBox, TopologyIDGroupBox, " Topology ID ", 1, 37, 47, 10},
    {ControlKind::Label, FirstLabel + 8, "ID:", 2, 40, 9, 2},
    {ControlKind::Edit, ProductID, "", 11, 39, 10, 3, 7},
    {ControlKind::Button, ProductIDResetButton, "Reset", 22, 39, 9, 3},
    {ControlKind::Label, FirstLabel + 9, "ID serial #:", 2, 44, 9, 2},
    {ControlKind::Edit, SerialID, "", 11, 43, 12, 3, SerialIDLength},
    {ControlKind::DefaultButton, IDOK, "OK", 27, 48, 10, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 38, 48, 10, 3},
};

const FormDescription TTiledDisplayTopologyForm::Form = {"Tiled Display Topology", 49, 52, Controls};

// Keeps a reference, so the topology must outlive the form.
TTiledDisplayTopologyForm::TTiledDisplayTopologyForm(TiledDisplayTopologyClass& topology)
    : TCommonForm(Form), Topology(topology) {}

// The edit window has to exist before it can be subclassed. The id 0 given here comes back to
// ProductIDProc, which needs it to remove itself.
void TTiledDisplayTopologyForm::FormCreate() {
    SetWindowSubclass(GetControl(ProductID), ProductIDProc, 0, 0);
}

void TTiledDisplayTopologyForm::FormShow() { Refresh(); }

// Clicks are for the reset button or a radio button, and an exit from any control refreshes the
// form. A change is matched against the two topology ID fields before the integer fields. Ids that
// match nothing give false.
bool TTiledDisplayTopologyForm::HandleEvent(int32_t id, ControlEvent event) {
    if (event == ControlEvent::Click) {
        if (id == ProductIDResetButton) ProductIDResetButtonClick();
        return id == ProductIDResetButton || RadioButtonClick(id);
    }
    if (event == ControlEvent::Exit) {
        Refresh();
        return true;
    }
    if (event != ControlEvent::Change) return false;
    if (id == ProductID) ProductIDChange();
    if (id == SerialID) SerialIDChange();
    return id == ProductID || id == SerialID || FieldChange(id);
}

// The value is the distance from the group's first id: SingleTileBehaviorRadioButton0 + 2 stores
// 2, "Scaled to fit display". The refresh then clears the button chosen before.
bool TTiledDisplayTopologyForm::RadioButtonClick(int32_t id) {
    for (const RadioGroup& group : RadioGroups) {
        if (id < group.First || id >= group.First + group.Values) continue;
        Topology.Set(group.Field, id - group.First);
        Refresh();
        return true;
    }
    return false;
}

// The range check comes first because FieldOfEdit would turn a foreign id into a field that does
// not exist. These edits take at most 5 characters, so the buffer of 16 is ample.
bool TTiledDisplayTopologyForm::FieldChange(int32_t id) {
    if (id < FirstFieldEdit || id >= FirstFieldEdit + FieldEditCount) return false;
    char text[16];
    GetText(id, text, sizeof(text));
    Topology.Set(FieldOfEdit(id), ParseInt(text));
    Refresh();
    return true;
}

void TTiledDisplayTopologyForm::ProductIDChange() {
    char text[TiledDisplayTopologyClass::ProductIDLength + 1];
    GetText(ProductID, text, sizeof(text));
    Topology.SetProductID(text);
    Refresh();
}

// A serial ID may have ten digits, more than int32_t can hold, hence ParseFixed.
void TTiledDisplayTopologyForm::SerialIDChange() {
    char text[SerialIDLength + 1];
    GetText(SerialID, text, sizeof(text));
    Topology.SetSerialID(ParseFixed(text, 0));
    Refresh();
}

void TTiledDisplayTopologyForm::ProductIDResetButtonClick() {
    Topology.ResetProductID();
    Refresh();
}

// Opens one scope for the three partial refreshes, which open none of their own and so should be
// called from here.
void TTiledDisplayTopologyForm::Refresh() {
    RefreshScope scope(*this);
    RefreshRadioGroups();
    RefreshFields();
    RefreshTopologyID();
    Enable(IDOK, Topology.IsValid());
}

// Checks the button whose value equals the field and unchecks the others. A value outside the
// group's range leaves every button unchecked.
void TTiledDisplayTopologyForm::RefreshRadioGroups() {
    for (const RadioGroup& group : RadioGroups) {
        for (int32_t value = 0; value < group.Values; value++)
            SetChecked(group.First + value, Topology.Get(group.Field) == value);
    }
}

// Goes through the edits by id and colours each by the validity of its own field, while OK uses
// the check of the whole topology.
void TTiledDisplayTopologyForm::RefreshFields() {
    for (int32_t id = FirstFieldEdit; id < FirstFieldEdit + FieldEditCount; id++) {
        char text[16];
        FormatInt(Topology.Get(FieldOfEdit(id)), text, sizeof(text));
        SetFieldText(id, text);
        SetFieldColours(id, true, Topology.IsValid(FieldOfEdit(id)));
    }
}

// Sets the Reset button along with the texts, since typing an ID, or resetting it, changes whether
// there is anything to reset.
void TTiledDisplayTopologyForm::RefreshTopologyID() {
    SetFieldText(ProductID, Topology.GetProductID());
    SetFieldColours(ProductID, true, Topology.IsProductIDValid());
    char text[SerialIDLength + 8];
    FormatFixed(Topology.GetSerialID(), SerialIDLength, 0, text, sizeof(text));
    SetFieldText(SerialID, text);
    SetFieldColours(SerialID, true, Topology.IsSerialIDValid());
    Enable(ProductIDResetButton, Topology.IsProductIDChanged());
}

// Sees the edit's messages before the edit does. Only the character of a WM_CHAR is altered, and
// every message is still passed on. Pasted text does not arrive as typed characters, so its case
// stays as it is.
LRESULT CALLBACK TTiledDisplayTopologyForm::ProductIDProc(HWND edit, UINT message, WPARAM wParam,
                                                          LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    // A subclass must be removed before its window is gone, and WM_NCDESTROY is the last message
    // the window gets.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, ProductIDProc, id);
    // GetKeyState sets the high bit while the key is down, which makes its SHORT result negative.
    if (message == WM_CHAR) wParam = SwapLetterCase(wParam, GetKeyState(VK_SHIFT) < 0);
    return DefSubclassProc(edit, message, wParam, lParam);
}

// Typed letters come out in upper case without Shift and in lower case with it, whatever Caps Lock
// does: 'a' becomes 'A', and Shift with 'A' gives 'a'. A letter already in the wanted case, a
// digit or a control character is returned unchanged.
WPARAM TTiledDisplayTopologyForm::SwapLetterCase(WPARAM character, bool shift) {
    // A larger code does not fit in a CHAR and would be cut to another character.
    if (character > 0xFF) return character;
    CHAR letter[2] = {static_cast<CHAR>(character), '\0'};
    if (!shift && IsCharLowerA(letter[0])) CharUpperBuffA(letter, 1);
    if (shift && IsCharUpperA(letter[0])) CharLowerBuffA(letter, 1);
    // Going through unsigned char prevents sign extension, which would turn a character such as
    // 0xE9 into a huge WPARAM.
    return static_cast<unsigned char>(letter[0]);
}
