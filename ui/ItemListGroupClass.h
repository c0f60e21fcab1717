#pragma once

#include <windows.h>

#include <cstdint>

#include "ListGroupClass.h"
#include "TCommonForm.h"
#include "model/ListClass.h"

// A list group whose items are edited in the dialog Form on an Item: fills the list box with one
// row per item (or the placeholder row), follows the selection, and runs Add (a new default Item),
// Edit, Delete, Delete all, Reset, Up and Down on the list.
template <class Item, class Form>
class ItemListGroupClass : public ListGroupClass {
public:
    // The text of an item's row, whether it is drawn normal rather than grey, and bold.
    using RowOf = void (*)(const Item& item, char* text, int32_t size, bool& normal, bool& bold);
    // What Handle gives when the list did not change.
    static constexpr int32_t Unchanged = -2;

    ItemListGroupClass(const ListGroupControls& controls, const char* caption, const char* placeholder,
                       RowOf rowOf)
        : ListGroupClass(controls, caption), Placeholder(placeholder), Row(rowOf) {}

    // Caption, rows, selection and buttons; a list without room is disabled, without selection.
    void Refresh(TCommonForm& form, const ListClass& list, int32_t row) {
        const int32_t box = GetControls().ListBox;
        RefreshSlotsCaption(form, list);
        form.ClearRows(box);
        Item item;
        for (int32_t i = 0; list.Get(i, item); i++) {
            char text[256] = "";
            bool normal = true;
            bool bold = false;
            Row(item, text, sizeof(text), normal, bold);
            form.AddRow(box, text, normal, bold);
        }
        if (list.GetCount() == 0) form.AddRow(box, Placeholder, false);
        const bool room = list.GetMaxCount() >= 1;
        form.Enable(box, room);
        form.SelectRow(box, room ? row : -1);
        RefreshButtons(form, list);
    }

    // An event of the group's controls, with the row under the mouse for list box presses; false
    // when it is not the group's. row receives the row to refresh with, or Unchanged.
    bool Handle(TCommonForm& form, ListClass& list, int32_t id, ControlEvent event, int32_t eventRow,
                int32_t& row) {
        const ListGroupControls& c = GetControls();
        const int32_t selected = form.GetSelectedRow(c.ListBox);
        row = Unchanged;
        if (id == c.ListBox) {
            if (event == ControlEvent::Click) Press(form, list, eventRow);
            if (event == ControlEvent::Select) RefreshButtons(form, list);
            if (event == ControlEvent::DoubleClick && DoubleClick(form, list, eventRow))
                row = EditItem(form, list, eventRow);
            return event != ControlEvent::DrawItem;
        }
        if (event != ControlEvent::Click) return false;
        if (id == c.Add) {
            Item item;
            Form dialog(item);
            if (dialog.ShowModal(form.GetHandle()) == IDOK && list.Add(item)) row = GetRowAfterAdd(list);
        } else if (id == c.Edit) {
            row = EditItem(form, list, selected);
        } else if (id == c.Delete) {
            if (list.Delete(selected)) row = GetRowAfterDelete(list, selected);
        } else if (id == c.DeleteAll) {
            if (list.DeleteAll()) row = -1;
        } else if (id == c.Reset) {
            if (list.Reset()) row = -1;
        } else if (id == c.Up) {
            if (list.Exchange(selected, selected - 1)) row = selected - 1;
        } else if (id == c.Down) {
            if (list.Exchange(selected, selected + 1)) row = selected + 1;
        } else {
            return false;
        }
        return true;
    }

private:
    int32_t EditItem(TCommonForm& form, ListClass& list, int32_t index) {
        Item item;
        if (!list.Get(index, item)) return Unchanged;
        Form dialog(item);
        return dialog.ShowModal(form.GetHandle()) == IDOK && list.Set(index, item) ? index : Unchanged;
    }

    const char* Placeholder;
    RowOf Row;
};
