#pragma once

#include <cstdint>
#include <span>

#include "TCommonForm.h"

// One check box of a row: its control and the flag it stands for.
struct CheckBoxTag {
    int32_t Id;
    int32_t Tag;
};

// A row of check boxes bound to the indexed flags of an item: each box shows and sets the flag
// named by its tag through one getter and one setter of the item.
template <class Item>
class CheckBoxRowClass {
public:
    using Getter = bool (Item::*)(int32_t) const;
    using Setter = bool (Item::*)(int32_t, bool);

    constexpr CheckBoxRowClass(std::span<const CheckBoxTag> boxes, Getter get, Setter set)
        : Boxes(boxes), Get(get), Set(set) {}

    void Show(TCommonForm& form, const Item& item) const {
        for (const CheckBoxTag& box : Boxes) form.SetChecked(box.Id, (item.*Get)(box.Tag));
    }
    void Enable(TCommonForm& form, bool enabled) const {
        for (const CheckBoxTag& box : Boxes) form.Enable(box.Id, enabled);
    }
    // Sets the flag of a clicked box from its check mark; false when id is not a box of the row.
    bool Click(const TCommonForm& form, Item& item, int32_t id) const {
        for (const CheckBoxTag& box : Boxes) {
            if (box.Id != id) continue;
            (item.*Set)(box.Tag, form.IsChecked(id));
            return true;
        }
        return false;
    }

private:
    std::span<const CheckBoxTag> Boxes;
    Getter Get;
    Setter Set;
};
