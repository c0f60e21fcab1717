/*
 * Runs the main window: it loads the displays, lets the user edit one at a time and saves them on
 * OK. CurrentDisplay points into DisplayList, and the handlers change it and then call Refresh
 * with the group that has to be redrawn. Three ListGroupClass objects work the detailed, standard
 * and extension lists and are told apart by address when the form supplies their rows, dialogs and
 * redraws. FormCreate records the EDID problems and the state of the displays before any edit, and
 * OK and Cancel compare against these to decide whether to ask. A deleted display is only marked,
 * so it stays in the list and can be kept again.
 */
#include "TDisplayForm.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwchar>

#include "DialogRoutes.h"
#include "DisplayControlIds.h"
#include "ExportFileDialogClass.h"
#include "ImportFileClass.h"
#include "ImportFileDialogClass.h"
#include "TDetailedResolutionForm.h"
#include "displays/DisplayRowsClass.h"
#include "files/EDIDFilesClass.h"
#include "model/DetailedResolutionClass.h"
#include "model/EDIDCheckerClass.h"
#include "model/ExtensionBlockClass.h"
#include "model/PropertiesClass.h"
#include "model/StandardResolutionClass.h"
#include "ui/framework/ApplicationClass.h"
#include "ui/framework/ControlTable.h"
#include "ui/framework/EditedCopy.h"
#include "ui/framework/ListGroupTable.h"

using namespace DisplayControlIds;

