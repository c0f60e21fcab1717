/*
 * Builds the main window from static tables and routes its control events to small handlers. The
 * button and check box handlers change one of two models, Standard or Established, and then call
 * the matching refresh, which sets the controls from the model again. What the handlers take from
 * the controls is the selected row, the event row and the check mark. Adding and editing run a
 * modal dialog on a local resolution, so a cancelled dialog leaves the list unchanged.
 */
#include "TSampleForm.h"

#include "SampleControlIds.h"
#include "TSampleRateForm.h"
#include "ui/ApplicationClass.h"

using namespace SampleControlIds;

namespace {

constexpr int32_t StandardCount = 4;
// Index of the bit that the check box shows and sets. The caption in Controls names its mode, so
// the two have to change together.
constexpr int32_t EstablishedBit = 2;

}  // namespace

const ControlDescription TSampleForm::Controls[] = {
    {ControlKind::GroupBox, StandardGroupBox, " Standard resolutions ", 1, 1, 38, 12},
    {ControlKind::ListBox, StandardListBox, "", 2, 3, 22, 0, 4},
    {ControlKind::Button, StandardAddButton, "Add...", 28, 3, 10, 3},
    {ControlKind::Button, StandardEditButton, "Edit...", 28, 6, 10, 3},
    {ControlKind::Button, StandardDeleteButton, "Delete", 28, 9, 10, 3},
    {ControlKind::UpButton, StandardUpButton, "", 24, 3, 3, 3},
    {ControlKind::DownButton, StandardDownButton, "", 24, 6, 3, 3},
    {ControlKind::CheckBox, EstablishedCheckBox, "640x480 @ 60 Hz", 2, 14, 0, 2},
    {ControlKind::Button, EstablishedResetButton, "Reset", 28, 14, 10, 3},
    {ControlKind::DefaultButton, IDOK, "OK", 18, 18, 10, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 29, 18, 10, 3},
};

const FormDescription TSampleForm::Form = {"Veltrane Sample", 40, 22, Controls, true};

// IDOK and IDCANCEL have no entry here, so no handler of this class runs for them. A new control
// needs a row in this table as well as in Controls, or its events reach no method.
const EventHandler<TSampleForm> TSampleForm::Events[] = {
    {StandardListBox, ControlEvent::Click, &TSampleForm::StandardListBoxClick},
    {StandardListBox, ControlEvent::Select, &TSampleForm::StandardListBoxSelect},
    {StandardListBox, ControlEvent::DoubleClick, &TSampleForm::StandardListBoxDoubleClick},
    {StandardAddButton, ControlEvent::Click, &TSampleForm::StandardAddButtonClick},
    {StandardEditButton, ControlEvent::Click, &TSampleForm::StandardEditButtonClick},
    {StandardDeleteButton, ControlEvent::Click, &TSampleForm::StandardDeleteButtonClick},
    {StandardUpButton, ControlEvent::Click, &TSampleForm::StandardUpButtonClick},
    {StandardDownButton, ControlEvent::Click, &TSampleForm::StandardDownButtonClick},
    {EstablishedCheckBox, ControlEvent::Click, &TSampleForm::EstablishedCheckBoxClick},
    {EstablishedResetButton, ControlEvent::Click, &TSampleForm::EstablishedResetButtonClick},
};

// The group gets its control ids by position, with 0 where this window has no control. Its caption
// equals the text of StandardGroupBox in Controls, spaces included, and both have to be changed
// together.
TSampleForm::TSampleForm()
    : TCommonForm(Form),
      Standard(StandardCount),
      StandardGroup({StandardGroupBox, StandardListBox, StandardAddButton, StandardEditButton,
                     StandardDeleteButton, 0, 0, StandardUpButton, StandardDownButton},
                    " Standard resolutions ") {}

void TSampleForm::FormCreate() { Application.EndAfterLoading(); }

// Fills the controls from both models. Row -1 is no index of the list, so no resolution is named
// for selection.
void TSampleForm::FormShow() {
    RefreshStandard(-1);
    RefreshEstablished();
}

