/*
 * Lets the user pick one data block type and blocks those that do not fit in the free bytes. A
 * click stores the type, and Refresh then sets every radio button and OK from that stored state.
 */
#include "TAddDataForm.h"

#include "ExtensionDialogIds.h"

using ExtensionDialogIds::AddData::FirstType;

TAddDataForm::TAddDataForm(const FormDescription& description, std::span<const int32_t> minimumBytes,
                           int32_t freeBytes)
    : TCommonForm(description), MinimumBytes(minimumBytes), FreeBytes(freeBytes) {}

void TAddDataForm::FormShow() { Refresh(); }

bool TAddDataForm::HandleEvent(int32_t id, ControlEvent event) {
    // The id FirstType + 2 gives type 2, and ids outside the table are left unhandled.
    const int32_t type = id - FirstType;
    if (event != ControlEvent::Click || type < 0 || type >= static_cast<int32_t>(MinimumBytes.size()))
        return false;
    SelectedType = type;
    Refresh();
    return true;
}

bool TAddDataForm::IsEnabled(int32_t type) const { return FreeBytes >= MinimumBytes[type]; }

void TAddDataForm::Refresh() {
    RefreshScope scope(*this);
    for (int32_t type = 0; type < static_cast<int32_t>(MinimumBytes.size()); type++) {
        Enable(FirstType + type, IsEnabled(type));
        SetChecked(FirstType + type, type == SelectedType);
    }
    // Type 0 is selected at the start even when it does not fit, so OK needs its own check.
    Enable(IDOK, IsEnabled(SelectedType));
}
