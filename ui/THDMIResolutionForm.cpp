/*
 * Supplies the controls, title and size for choosing one HDMI video code, and passes the
 * resolution to the base form, as this class adds no event handling of its own.
 */
#include "THDMIResolutionForm.h"

#include "DataBlockDialogIds.h"

using namespace VICResolutionIds;

// The Format and Code rows start in the same cells, so the two can share the place only if one is
// hidden.
const ControlDescription THDMIResolutionForm::Controls[] = {
    {ControlKind::GroupBox, ResolutionGroupBox, " Resolution ", 1, 1, 30, 10},
    {ControlKind::DropDownList, ModeComboBox, "", 3, 3, 26, 3, 4},
    {ControlKind::Label, FormatLabel, "Format:", 3, 7, 0, 2},
    {ControlKind::DropDownList, FormatComboBox, "", 10, 6, 19, 3, 6},
    {ControlKind::Label, CodeLabel, "Code:", 3, 7, 0, 2},
    {ControlKind::Edit, Code, "", 10, 6, 5, 3, 3},
    {ControlKind::Label, CodeRangeLabel, "(0-255)", 16, 7, 0, 2},
    {ControlKind::DefaultButton, IDOK, "OK", 11, 12, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 21, 12, 9, 3},
};

const FormDescription THDMIResolutionForm::Form = {"HDMI Resolution", 32, 16, Controls};

THDMIResolutionForm::THDMIResolutionForm(HDMIResolutionClass& resolution)
    : TVICResolutionForm(Form, resolution) {}
