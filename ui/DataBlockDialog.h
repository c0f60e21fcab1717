#pragma once

#include <windows.h>

#include <cstdint>

#include "model/CEADataListClass.h"
#include "model/ExtensionBlockClass.h"

// The two ways the extension block dialog opens the dialog Form of a data block on its Item: for a
// new data block, added to the block's data blocks on OK, or for the data block at index, read
// from the block and set back on OK. All are true when the block took the item.
namespace DataBlockDialog {

template <class Form, class Item>
bool Add(HWND owner, ExtensionBlockClass& block, Item& item) {
    Form form(item);
    return form.ShowModal(owner) == IDOK && block.GetCEADataList().Add(item);
}

template <class Form, class Item>
bool Edit(HWND owner, ExtensionBlockClass& block, int32_t index, Item& item) {
    CEADataListClass& list = block.GetCEADataList();
    if (!list.Get(index, item)) return false;
    Form form(item);
    return form.ShowModal(owner) == IDOK && list.Set(index, item);
}

// The payload bytes a new data block may take: the block's free bytes less its header byte.
inline int32_t NewPayloadBudget(const ExtensionBlockClass& block) { return block.GetFreeBytes() - 1; }

// Add of a new default Item.
template <class Form, class Item>
bool AddNew(HWND owner, ExtensionBlockClass& block) {
    Item item;
    return Add<Form>(owner, block, item);
}

// Add of a new empty List whose byte budget is what the block leaves.
template <class Form, class List>
bool AddNewList(HWND owner, ExtensionBlockClass& block) {
    List list;
    list.SetMaxBytes(NewPayloadBudget(block));
    return Add<Form>(owner, block, list);
}

// Edit of the data block at index read into a default Item.
template <class Form, class Item>
bool EditAt(HWND owner, ExtensionBlockClass& block, int32_t index) {
    Item item;
    return Edit<Form>(owner, block, index, item);
}

}  // namespace DataBlockDialog