namespace {

using Rows = DisplayRowsClass;

constexpr int32_t TextSize = 256;

// The question before saving names at most this many problems.
constexpr int32_t QuestionProblems = 3;
// The question is built in one buffer of this size, and ConfirmNewProblems clamps its position to
// the last byte.
constexpr int32_t QuestionSize = 2048;

// The problems of the display's EDID as saving would write it.
const EDIDProblemListClass& CheckDisplay(DisplayClass& display) {
    // The returned list belongs to this one checker, and the next call checks into the same
    // object. A caller must finish with the result, or copy it, before calling again.
    static EDIDCheckerClass checker;
    // The edited state is encoded first, so the check sees the changes made in the window and not
    // the bytes that were loaded.
    const DisplayClass::Image& image = display.EncodeEDID();
    checker.Check(image.data(), EDIDCheckerClass::CountBlocks(image.data()));
    return checker.GetProblems();
}

// The limits that the monitor's own EDID declares, for the detailed resolution dialogs that the
// lists open: an override may leave the range limits out, the monitor still has them.
void ShareMonitorLimits(const DisplayClass& display) {
    static MonitorLimitsClass limits;
    // Reads the current EDID, not the encoded one that CheckDisplay uses, so edits in this window
    // do not alter the limits.
    const DisplayClass::Image& image = display.GetCurrentEDID();
    limits.Read(image.data(), EDIDCheckerClass::CountBlocks(image.data()));
    TDetailedResolutionForm::SetMonitorLimits(limits);
}

// These four labels are the column headings, which get their own font in ApplyHeadingFont and turn
// grey with a deleted display.
constexpr int32_t EstablishedLabels[] = {EstablishedLabel1, EstablishedLabel2, EstablishedLabel3,
                                         EstablishedLabel4};
// Tab reads the established resolutions by their columns, each under its heading.
constexpr int32_t EstablishedTabOrder[] = {
    EstablishedLabel1,     EstablishedCheckBox2,  EstablishedCheckBox4,  EstablishedCheckBox5,
    EstablishedLabel2,     EstablishedCheckBox6,  EstablishedCheckBox7,  EstablishedCheckBox8,
    EstablishedCheckBox9,  EstablishedLabel3,     EstablishedCheckBox12, EstablishedCheckBox13,
    EstablishedCheckBox14, EstablishedLabel4,     EstablishedCheckBox15, EstablishedAllButton,
    EstablishedNoneButton, EstablishedResetButton};

// The initializers go by position: group box, list box, add, edit, delete, delete all, reset, up,
// down. They are all control ids, so a swapped pair would compile and connect a button to the
// wrong action.
constexpr ListGroupControls DetailedControls = {
    DetailedGroupBox,        DetailedListBox,     DetailedAddButton, DetailedEditButton, DetailedDeleteButton,
    DetailedDeleteAllButton, DetailedResetButton, DetailedUpButton,  DetailedDownButton};
constexpr ListGroupControls StandardControls = {
    StandardGroupBox,        StandardListBox,     StandardAddButton, StandardEditButton, StandardDeleteButton,
    StandardDeleteAllButton, StandardResetButton, StandardUpButton,  StandardDownButton};
constexpr ListGroupControls ExtensionControls = {
    ExtensionGroupBox,    ExtensionListBox,      ExtensionAddButton,
    ExtensionEditButton,  ExtensionDeleteButton, ExtensionDeleteAllButton,
    ExtensionResetButton, ExtensionUpButton,     ExtensionDownButton};

// The number in a check box's name is also the argument for its caption and its bit in the
// established list. The numbers have gaps, 3, 10 and 11 among them, so they must not be taken for
// positions.
constexpr auto TopControls = std::to_array<ControlDescription>({
    {ControlKind::DropDownList, DisplayComboBox, "", 1, 1, 32, 3, 8},
    {ControlKind::Button, DisplayEditButton, "Edit...", 34, 1, 9, 3},
    {ControlKind::Button, DisplayCopyButton, "Copy", 44, 1, 9, 3},
    {ControlKind::Button, DisplayPasteButton, "Paste", 54, 1, 9, 3},
    {ControlKind::Button, DisplayDeleteButton, "Delete", 64, 1, 9, 3},

    {ControlKind::GroupBox, EstablishedGroupBox, Rows::EstablishedCaption, 1, 5, 72, 13},
    {ControlKind::Label, EstablishedLabel1, "640x480 (4:3)", 2, 7, 13, 2},
    {ControlKind::Label, EstablishedLabel2, "800x600 (4:3)", 17, 7, 13, 2},
    {ControlKind::Label, EstablishedLabel3, "1024x768 (4:3)", 32, 7, 13, 2},
    {ControlKind::Label, EstablishedLabel4, "1280x1024 (5:4)", 47, 7, 13, 2},
    {ControlKind::CheckBox, EstablishedCheckBox2, Rows::GetEstablishedCaption(2), 2, 9, 0, 2},
    {ControlKind::CheckBox, EstablishedCheckBox4, Rows::GetEstablishedCaption(4), 2, 11, 0, 2},
    {ControlKind::CheckBox, EstablishedCheckBox5, Rows::GetEstablishedCaption(5), 2, 13, 0, 2},
    {ControlKind::CheckBox, EstablishedCheckBox6, Rows::GetEstablishedCaption(6), 17, 9, 0, 2},
    {ControlKind::CheckBox, EstablishedCheckBox7, Rows::GetEstablishedCaption(7), 17, 11, 0, 2},
    {ControlKind::CheckBox, EstablishedCheckBox8, Rows::GetEstablishedCaption(8), 17, 13, 0, 2},
    {ControlKind::CheckBox, EstablishedCheckBox9, Rows::GetEstablishedCaption(9), 17, 15, 0, 2},
    {ControlKind::CheckBox, EstablishedCheckBox12, Rows::GetEstablishedCaption(12), 32, 9, 0, 2},
    {ControlKind::CheckBox, EstablishedCheckBox13, Rows::GetEstablishedCaption(13), 32, 11, 0, 2},
    {ControlKind::CheckBox, EstablishedCheckBox14, Rows::GetEstablishedCaption(14), 32, 13, 0, 2},
    {ControlKind::CheckBox, EstablishedCheckBox15, Rows::GetEstablishedCaption(15), 47, 9, 0, 2},
    {ControlKind::Button, EstablishedAllButton, "All", 64, 7, 8, 3},
    {ControlKind::Button, EstablishedNoneButton, "None", 64, 10, 8, 3},
    {ControlKind::Button, EstablishedResetButton, "Reset", 64, 13, 8, 3},
});

constexpr auto BottomControls = std::to_array<ControlDescription>({
    {ControlKind::Button, DisplayImportButton, "Import...", 1, 76, 10, 3},
    {ControlKind::Button, DisplayExportButton, "Export...", 12, 76, 10, 3},
    {ControlKind::DefaultButton, IDOK, "OK", 53, 76, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 63, 76, 10, 3},
});

constexpr ListGroupArrangement Arrangement = ListGroupArrangement::ArrowsBesideButtonsBelow;

// The boxes are stacked with one unit between them: established ends at 18, detailed runs from 19
// to 34, standard from 35 to 60 and extension from 61 to 75, with the bottom buttons at 76. A
// change of one height moves everything below it. Only the standard list has several columns,
// which SetHalfColumnWidth sizes in FormCreate.
constexpr auto Controls = JoinControls(
    TopControls, ListGroupTable(DetailedControls, Rows::DetailedCaption, {Arrangement, 1, 19, 72, 15, 66, 4}),
    ListGroupTable(StandardControls, Rows::StandardCaption,
                   {Arrangement, 1, 35, 72, 25, 66, 8, LBS_MULTICOLUMN | WS_HSCROLL}),
    ListGroupTable(ExtensionControls, Rows::ExtensionCaption, {Arrangement, 1, 61, 72, 14, 66, 3}),
    BottomControls);

}  // namespace

