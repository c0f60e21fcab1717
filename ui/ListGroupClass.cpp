/*
 * Keeps the caption and buttons of a list box group in step with a list and its selected row.
 * RefreshButtons reads the selection back from the form and stores it in Selected, so rows have to
 * be filled and selected before it runs. Press and DoubleClick rely on that stored row and end by
 * refreshing the buttons again.
 */
#include "ListGroupClass.h"

#include "TCommonForm.h"

ListGroupClass::ListGroupClass(const ListGroupControls& controls, const char* caption)
    : Controls(controls), Caption(caption) {}

void ListGroupClass::RefreshSlotsCaption(TCommonForm& form, const ListClass& list) const {
    char text[256];
    list.GetSlotsCaption(Caption, text, sizeof(text));
    form.SetText(Controls.GroupBox, text);
}

void ListGroupClass::RefreshBytesCaption(TCommonForm& form, const ListClass& list) const {
    char text[256];
    list.GetBytesCaption(Caption, text, sizeof(text));
    form.SetText(Controls.GroupBox, text);
}

void ListGroupClass::RefreshPlainCaption(TCommonForm& form) const {
    form.SetText(Controls.GroupBox, Caption);
}

void ListGroupClass::RefreshButtons(TCommonForm& form, const ListClass& list) {
    Selected = form.GetSelectedRow(Controls.ListBox);
    // The order must match ids in EnableButtons. With row 2 selected, Up asks about exchanging 2
    // with 1, and Down 2 with 3.
    EnableButtons(form, {list.CanAdd(), list.CanEdit(Selected), list.CanDelete(Selected), list.CanDeleteAll(),
                         list.CanReset(), list.CanExchange(Selected, Selected - 1),
                         list.CanExchange(Selected, Selected + 1)});
}

// The empty braces set all seven flags to false.
void ListGroupClass::DisableButtons(TCommonForm& form) { EnableButtons(form, {}); }

void ListGroupClass::EnableButtons(TCommonForm& form, const bool (&enabled)[7]) const {
    const int32_t ids[] = {Controls.Add,   Controls.Edit, Controls.Delete, Controls.DeleteAll,
                           Controls.Reset, Controls.Up,   Controls.Down};
    for (int32_t i = 0; i < 7; i++) {
        // An id of 0 marks a button that the group does not have.
        if (ids[i] != 0) form.Enable(ids[i], enabled[i]);
    }
}

void ListGroupClass::Press(TCommonForm& form, const ListClass& list, int32_t row) {
    Pressed = row;
    // Pressing the selected row again clears the selection. This compares with the row stored by
    // the last refresh, so it must come before RefreshButtons overwrites Selected.
    if (row >= 0 && row == Selected) form.SelectRow(Controls.ListBox, -1);
    RefreshButtons(form, list);
}

bool ListGroupClass::DoubleClick(TCommonForm& form, const ListClass& list, int32_t row) {
    Pressed = row;
    if (row < 0) return false;
    // The first press of a double click may have cleared the selection, so the row is selected
    // again.
    form.SelectRow(Controls.ListBox, row);
    RefreshButtons(form, list);
    return list.CanEdit(row);
}

int32_t ListGroupClass::GetRowAfterDelete(const ListClass& list, int32_t row) {
    // The next item has moved up into the deleted row. With 3 items left, row 2 stays selected,
    // but row 3 gives -1, no selection.
    return row < list.GetCount() ? row : -1;
}