bool TSampleForm::HandleEvent(int32_t id, ControlEvent event) {
    return DispatchEvent<TSampleForm>(*this, Events, id, event);
}

void TSampleForm::StandardListBoxClick() { StandardGroup.Press(*this, Standard, GetEventRow()); }

void TSampleForm::StandardListBoxSelect() { StandardGroup.RefreshButtons(*this, Standard); }

// The group decides from the event row whether the double click asks for an edit. The edit itself
// then works on the selected row.
void TSampleForm::StandardListBoxDoubleClick() {
    if (StandardGroup.DoubleClick(*this, Standard, GetEventRow())) StandardEditButtonClick();
}

// The dialog writes straight into resolution, which is why it is declared before the dialog and
// added only after OK. GetRowAfterAdd takes the list as it is after the addition, so it follows
// Add.
void TSampleForm::StandardAddButtonClick() {
    StandardResolutionClass resolution;
    TSampleRateForm dialog(resolution);
    if (dialog.ShowModal(GetHandle()) != IDOK) return;
    Standard.Add(resolution);
    RefreshStandard(ListGroupClass::GetRowAfterAdd(Standard));
}

void TSampleForm::StandardEditButtonClick() {
    const int32_t row = GetSelectedRow(StandardListBox);
    StandardResolutionClass resolution;
    // Get refuses a row that has no item, such as the placeholder row 0 of an empty list, and no
    // dialog opens then.
    if (!Standard.Get(row, resolution)) return;
    TSampleRateForm dialog(resolution);
    if (dialog.ShowModal(GetHandle()) != IDOK) return;
    Standard.Set(row, resolution);
    RefreshStandard(row);
}

// The old row and the already shortened list together give the next selection, so the row is read
// first and the deletion comes before GetRowAfterDelete.
void TSampleForm::StandardDeleteButtonClick() {
    const int32_t row = GetSelectedRow(StandardListBox);
    Standard.Delete(row);
    RefreshStandard(ListGroupClass::GetRowAfterDelete(Standard, row));
}

// The selection follows the moved resolution, so repeated presses carry the same one upwards: from
// row 2 to 1, then to 0.
void TSampleForm::StandardUpButtonClick() {
    const int32_t row = GetSelectedRow(StandardListBox);
    Standard.Exchange(row, row - 1);
    RefreshStandard(row - 1);
}

void TSampleForm::StandardDownButtonClick() {
    const int32_t row = GetSelectedRow(StandardListBox);
    Standard.Exchange(row, row + 1);
    RefreshStandard(row + 1);
}

// The mark goes from the control into the model and the refresh brings it back, which also updates
// the Reset button.
void TSampleForm::EstablishedCheckBoxClick() {
    Established.SetBit(EstablishedBit, IsChecked(EstablishedCheckBox));
    RefreshEstablished();
}

void TSampleForm::EstablishedResetButtonClick() {
    Established.Reset();
    RefreshEstablished();
}

// Rebuilds the whole list box, so callers pass the row to select afterwards, already adjusted for
// their change.
void TSampleForm::RefreshStandard(int32_t row) {
    RefreshScope scope(*this);
    StandardGroup.RefreshSlotsCaption(*this, Standard);
    ClearRows(StandardListBox);
    StandardResolutionClass resolution;
    // The loop has no count: it ends at the first index that Get refuses.
    for (int32_t i = 0; Standard.Get(i, resolution); i++) {
        char text[256];
        resolution.GetText(text, sizeof(text));
        AddRow(StandardListBox, text, resolution.IsCommonMode());
    }
    // This text takes row 0 although the list has no item 0, so a row of the list box is not proof
    // of an item.
    if (Standard.GetCount() == 0) AddRow(StandardListBox, "No standard resolutions", false);
    // Selecting comes after the rows are there, and the buttons come last because they follow the
    // selection, as in StandardListBoxSelect.
    SelectRow(StandardListBox, row);
    StandardGroup.RefreshButtons(*this, Standard);
}

void TSampleForm::RefreshEstablished() {
    RefreshScope scope(*this);
    SetChecked(EstablishedCheckBox, Established.GetBit(EstablishedBit));
    Enable(EstablishedResetButton, Established.CanReset());
}
