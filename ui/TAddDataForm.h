#pragma once

#include <cstdint>
#include <vector>

#include "ui/framework/TCommonForm.h"

// One type of the add-data-block dialog: the caption of its radio button and the fewest free bytes
// it needs.
struct AddDataType {
    const char* Caption;
    int32_t MinimumBytes;
};

// The dialog's description made from its types, built before the form that shows it: the " Type "
// group box with one radio button per type, one under the other, then OK and Cancel.
struct AddDataDescription {
    explicit AddDataDescription(std::vector<AddDataType> types);

    std::vector<AddDataType> Types;
    std::vector<ControlDescription> Controls;
    FormDescription Form;
};

// The dialog that asks which kind of data block to add: one radio button per type, each enabled
// while the block's free bytes reach the type's minimum; OK is enabled while the selected type is.
// The selected type starts at 0.
class TAddDataForm : private AddDataDescription, public TCommonForm {
public:
    TAddDataForm(std::vector<AddDataType> types, int32_t freeBytes);

    int32_t GetSelectedType() const { return SelectedType; }

protected:
    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;

private:
    int32_t TypeCount() const { return static_cast<int32_t>(Types.size()); }
    bool IsEnabled(int32_t type) const;
    void Refresh();

    int32_t FreeBytes;
    int32_t SelectedType = 0;
};
