#pragma once

#include <cstdint>
#include <span>

#include "ui/framework/TCommonForm.h"

// The dialog that asks which kind of data block to add: one radio button per type, each enabled
// while the block's free bytes reach the type's minimum; OK is enabled while the selected type is.
// The selected type starts at 0.
class TAddDataForm : public TCommonForm {
public:
    TAddDataForm(const FormDescription& description, std::span<const int32_t> minimumBytes,
                 int32_t freeBytes);

    int32_t GetSelectedType() const { return SelectedType; }

protected:
    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;

private:
    bool IsEnabled(int32_t type) const;
    void Refresh();

    std::span<const int32_t> MinimumBytes;
    int32_t FreeBytes;
    int32_t SelectedType = 0;
};
