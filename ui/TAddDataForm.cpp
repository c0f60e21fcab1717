#include "TAddDataForm.h"

#include <utility>

#include "ExtensionDialogIds.h"

using namespace ExtensionDialogIds::AddData;

namespace {

// Grid units: each radio button is a row of the group box, which the buttons' row follows.
constexpr int32_t RowHeight = 3;
constexpr int32_t FirstRowTop = 3;
constexpr int32_t FormWidth = 26;

int32_t GroupBoxHeight(int32_t typeCount) { return typeCount * RowHeight + 3; }
int32_t ButtonsTop(int32_t typeCount) { return GroupBoxHeight(typeCount) + 2; }

std::vector<ControlDescription> ControlsOf(const std::vector<AddDataType>& types) {
    const int32_t n = static_cast<int32_t>(types.size());
    std::vector<ControlDescription> controls = {
        {ControlKind::GroupBox, TypeGroupBox, " Type ", 1, 1, 24, GroupBoxHeight(n)}};
    for (int32_t type = 0; type < n; type++) {
        const uint32_t style = type == 0 ? WS_GROUP | WS_TABSTOP : 0;
        controls.push_back({ControlKind::RadioButton, FirstType + type, types[type].Caption, 2,
                            FirstRowTop + type * RowHeight, 22, RowHeight, 0, style});
    }
    controls.push_back({ControlKind::DefaultButton, IDOK, "OK", 4, ButtonsTop(n), 10, 3, 0, WS_GROUP});
    controls.push_back({ControlKind::Button, IDCANCEL, "Cancel", 15, ButtonsTop(n), 10, 3});
    return controls;
}

}  // namespace

AddDataDescription::AddDataDescription(std::vector<AddDataType> types)
    : Types(std::move(types)),
      Controls(ControlsOf(Types)),
      Form{"Add Data Block", FormWidth, ButtonsTop(static_cast<int32_t>(Types.size())) + 4, Controls} {}

TAddDataForm::TAddDataForm(std::vector<AddDataType> types, int32_t freeBytes)
    : AddDataDescription(std::move(types)), TCommonForm(Form), FreeBytes(freeBytes) {}

void TAddDataForm::FormShow() { Refresh(); }

bool TAddDataForm::HandleEvent(int32_t id, ControlEvent event) {
    const int32_t type = id - FirstType;
    if (event != ControlEvent::Click || type < 0 || type >= TypeCount()) return false;
    SelectedType = type;
    Refresh();
    return true;
}

bool TAddDataForm::IsEnabled(int32_t type) const { return FreeBytes >= Types[type].MinimumBytes; }

void TAddDataForm::Refresh() {
    RefreshScope scope(*this);
    for (int32_t type = 0; type < TypeCount(); type++) {
        Enable(FirstType + type, IsEnabled(type));
        SetChecked(FirstType + type, type == SelectedType);
    }
    Enable(IDOK, IsEnabled(SelectedType));
}
