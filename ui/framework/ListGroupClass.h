#pragma once

#include <cstdint>

#include "ControlEvent.h"
#include "ListGroupControls.h"
#include "ListGroupHooks.h"
#include "model/ListClass.h"

class TCommonForm;

// A list box with Add, Edit, Delete, Delete all, Reset, Up and Down buttons framed by a group box:
// the buttons follow the list's Can tests for the selected row, the group box shows the list's
// slot or byte caption, a press on the selected row clears the selection, a double click edits its
// row. Add and Edit open the owner's dialogs through its hooks; after every change the hooks redraw.
class ListGroupClass {
public:
    ListGroupClass(const ListGroupControls& controls, const char* caption, ListGroupHooks& hooks);

    // An event of the group's controls, with the row under the mouse for list box presses; false
    // when it is not the group's, or is a list box row to draw.
    bool Handle(TCommonForm& form, ListClass& list, int32_t id, ControlEvent event, int32_t eventRow);

    const ListGroupControls& GetControls() const { return Controls; }
    // The row that was selected when the buttons were last refreshed, and the row under the last press.
    int32_t GetSelected() const { return Selected; }
    int32_t GetPressed() const { return Pressed; }

    // The caption with the list's free slots, or its free bytes.
    void RefreshSlotsCaption(TCommonForm& form, const ListClass& list) const;
    void RefreshBytesCaption(TCommonForm& form, const ListClass& list) const;
    void RefreshPlainCaption(TCommonForm& form) const;
    // The list box filled again by the hooks and row selected in it, then the buttons; a list box that
    // is not usable is disabled, without selection.
    void RefreshRows(TCommonForm& form, const ListClass& list, bool usable, int32_t row);
    // Enables each button by its Can test for the list box's selected row, which is remembered.
    void RefreshButtons(TCommonForm& form, const ListClass& list);
    void DisableButtons(TCommonForm& form);
    // A mouse press on a row (-1 for none): pressing the selected row again clears the selection.
    // The buttons are refreshed.
    void Press(TCommonForm& form, const ListClass& list, int32_t row);
    // A double click on the row: selects it; true when the row opens a dialog.
    bool DoubleClick(TCommonForm& form, const ListClass& list, int32_t row);

    // The row to select after deleting the selected row: the same index, or none past the end.
    static int32_t GetRowAfterDelete(const ListClass& list, int32_t row);
    // The row to select after adding: the new last item.
    static int32_t GetRowAfterAdd(const ListClass& list) { return list.GetCount() - 1; }

private:
    bool ListBoxEvent(TCommonForm& form, ListClass& list, ControlEvent event, int32_t eventRow);
    // A button's change of the list; false when id is none of its buttons.
    bool ButtonClick(TCommonForm& form, ListClass& list, int32_t id);
    // Enables the buttons in the order Add, Edit, Delete, Delete all, Reset, Up, Down.
    void EnableButtons(TCommonForm& form, const bool (&enabled)[7]) const;

    ListGroupControls Controls;
    const char* Caption;
    ListGroupHooks& Hooks;
    int32_t Selected = -1;
    int32_t Pressed = -1;
};