const FormDescription TDisplayForm::Form = {"Veltrane *** TEST *** by Marrel", 74, 80, Controls, true};

// The check boxes share one handler, which finds its box through EventId. The buttons of the three
// lists are missing here because the groups take their events first in HandleEvent.
const EventHandler<TDisplayForm> TDisplayForm::Events[] = {
    {DisplayComboBox, ControlEvent::Change, &TDisplayForm::DisplayComboBoxChange},
    {DisplayEditButton, ControlEvent::Click, &TDisplayForm::DisplayEditButtonClick},
    {DisplayCopyButton, ControlEvent::Click, &TDisplayForm::DisplayCopyButtonClick},
    {DisplayPasteButton, ControlEvent::Click, &TDisplayForm::DisplayPasteButtonClick},
    {DisplayDeleteButton, ControlEvent::Click, &TDisplayForm::DisplayDeleteButtonClick},
    {DisplayImportButton, ControlEvent::Click, &TDisplayForm::DisplayImportButtonClick},
    {DisplayExportButton, ControlEvent::Click, &TDisplayForm::DisplayExportButtonClick},
    {EstablishedCheckBox2, ControlEvent::Click, &TDisplayForm::EstablishedCheckBoxClick},
    {EstablishedCheckBox4, ControlEvent::Click, &TDisplayForm::EstablishedCheckBoxClick},
    {EstablishedCheckBox5, ControlEvent::Click, &TDisplayForm::EstablishedCheckBoxClick},
    {EstablishedCheckBox6, ControlEvent::Click, &TDisplayForm::EstablishedCheckBoxClick},
    {EstablishedCheckBox7, ControlEvent::Click, &TDisplayForm::EstablishedCheckBoxClick},
    {EstablishedCheckBox8, ControlEvent::Click, &TDisplayForm::EstablishedCheckBoxClick},
    {EstablishedCheckBox9, ControlEvent::Click, &TDisplayForm::EstablishedCheckBoxClick},
    {EstablishedCheckBox12, ControlEvent::Click, &TDisplayForm::EstablishedCheckBoxClick},
    {EstablishedCheckBox13, ControlEvent::Click, &TDisplayForm::EstablishedCheckBoxClick},
    {EstablishedCheckBox14, ControlEvent::Click, &TDisplayForm::EstablishedCheckBoxClick},
    {EstablishedCheckBox15, ControlEvent::Click, &TDisplayForm::EstablishedCheckBoxClick},
    {EstablishedAllButton, ControlEvent::Click, &TDisplayForm::EstablishedAllButtonClick},
    {EstablishedNoneButton, ControlEvent::Click, &TDisplayForm::EstablishedNoneButtonClick},
    {EstablishedResetButton, ControlEvent::Click, &TDisplayForm::EstablishedResetButtonClick},
    {IDOK, ControlEvent::Click, &TDisplayForm::FormOKButtonClick},
    {IDCANCEL, ControlEvent::Click, &TDisplayForm::FormCancelButtonClick},
};

// The groups receive this form while it is still being constructed, so their real work has to wait
// until the window exists.
TDisplayForm::TDisplayForm(RegistryClass& registry, LibraryLoaderClass& libraries,
                           const DiagnosticLogClass& log)
    : TCommonForm(Form),
      DisplayList(registry, libraries, EDIDFiles, log),
      DetailedGroup(DetailedControls, Rows::DetailedCaption, *this),
      StandardGroup(StandardControls, Rows::StandardCaption, *this),
      ExtensionGroup(ExtensionControls, Rows::ExtensionCaption, *this) {}

