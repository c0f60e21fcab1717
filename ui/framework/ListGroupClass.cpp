#include "ListGroupClass.h"

#include "TCommonForm.h"

ListGroupClass::ListGroupClass(const ListGroupControls& controls, const char* caption, ListGroupHooks& hooks)
    : Controls(controls), Caption(caption), Hooks(hooks) {}

bool ListGroupClass::Handle(TCommonForm& form, ListClass& list, int32_t id, ControlEvent event,
                            int32_t eventRow) {
    // Absent controls are stored as 0, so an id of 0 would otherwise match one of them.
    if (id == 0) return false;
    if (id == Controls.ListBox) return ListBoxEvent(form, list, event, eventRow);
    return event == ControlEvent::Click && ButtonClick(form, list, id);
}

bool ListGroupClass::ListBoxEvent(TCommonForm& form, ListClass& list, ControlEvent event, int32_t eventRow) {
    switch (event) {
        case ControlEvent::Click:
            Press(form, list, eventRow);
            return true;
        case ControlEvent::Select:
            RefreshButtons(form, list);
            return true;
        case ControlEvent::DoubleClick:
        case ControlEvent::EditKey:
            if (DoubleClick(form, list, eventRow) && Hooks.EditListItem(*this, list, eventRow))
                Hooks.ListChanged(*this, Controls.Edit, eventRow);
            return true;
        case ControlEvent::DeleteKey:
            if (form.IsEnabled(Controls.Delete)) ButtonClick(form, list, Controls.Delete);
            return true;
        default:
            return false;
    }
}

bool ListGroupClass::ButtonClick(TCommonForm& form, ListClass& list, int32_t id) {
    // Read before the change, because the list box still matches the list here.
    const int32_t selected = form.GetSelectedRow(Controls.ListBox);
    if (id == Controls.Add) {
        if (Hooks.AddListItem(*this, list)) Hooks.ListChanged(*this, id, GetRowAfterAdd(list));
    } else if (id == Controls.Edit) {
        if (Hooks.EditListItem(*this, list, selected)) Hooks.ListChanged(*this, id, selected);
    } else if (id == Controls.Delete) {
        list.Delete(selected);
        Hooks.ListChanged(*this, id, GetRowAfterDelete(list, selected));
    } else if (id == Controls.DeleteAll) {
        list.DeleteAll();
        Hooks.ListChanged(*this, id, -1);
    } else if (id == Controls.Reset) {
        list.Reset();
        Hooks.ListChanged(*this, id, -1);
    } else if (id == Controls.Up || id == Controls.Down) {
        const int32_t step = id == Controls.Up ? -1 : 1;
        list.Exchange(selected, selected + step);
        // The selection follows the moved item: Up on row 3 exchanges rows 3 and 2 and selects row
        // 2.
        Hooks.ListChanged(*this, id, selected + step);
    } else {
        return false;
    }
    return true;
}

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

void ListGroupClass::RefreshRows(TCommonForm& form, const ListClass& list, bool usable, int32_t row) {
    form.ClearRows(Controls.ListBox);
    // The rows must be in the box before SelectRow, and the selection must be set before
    // RefreshButtons reads it back.
    Hooks.FillRows(*this, list);
    form.Enable(Controls.ListBox, usable);
    form.SelectRow(Controls.ListBox, usable ? row : -1);
    RefreshButtons(form, list);
}

void ListGroupClass::RefreshButtons(TCommonForm& form, const ListClass& list) {
    Selected = form.GetSelectedRow(Controls.ListBox);
    // The order must match the ids in EnableButtons. Edit and Reset ask the hooks, which may
    // narrow the list's own tests.
    EnableButtons(form, {list.CanAdd(), Hooks.CanEditListItem(*this, list, Selected),
                         list.CanDelete(Selected), list.CanDeleteAll(), Hooks.CanResetList(*this, list),
                         list.CanExchange(Selected, Selected - 1), list.CanExchange(Selected, Selected + 1)});
}

void ListGroupClass::DisableButtons(TCommonForm& form) { EnableButtons(form, {}); }

void ListGroupClass::EnableButtons(TCommonForm& form, const bool (&enabled)[7]) const {
    const int32_t ids[] = {Controls.Add,   Controls.Edit, Controls.Delete, Controls.DeleteAll,
                           Controls.Reset, Controls.Up,   Controls.Down};
    for (int32_t i = 0; i < 7; i++) {
        if (ids[i] != 0) form.Enable(ids[i], enabled[i]);
    }
}

void ListGroupClass::Press(TCommonForm& form, const ListClass& list, int32_t row) {
    Pressed = row;
    // The list box has already moved its selection to the pressed row, so the comparison uses the
    // remembered one: with row 2 remembered, a press on 2 clears it and a press on 3 leaves 3
    // selected.
    if (row >= 0 && row == Selected) form.SelectRow(Controls.ListBox, -1);
    RefreshButtons(form, list);
}

bool ListGroupClass::DoubleClick(TCommonForm& form, const ListClass& list, int32_t row) {
    Pressed = row;
    if (row < 0) return false;
    form.SelectRow(Controls.ListBox, row);
    RefreshButtons(form, list);
    return Hooks.CanEditListItem(*this, list, row);
}

int32_t ListGroupClass::GetRowAfterDelete(const ListClass& list, int32_t row) {
    // The count is the one after the deletion: of three items, deleting row 1 keeps 1, while
    // deleting row 2 leaves a count of 2 and gives -1.
    return row < list.GetCount() ? row : -1;
}
