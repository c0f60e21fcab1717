#pragma once

#include <windows.h>

#include <cstdint>

#include "EditedCopy.h"
#include "ListGroupClass.h"
#include "TCommonForm.h"
#include "model/ListClass.h"

// A list group whose items are edited in the dialog Form on an Item: fills the list box with one
// row per item (or the placeholder row), and adds a new default Item or edits one in Form.
template <class Item, class Form>
class ItemListGroupClass : private ListGroupHooks, public ListGroupClass {
public:
    // The text of an item's row, whether it is drawn normal rather than grey, and bold.
    using RowOf = void (*)(const Item& item, char* text, int32_t size, bool& normal, bool& bold);
    // What Handle gives when the list did not change.
    static constexpr int32_t Unchanged = -2;

    ItemListGroupClass(const ListGroupControls& controls, const char* caption, const char* placeholder,
                       RowOf rowOf)
        : ListGroupClass(controls, caption, *this), Placeholder(placeholder), Row(rowOf) {}

    // Caption, rows, selection and buttons; a list without room is disabled, without selection.
    void Refresh(TCommonForm& form, const ListClass& list, int32_t row) {
        Owner = &form;
        RefreshSlotsCaption(form, list);
        RefreshRows(form, list, list.GetMaxCount() >= 1, row);
    }

    // An event of the group's controls, with the row under the mouse for list box presses; false
    // when it is not the group's. row receives the row to refresh with, or Unchanged.
    bool Handle(TCommonForm& form, ListClass& list, int32_t id, ControlEvent event, int32_t eventRow,
                int32_t& row) {
        Owner = &form;
        Changed = Unchanged;
        const bool handled = ListGroupClass::Handle(form, list, id, event, eventRow);
        row = Changed;
        return handled;
    }

private:
    bool AddListItem(const ListGroupClass&, ListClass& list) override {
        Item item;
        return EditedCopy::Add(Owner->GetHandle(), &EditedCopy::Show<Form, Item>, list, item);
    }

    bool EditListItem(const ListGroupClass&, ListClass& list, int32_t row) override {
        Item item;
        return EditedCopy::Set(Owner->GetHandle(), &EditedCopy::Show<Form, Item>, list, row, item);
    }

    void ListChanged(const ListGroupClass&, int32_t, int32_t row) override { Changed = row; }

    void FillRows(const ListGroupClass&, const ListClass& list) override {
        const int32_t box = GetControls().ListBox;
        Item item;
        for (int32_t i = 0; list.Get(i, item); i++) {
            char text[256] = "";
            bool normal = true;
            bool bold = false;
            Row(item, text, sizeof(text), normal, bold);
            Owner->AddRow(box, text, normal, bold);
        }
        if (list.GetCount() == 0) Owner->AddRow(box, Placeholder, false);
    }

    const char* Placeholder;
    RowOf Row;
    // The form of the event or refresh being handled, and the row to refresh with after an event.
    TCommonForm* Owner = nullptr;
    int32_t Changed = Unchanged;
};