void TDisplayForm::FormCreate() {
    // Both error exits leave before CurrentDisplay is set, and much of the form uses that pointer
    // without a test.
    if (!DisplayList.Load()) return EndWithError("Failed to load displays from the registry.");
    if (DisplayList.GetCount() == 0) return EndWithError("No displays found in the registry.");
    Application.EndAfterLoading();
    // Records the problems each display has before any edit. The entries are matched to displays
    // by index in ConfirmNewProblems, so the order and number of displays must not change
    // afterwards.
    for (int32_t i = 0; i < DisplayList.GetCount(); i++)
        LoadedProblems.push_back(CheckDisplay(*DisplayList.Get(i)));
    // The count was checked above, so there is a first display; FormShow selects index 0 to match.
    CurrentDisplay = DisplayList.Get(0);
    // Has to run before the first edit, because ConfirmDiscard counts the displays that differ
    // from this state.
    EditedDisplays.Remember(DisplayList);
    ApplyHeadingFont();
    SetHalfColumnWidth(StandardListBox);
    SetTabOrder(EstablishedTabOrder);
}

// The heading height comes from the form's font metrics, so the headings have to be set again when
// the resolution of the screen changes.
void TDisplayForm::FormDpiChanged() { ApplyHeadingFont(); }

// The message comes first, then the program ends with exit code 1 to report the failure.
void TDisplayForm::EndWithError(const char* text) {
    ShowError(text, "Error");
    Application.Terminate(1);
}

void TDisplayForm::ApplyHeadingFont() {
    for (int32_t label : EstablishedLabels) {
        HeadingFont.Apply(GetControl(label), GetFontMetrics().tmHeight);
        // Fitting comes after the font, since the width of the caption depends on it.
        FitToCaption(label);
    }
}

void TDisplayForm::FormShow() {
    FillSelector();
    // FillSelector puts back the earlier selection, and at this point there is none, so the first
    // display is selected explicitly.
    SetItemIndex(DisplayComboBox, 0);
    Refresh(RefreshGroup::Everything, -1);
    KeyboardCues.Start();
}

bool TDisplayForm::HandleEvent(int32_t id, ControlEvent event) {
    // The handlers in the table take no arguments, so the id is kept here for
    // EstablishedCheckBoxClick. It must be set before anything is dispatched.
    EventId = id;
    // The groups are asked first, each with the matching list of the current display, and the
    // first to take the event ends the search.
    for (ListGroupClass* group : {&DetailedGroup, &StandardGroup, &ExtensionGroup}) {
        if (group->Handle(*this, GetList(*group), id, event, GetEventRow())) return true;
    }
    return DispatchEvent<TDisplayForm>(*this, Events, id, event);
}

void TDisplayForm::DisplayComboBoxChange() {
    DisplayClass* display = DisplayList.Get(GetItemIndex(DisplayComboBox));
    // An index without a display leaves the current one in place, so CurrentDisplay does not
    // become null.
    if (display == nullptr) return;
    CurrentDisplay = display;
    Refresh(RefreshGroup::Everything, -1);
}

void TDisplayForm::DisplayEditButtonClick() {
    PropertiesClass properties;
    // The dialog works on a copy; if it is cancelled, the display has not been touched.
    CurrentDisplay->GetProperties(properties);
    if (!DialogRoutes::EditProperties(GetHandle(), properties)) return;
    CurrentDisplay->SetProperties(properties);
    FillSelector();
    // The selector is filled again because its text may depend on the properties. This refresh
    // covers the detailed list and the caption and buttons of the standard group, but leaves the
    // other rows as they are.
    Refresh(RefreshGroup::Detailed, -1);
}

void TDisplayForm::DisplayCopyButtonClick() {
    CurrentDisplay->Copy();
    // Copying changes nothing that the lists show; only the state of the buttons, above all Paste,
    // can differ.
    Refresh(RefreshGroup::DisplayButtons, -1);
}

void TDisplayForm::DisplayPasteButtonClick() {
    CurrentDisplay->Paste();
    FillSelector();
    Refresh(RefreshGroup::Everything, -1);
}

