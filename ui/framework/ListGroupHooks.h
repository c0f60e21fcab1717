#pragma once

#include <cstdint>

#include "model/ListClass.h"

class ListGroupClass;

// What the owner of a list group does for it: the dialogs of its items, the redraw after a change
// and the tests that may narrow the list's own Can tests. Each call names the group it is for.
class ListGroupHooks {
public:
    // A new item edited in its dialog and added; true when the list took it.
    virtual bool AddListItem(const ListGroupClass& group, ListClass& list) = 0;
    // The item at row edited in its dialog and set back; true when the list took it.
    virtual bool EditListItem(const ListGroupClass& group, ListClass& list, int32_t row) = 0;
    // After the button id changed the list: the redraw that selects row.
    virtual void ListChanged(const ListGroupClass& group, int32_t id, int32_t row) = 0;
    // The rows of the group's list box, added to the cleared box.
    virtual void FillRows(const ListGroupClass& group, const ListClass& list) = 0;
    // Whether the row opens a dialog and whether Reset is enabled.
    virtual bool CanEditListItem(const ListGroupClass&, const ListClass& list, int32_t row) {
        return list.CanEdit(row);
    }
    virtual bool CanResetList(const ListGroupClass&, const ListClass& list) { return list.CanReset(); }

protected:
    ~ListGroupHooks() = default;
};
