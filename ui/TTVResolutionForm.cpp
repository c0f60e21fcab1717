/*
 * Adds a native flag to the resolution dialog of its base class. A click on the Native box is
 * handled here and other events go to the base, whose refresh runs first in the override.
 */
#include "TTVResolutionForm.h"

#include "DataBlockDialogIds.h"

using namespace VICResolutionIds;

// The format and code rows occupy the same place in the group box, so moving one means moving the
// other.
const ControlDescription TTVResolutionForm::Controls[] = {
    {ControlKind::GroupBox, ResolutionGroupBox, " Resolution ", 1, 1, 30, 13},
    {ControlKind::DropDownList, ModeComboBox, "", 3, 3, 26, 3, 14},
    {ControlKind::Label, FormatLabel, "Format:", 3, 7, 0, 2},
    {ControlKind::DropDownList, FormatComboBox, "", 10, 6, 19, 3, 6},
    {ControlKind::Label, CodeLabel, "Code:", 3, 7, 0, 2},
    {ControlKind::Edit, Code, "", 10, 6, 5, 3, 3},
    {ControlKind::Label, CodeRangeLabel, "(0-255)", 16, 7, 0, 2},
    {ControlKind::CheckBox, Native, "Native format", 3, 10, 0, 2},
    {ControlKind::DefaultButton, IDOK, "OK", 11, 15, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 21, 15, 9, 3},
};

const FormDescription TTVResolutionForm::Form = {"TV Resolution", 32, 19, Controls};

TTVResolutionForm::TTVResolutionForm(TVResolutionClass& resolution)
    : TVICResolutionForm(Form, resolution), Resolution(resolution) {}

bool TTVResolutionForm::HandleEvent(int32_t id, ControlEvent event) {
    if (id != Native || event != ControlEvent::Click) return TVICResolutionForm::HandleEvent(id, event);
    Resolution.SetNative(IsChecked(Native));
    Refresh(Native);
    return true;
}

void TTVResolutionForm::Refresh(int32_t source) {
    TVICResolutionForm::Refresh(source);
    // After a click on the box itself its state already matches what the user chose, so it is not
    // written again. Other sources can change whether native is allowed.
    if (source == Native) return;
    RefreshScope scope(*this);
    Enable(Native, Resolution.IsNativeAllowed());
    SetChecked(Native, Resolution.GetNative());
}