void TDisplayForm::DisplayDeleteButtonClick() {
    // One button works both ways: it marks a kept display as deleted and takes the mark back on
    // the next click, with its caption set in RefreshDisplayButtons.
    if (CurrentDisplay->IsKept()) {
        CurrentDisplay->MarkDeleted();
    } else {
        CurrentDisplay->UnmarkDeleted();
    }
    FillSelector();
    Refresh(RefreshGroup::Everything, -1);
}

void TDisplayForm::DisplayImportButtonClick() {
    ImportFileDialogClass dialog;
    if (!dialog.Run(GetHandle())) return;
    ImportFileClass file;
    const char* failure = file.Read(dialog.GetPath());
    // A null failure means that the file was read. Import is tried only then, so a read error
    // keeps its own reason and is not replaced by the one below.
    if (failure == nullptr &&
        !CurrentDisplay->Import(file.GetBytes().data(), file.GetBytes().size(), dialog.GetComplete()))
        failure = "not an EDID (no complete block)";
    if (failure != nullptr) ShowFileError("Failed to import file.", dialog.GetPath(), failure, "Import");
    // Runs after a failure too, so the window shows the display's state whatever Import did.
    FillSelector();
    Refresh(RefreshGroup::Everything, -1);
}

void TDisplayForm::DisplayExportButtonClick() {
    ExportFileDialogClass dialog;
    if (!dialog.Run(GetHandle())) return;
    // Export takes a narrow path, so a name that the system's code page cannot hold is reported
    // here and no file is written.
    if (!dialog.HasAnsiPath()) {
        ShowFileError("Failed to write file.", dialog.GetPath(), "a name outside the system's code page",
                      "Export");
    } else if (!CurrentDisplay->Export(dialog.GetAnsiPath(), dialog.GetFormat(), dialog.GetModelName())) {
        ShowError("Failed to write file.", "Export");
    }
}

// The message, then the file and why.
void TDisplayForm::ShowFileError(const char* text, const wchar_t* path, const char* reason,
                                 const char* caption) const {
    wchar_t message[TextSize + MAX_PATH];
    // %hs takes the narrow texts and %ls the wide path. The format adds the full stop, so a reason
    // is passed without one.
    swprintf(message, TextSize + MAX_PATH, L"%hs\n\n%ls: %hs.", text, path, reason);
    ShowError(message, caption);
}

void TDisplayForm::EstablishedCheckBoxClick() {
    // The distance from the first id is the bit number: the box numbered 12 sets bit 12. This
    // needs the ids to be consecutive, including numbers that have no box.
    CurrentDisplay->GetEstablishedResolutions().SetBit(EventId - EstablishedCheckBox0, IsChecked(EventId));
    Refresh(RefreshGroup::Established, -1);
}

void TDisplayForm::EstablishedAllButtonClick() {
    CurrentDisplay->GetEstablishedResolutions().SetAll();
    Refresh(RefreshGroup::Established, -1);
}

void TDisplayForm::EstablishedNoneButtonClick() {
    CurrentDisplay->GetEstablishedResolutions().ClearAll();
    Refresh(RefreshGroup::Established, -1);
}

void TDisplayForm::EstablishedResetButtonClick() {
    CurrentDisplay->GetEstablishedResolutions().Reset();
    Refresh(RefreshGroup::Established, -1);
}

bool TDisplayForm::DetailedAddButtonClick() {
    // The dialog writes each edit straight into its record, so it is given a local one and not an
    // element of the list. The display prepares it first, so that a new resolution starts from
    // values that suit this display.
    DetailedResolutionClass resolution;
    CurrentDisplay->PrepareDetailedResolution(resolution);
    return EditedCopy::Add(GetHandle(), &DialogRoutes::EditDetailedResolution, DetailedList(), resolution);
}

bool TDisplayForm::DetailedEditButtonClick(int32_t row) {
    // Serves as the working copy for the chosen row; EditedCopy::Set gets both the row and this
    // object.
    DetailedResolutionClass resolution;
    return EditedCopy::Set(GetHandle(), &DialogRoutes::EditDetailedResolution, DetailedList(), row,
                           resolution);
}

bool TDisplayForm::StandardAddButtonClick() {
    // Unlike a detailed resolution, a new standard one starts from its constructor's values,
    // without help from the display.
    StandardResolutionClass resolution;
    return EditedCopy::Add(GetHandle(), &DialogRoutes::EditStandardResolution, StandardList(), resolution);
}

