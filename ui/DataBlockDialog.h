#pragma once

#include <windows.h>

#include <cstdint>

#include "model/CEADataListClass.h"
#include "model/ExtensionBlockClass.h"
#include "ui/framework/EditedCopy.h"

// The two ways the extension block dialog opens the dialog Form of a data block on its Item: for a
// new data block, added to the block's data blocks, or for the data block at index, set back; as
// EditedCopy hands them back (true when the dialog closed with OK and the block took the item).
namespace DataBlockDialog {

template <class Form, class Item>
bool Add(HWND owner, ExtensionBlockClass& block, Item& item) {
    return EditedCopy::Add(owner, &EditedCopy::Show<Form, Item>, block.GetCEADataList(), item);
}

template <class Form, class Item>
bool Edit(HWND owner, ExtensionBlockClass& block, int32_t index, Item& item) {
    return EditedCopy::Set(owner, &EditedCopy::Show<Form, Item>, block.GetCEADataList(), index, item);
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
