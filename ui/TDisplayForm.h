#pragma once

#include <cstdint>

#include "EventHandler.h"
#include "HeadingFontClass.h"
#include "KeyboardCueRepaintClass.h"
#include "ListGroupClass.h"
#include "TCommonForm.h"
#include "displays/DisplayListClass.h"

class DiagnosticLogClass;
class LibraryLoaderClass;
class RegistryClass;

// The program's main window: one display at a time, chosen in a selector, with its established
// resolutions as check boxes and its detailed resolutions, standard resolutions and extension
// blocks as lists. Every control calls one operation of the current display or its lists and then
// redraws from the model; OK saves every display, Cancel ends without saving.
class TDisplayForm : public TCommonForm {
public:
    TDisplayForm(RegistryClass& registry, LibraryLoaderClass& libraries, const DiagnosticLogClass& log);

private:
    // What a refresh redraws besides the display buttons.
    enum class RefreshGroup { DisplayButtons, Established, Detailed, Standard, Extension, Everything };

    // One of the three lists: its group of controls, the list of the current display, the refresh
    // after a change and the handler that edits its selected row.
    struct ListBinding {
        ListGroupClass TDisplayForm::*Group;
        ListClass& (TDisplayForm::*List)();
        RefreshGroup Refreshed;
        void (TDisplayForm::*Edit)();
    };

    static const ControlDescription Controls[];
    static const FormDescription Form;
    static const EventHandler<TDisplayForm> Events[];
    static const ListBinding Detailed;
    static const ListBinding Standard;
    static const ListBinding Extension;

    void FormCreate() override;
    void FormShow() override;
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

    void DetailedListBoxClick() { PressRow(Detailed); }
    void DetailedListBoxSelect() { RefreshSelectedButtons(Detailed); }
    void DetailedListBoxDoubleClick() { EditDoubleClickedRow(Detailed); }
    void DetailedAddButtonClick();
    void DetailedEditButtonClick();
    void DetailedDeleteButtonClick() { DeleteSelected(Detailed); }
    void DetailedDeleteAllButtonClick() { DeleteAll(Detailed); }
    void DetailedResetButtonClick() { Reset(Detailed); }
    void DetailedUpButtonClick() { MoveSelected(Detailed, -1); }
    void DetailedDownButtonClick() { MoveSelected(Detailed, 1); }

    void StandardListBoxClick() { PressRow(Standard); }
    void StandardListBoxSelect() { RefreshSelectedButtons(Standard); }
    void StandardListBoxDoubleClick() { EditDoubleClickedRow(Standard); }
    void StandardAddButtonClick();
    void StandardEditButtonClick();
    void StandardDeleteButtonClick() { DeleteSelected(Standard); }
    void StandardDeleteAllButtonClick() { DeleteAll(Standard); }
    void StandardResetButtonClick() { Reset(Standard); }
    void StandardUpButtonClick() { MoveSelected(Standard, -1); }
    void StandardDownButtonClick() { MoveSelected(Standard, 1); }

    void ExtensionListBoxClick() { PressRow(Extension); }
    void ExtensionListBoxSelect() { RefreshSelectedButtons(Extension); }
    void ExtensionListBoxDoubleClick() { EditDoubleClickedRow(Extension); }
    void ExtensionAddButtonClick();
    void ExtensionEditButtonClick();
    void ExtensionDeleteButtonClick() { DeleteSelected(Extension); }
    void ExtensionDeleteAllButtonClick() { DeleteAll(Extension); }
    void ExtensionResetButtonClick() { Reset(Extension); }
    void ExtensionUpButtonClick() { MoveSelected(Extension, -1); }
    void ExtensionDownButtonClick() { MoveSelected(Extension, 1); }

    void FormOKButtonClick();
    void FormCancelButtonClick();

    // The list actions that the three lists share.
    void PressRow(const ListBinding& binding);
    void RefreshSelectedButtons(const ListBinding& binding);
    void EditDoubleClickedRow(const ListBinding& binding);
    void DeleteSelected(const ListBinding& binding);
    void DeleteAll(const ListBinding& binding);
    void Reset(const ListBinding& binding);
    void MoveSelected(const ListBinding& binding, int32_t step);
    int32_t GetSelected(const ListBinding& binding) const;

    ListClass& DetailedList();
    ListClass& StandardList();
    ListClass& ExtensionList();
    // Opens the extension block dialog on the block with a template detailed resolution and a copy
    // of the properties of the current display.
    bool EditExtensionBlock(ExtensionBlockClass& block);

    // A failure of loading: the message, then the end of the program with exit code 1.
    void EndWithError(const char* text);
    void ApplyHeadingFont();
    void SetStandardColumnWidth();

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
    void RefreshListGroup(ListGroupClass& group, ListClass& list, bool usable,
                          void (TDisplayForm::*addRows)(), int32_t row);
    void RefreshCaption(const ListGroupClass& group, const ListClass& list);
    void RefreshButtons(ListGroupClass& group, const ListClass& list);
    void AddDetailedRows();
    void AddDetailedRow(const char* text);
    void AddStandardRows();
    void AddExtensionRows();

    DisplayListClass DisplayList;
    DisplayClass* CurrentDisplay = nullptr;
    ListGroupClass DetailedGroup;
    ListGroupClass StandardGroup;
    ListGroupClass ExtensionGroup;
    KeyboardCueRepaintClass KeyboardCues;
    HeadingFontClass HeadingFont;
    // The control of the event being handled.
    int32_t EventId = 0;
};