bool TDisplayForm::StandardEditButtonClick(int32_t row) {
    StandardResolutionClass resolution;
    return EditedCopy::Set(GetHandle(), &DialogRoutes::EditStandardResolution, StandardList(), row,
                           resolution);
}

// Wraps the dialog so that it takes an owner and a block, the form in which EditedCopy calls it.
// The return type is deduced, so this definition must stay above the two methods that use it. The
// function object captures the form and must not outlive it.
auto TDisplayForm::EditExtensionBlock() const {
    return [this](HWND owner, ExtensionBlockClass& block) {
        DetailedResolutionClass detailedTemplate;
        // The template and the properties are read when the dialog is opened, so they reflect the
        // edits made to the display so far.
        CurrentDisplay->PrepareDetailedResolution(detailedTemplate);
        PropertiesClass properties;
        CurrentDisplay->GetProperties(properties);
        return DialogRoutes::EditExtensionBlock(owner, block, detailedTemplate, properties);
    };
}

bool TDisplayForm::ExtensionAddButtonClick() {
    ExtensionBlockClass block;
    return EditedCopy::Add(GetHandle(), EditExtensionBlock(), ExtensionList(), block);
}

bool TDisplayForm::ExtensionEditButtonClick(int32_t row) {
    ExtensionBlockClass block;
    return EditedCopy::Set(GetHandle(), EditExtensionBlock(), ExtensionList(), row, block);
}

void TDisplayForm::FormOKButtonClick() {
    // Answering No returns to the window with the edits intact and nothing saved.
    if (!ConfirmNewProblems()) return;
    // The program ends whether or not saving succeeds; a failure shows a message first and gives
    // exit code 1.
    if (DisplayList.Save()) return Application.Terminate();
    ShowError("An error occurred while saving. Not all changes were saved.", "Error");
    Application.Terminate(1);
}

