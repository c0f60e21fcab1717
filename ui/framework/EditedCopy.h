#pragma once

#include <windows.h>

#include <cstdint>

#include "model/ListClass.h"

// Every dialog edits a copy of an item and hands it back to its list only on OK. An edit is a
// callable edit(owner, item) that shows a dialog modally over owner on item, lets it change item in
// place and is true when the dialog closed with OK. Add and Set are true when the dialog closed with
// OK and the list took the copy; on false the list is as it was.
namespace EditedCopy {

// The dialog Form on item (and any further arguments of its constructor); true on OK.
template <class Form, class Item, class... Extra>
bool Show(HWND owner, Item& item, Extra&... extra) {
    Form form(item, extra...);
    return form.ShowModal(owner) == IDOK;
}

// The caller's new item edited and added to the list.
template <class Item, class Edit>
bool Add(HWND owner, Edit&& edit, ListClass& list, Item& item) {
    return edit(owner, item) && list.Add(item);
}

// The item at row read into the caller's copy, edited and set back.
template <class Item, class Edit>
bool Set(HWND owner, Edit&& edit, ListClass& list, int32_t row, Item& item) {
    return list.Get(row, item) && edit(owner, item) && list.Set(row, item);
}

}  // namespace EditedCopy
