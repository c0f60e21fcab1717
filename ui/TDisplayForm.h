#pragma once

#include <cstdint>
#include <vector>

#include "EditedDisplaysClass.h"
#include "displays/DisplayListClass.h"
#include "displays/DisplayRowsClass.h"
#include "model/EDIDProblemListClass.h"
#include "ui/framework/EventHandler.h"
#include "ui/framework/HeadingFontClass.h"
#include "ui/framework/KeyboardCueRepaintClass.h"
#include "ui/framework/ListGroupClass.h"
#include "ui/framework/TCommonForm.h"

class DiagnosticLogClass;
class LibraryLoaderClass;
class RegistryClass;

// The program's main window: one display at a time, chosen in a selector, with its established
// resolutions as check boxes and its detailed resolutions, standard resolutions and extension
// blocks as lists. Every control calls one operation of the current display or its lists and then
// redraws from the model; OK saves every display, Cancel ends without saving
// after asking whether to discard the edits.
class TDisplayForm : public TCommonForm, private ListGroupHooks {
public:
    TDisplayForm(RegistryClass& registry, LibraryLoaderClass& libraries, const DiagnosticLogClass& log);

private:
    // What a refresh redraws besides the display buttons.
    enum class RefreshGroup { DisplayButtons, Established, Detailed, Standard, Extension, Everything };

    static const FormDescription Form;
    static const EventHandler<TDisplayForm> Events[];

    void FormCreate() override;
    void FormShow() override;
    void FormDpiChanged() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;

    void DisplayComboBoxChange();
    void DisplayEditButtonClick();
    void DisplayCopyButtonClick();
    void DisplayPasteButtonClick();
    void DisplayDeleteButtonClick();
    void DisplayImportButtonClick();
    void DisplayExportButtonClick();
    void EstablishedCheckBoxClick();
    void EstablishedAllButtonClick();
    void EstablishedNoneButtonClick();
    void EstablishedResetButtonClick();

    // The Add and Edit of the three lists; true when the list took the item.
    bool DetailedAddButtonClick();
    bool DetailedEditButtonClick(int32_t row);
    bool StandardAddButtonClick();
    bool StandardEditButtonClick(int32_t row);
    bool ExtensionAddButtonClick();
    bool ExtensionEditButtonClick(int32_t row);

    void FormOKButtonClick();
    // Before saving: when a kept display's edited EDID has problems that it had not when loaded,
    // asks once whether to save anyway; true to save.
    bool ConfirmNewProblems();
    // Escape, Cancel and the close box: the end without saving, once the user agrees to discard
    // the edits of any display.
    void FormCancelButtonClick();
    bool ConfirmDiscard();

    bool AddListItem(const ListGroupClass& group, ListClass& list) override;
    bool EditListItem(const ListGroupClass& group, ListClass& list, int32_t row) override;
    void ListChanged(const ListGroupClass& group, int32_t id, int32_t row) override;
    // The rows of the current display's list; none while it is marked for deletion.
    void FillRows(const ListGroupClass& group, const ListClass& list) override;
    ListClass& GetList(const ListGroupClass& group);
    DisplayRowsClass::Group GetRowsGroup(const ListGroupClass& group) const;

    ListClass& DetailedList();
    ListClass& StandardList();
    ListClass& ExtensionList();
    // The extension block dialog as an edit, with a template detailed resolution and a copy of the
    // properties of the current display.
    auto EditExtensionBlock() const;

    // A failure of a file: the message, the file and the reason.
    void ShowFileError(const char* text, const wchar_t* path, const char* reason, const char* caption) const;
    // A failure of loading: the message, then the end of the program with exit code 1.
    void EndWithError(const char* text);
    void ApplyHeadingFont();

    void FillSelector();
    // With Refreshing set: the display buttons, then the group, selecting the row in its list.
    void Refresh(RefreshGroup group, int32_t row);
    void RefreshDisplayButtons();
    void RefreshEstablished();
    void RefreshDetailed(int32_t row);
    void RefreshStandard(int32_t row);
    void RefreshExtension(int32_t row);
    void RefreshFileButtons();
    // The caption, rows and buttons of a list group; the list box is enabled only when usable.
    void RefreshListGroup(ListGroupClass& group, ListClass& list, bool usable, int32_t row);
    void RefreshCaption(const ListGroupClass& group);
    void RefreshButtons(ListGroupClass& group, const ListClass& list);

    DisplayListClass DisplayList;
    EditedDisplaysClass EditedDisplays;
    DisplayClass* CurrentDisplay = nullptr;
    // The problems of each display's EDID as loaded, in display order.
    std::vector<EDIDProblemListClass> LoadedProblems;
    ListGroupClass DetailedGroup;
    ListGroupClass StandardGroup;
    ListGroupClass ExtensionGroup;
    KeyboardCueRepaintClass KeyboardCues;
    HeadingFontClass HeadingFont;
    // The control of the event being handled.
    int32_t EventId = 0;
};