// Checks each kept display again and asks only about problems that were not there at loading.
// Without any it returns true at once, so faults that the EDID already had do not hold up saving.
bool TDisplayForm::ConfirmNewProblems() {
    char text[QuestionSize];
    int32_t length = snprintf(text, sizeof text, "The changes add problems to the EDID:\n\n");
    int32_t shown = 0, more = 0;
    for (int32_t i = 0; i < DisplayList.GetCount(); i++) {
        DisplayClass& display = *DisplayList.Get(i);
        // A display marked as deleted is passed over, so its problems are neither shown nor
        // counted.
        if (!display.IsKept()) continue;
        // The list is compared with the stored one of the same index and must be used up before
        // the next display is checked.
        const EDIDProblemListClass& problems = CheckDisplay(display);
        for (int32_t k = 0;
             const EDIDProblemClass* problem = problems.GetNew(LoadedProblems[static_cast<size_t>(i)], k);
             k++) {
            // Beyond three problems the loop only counts: with five new ones, three are written
            // out and the text goes on with "and 2 more problems."
            if (shown == QuestionProblems) {
                more++;
                continue;
            }
            char line[TextSize];
            display.GetText(line, sizeof line, false);
            length += snprintf(text + length, sizeof text - static_cast<size_t>(length), "%s:\n%s\n\n", line,
                               problem->GetText());
            // snprintf returns the length the full text would have had, which can pass the end of
            // the buffer. Clamped to 2047, the position leaves a size of 1 for the next call;
            // without this the unsigned subtraction would wrap to a huge size.
            length = std::min(length, QuestionSize - 1);
            shown++;
        }
    }
    if (shown == 0) return true;
    if (more > 0)
        length += snprintf(text + length, sizeof text - static_cast<size_t>(length),
                           "and %d more problem%s.\n\n", static_cast<int>(more), more == 1 ? "" : "s");
    // The same clamp for the line about further problems; it has no effect if that line was not
    // written.
    length = std::min(length, QuestionSize - 1);
    snprintf(text + length, sizeof text - static_cast<size_t>(length), "Save anyway?");
    // The second button is the default, so pressing Enter at once answers No and nothing is saved.
    return MessageBoxA(GetHandle(), text, "Veltrane", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void TDisplayForm::FormCancelButtonClick() {
    if (ConfirmDiscard()) Application.Terminate();
}

bool TDisplayForm::ConfirmDiscard() {
    // Compares the displays with the state remembered in FormCreate; with no difference the window
    // closes without a question.
    const int32_t edited = EditedDisplays.Count(DisplayList);
    if (edited == 0) return true;
    char text[TextSize];
    snprintf(text, sizeof(text), "Discard the changes to %d %s?", edited,
             edited == 1 ? "display" : "displays");
    return AskYesNo(text, "Veltrane");
}

bool TDisplayForm::AddListItem(const ListGroupClass& group, ListClass&) {
    // Done before each dialog, since another display may have been selected since the last one.
    // The extension route needs it too, because its dialog is given a template for detailed
    // resolutions.
    ShareMonitorLimits(*CurrentDisplay);
    if (&group == &DetailedGroup) return DetailedAddButtonClick();
    if (&group == &StandardGroup) return StandardAddButtonClick();
    // The extension group is what remains after the two tests; a fourth group would end up here
    // without a branch of its own. The same holds for the methods below that compare addresses.
    return ExtensionAddButtonClick();
}

bool TDisplayForm::EditListItem(const ListGroupClass& group, ListClass&, int32_t row) {
    ShareMonitorLimits(*CurrentDisplay);
    if (&group == &DetailedGroup) return DetailedEditButtonClick(row);
    if (&group == &StandardGroup) return StandardEditButtonClick(row);
    return ExtensionEditButtonClick(row);
}

// The row is handed on to the redraw of the changed list, so that the selection can follow the
// change.
void TDisplayForm::ListChanged(const ListGroupClass& group, int32_t, int32_t row) {
    if (&group == &DetailedGroup) return Refresh(RefreshGroup::Detailed, row);
    if (&group == &StandardGroup) return Refresh(RefreshGroup::Standard, row);
    Refresh(RefreshGroup::Extension, row);
}

ListClass& TDisplayForm::GetList(const ListGroupClass& group) {
    if (&group == &DetailedGroup) return DetailedList();
    if (&group == &StandardGroup) return StandardList();
    return ExtensionList();
}

DisplayRowsClass::Group TDisplayForm::GetRowsGroup(const ListGroupClass& group) const {
    if (&group == &DetailedGroup) return Rows::Group::Detailed;
    if (&group == &StandardGroup) return Rows::Group::Standard;
    return Rows::Group::Extension;
}

// The list is looked up through CurrentDisplay on each call, so it follows the selector. A
// reference kept from before a switch would still belong to the earlier display.
ListClass& TDisplayForm::DetailedList() { return CurrentDisplay->GetDetailedResolutions(); }

ListClass& TDisplayForm::StandardList() { return CurrentDisplay->GetStandardResolutions(); }

ListClass& TDisplayForm::ExtensionList() { return CurrentDisplay->GetExtensionBlocks(); }

void TDisplayForm::FillSelector() {
    // The index is read before the items are cleared, because clearing a combo box also drops its
    // selection.
    const int32_t index = GetItemIndex(DisplayComboBox);
    ClearItems(DisplayComboBox);
    char text[TextSize];
    // GetText ends the loop by returning false past the last display. Items and displays share
    // their indexes, which DisplayComboBoxChange relies on.
    for (int32_t i = 0; DisplayList.GetText(i, text, sizeof(text)); i++) AddItem(DisplayComboBox, text);
    SetItemIndex(DisplayComboBox, index);
}

void TDisplayForm::Refresh(RefreshGroup group, int32_t row) {
    RefreshScope scope(*this);
    // The buttons at the top are redrawn for each group, since an edit anywhere can change whether
    // copying is possible.
    RefreshDisplayButtons();
    switch (group) {
        case RefreshGroup::DisplayButtons:
            break;
        case RefreshGroup::Established:
            RefreshEstablished();
            break;
        case RefreshGroup::Detailed:
            RefreshDetailed(row);
            // The standard group gets a new caption and new button states, but its rows are not
            // filled again, so its selection stays.
            RefreshCaption(StandardGroup);
            RefreshButtons(StandardGroup, StandardList());
            break;
        case RefreshGroup::Standard:
            // The detailed list is redrawn along with the standard one, and its own selected row
            // is passed back in to keep the selection.
            RefreshDetailed(GetSelectedRow(DetailedListBox));
            RefreshStandard(row);
            break;
        case RefreshGroup::Extension:
            RefreshExtension(row);
            break;
        case RefreshGroup::Everything:
            RefreshEstablished();
            // The rows may belong to another display now, so -1 drops the old selections.
            RefreshDetailed(-1);
            RefreshStandard(-1);
            RefreshExtension(-1);
            // The file buttons depend only on whether the display is kept. Selecting, pasting,
            // deleting and importing all redraw everything, so no other case needs to touch them.
            RefreshFileButtons();
            break;
    }
}

void TDisplayForm::RefreshDisplayButtons() {
    const bool kept = CurrentDisplay->IsKept();
    Enable(DisplayEditButton, kept);
    Enable(DisplayCopyButton, kept && CurrentDisplay->CanCopy());
    Enable(DisplayPasteButton, kept && CurrentDisplay->CanPaste());
    // This button is not disabled with the others, because it is the way to take the deletion
    // back.
    SetText(DisplayDeleteButton, kept ? "Delete" : "Keep");
}

void TDisplayForm::RefreshEstablished() {
    const bool kept = CurrentDisplay->IsKept();
    EstablishedResolutionListClass& list = CurrentDisplay->GetEstablishedResolutions();
    for (int32_t label : EstablishedLabels) SetFieldColours(label, kept, true);
    for (const Rows::EstablishedResolution& resolution : Rows::EstablishedResolutions) {
        Enable(EstablishedCheckBox0 + resolution.Tag, kept);
        // A deleted display shows its boxes empty, but the bits stay in the list and appear again
        // once it is kept.
        SetChecked(EstablishedCheckBox0 + resolution.Tag, kept && list.GetBit(resolution.Tag));
    }
    Enable(EstablishedAllButton, kept && list.CanSetAll());
    Enable(EstablishedNoneButton, kept && list.CanClearAll());
    Enable(EstablishedResetButton, kept && list.CanReset());
}

void TDisplayForm::RefreshDetailed(int32_t row) {
    ListClass& list = DetailedList();
    // A list whose maximum count is zero has no room for entries, so the group is then shown as
    // unusable.
    RefreshListGroup(DetailedGroup, list, list.GetMaxCount() > 0, row);
}

void TDisplayForm::RefreshStandard(int32_t row) {
    RefreshListGroup(StandardGroup, StandardList(), true, row);
}

void TDisplayForm::RefreshExtension(int32_t row) {
    RefreshListGroup(ExtensionGroup, ExtensionList(), true, row);
}

void TDisplayForm::RefreshFileButtons() {
    Enable(DisplayImportButton, CurrentDisplay->IsKept());
    Enable(DisplayExportButton, CurrentDisplay->IsKept());
}

void TDisplayForm::RefreshListGroup(ListGroupClass& group, ListClass& list, bool usable, int32_t row) {
    const bool kept = CurrentDisplay->IsKept();
    RefreshCaption(group);
    group.RefreshRows(*this, list, kept && usable, row);
    // Comes after RefreshRows, so that the buttons of a deleted display end up disabled whatever
    // the refresh did to them.
    if (!kept) group.DisableButtons(*this);
}

void TDisplayForm::FillRows(const ListGroupClass& group, const ListClass&) {
    DisplayRowsClass rows;
    // The rows are read from the current display and not from the list passed in, which is why
    // that parameter has no name.
    rows.Read(GetRowsGroup(group), *CurrentDisplay, GetMinusText());
    for (const Rows::Row& row : rows.GetRows()) AddRow(group.GetControls().ListBox, row.Text, row.Normal);
}

void TDisplayForm::RefreshCaption(const ListGroupClass& group) {
    char text[TextSize];
    Rows::GetCaption(GetRowsGroup(group), *CurrentDisplay, text, sizeof(text));
    SetText(group.GetControls().GroupBox, text);
}

void TDisplayForm::RefreshButtons(ListGroupClass& group, const ListClass& list) {
    // The group sets the buttons from its list only for a kept display; for a deleted one they are
    // all disabled, as in RefreshListGroup.
    if (CurrentDisplay->IsKept()) {
        group.RefreshButtons(*this, list);
    } else {
        group.DisableButtons(*this);
    }
}
