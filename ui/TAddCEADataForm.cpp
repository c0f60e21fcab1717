/*
 * Supplies the layout and the minimum sizes for choosing a CEA-861 data block type, while
 * TAddDataForm handles the clicks and enabling. A type's number is both its offset from FirstType
 * and its index in MinimumBytes, so the two tables must keep the same order.
 */
#include "TAddCEADataForm.h"

#include "ExtensionDialogIds.h"

using namespace ExtensionDialogIds::AddData;

const ControlDescription TAddCEADataForm::Controls[] = {
    {ControlKind::GroupBox, TypeGroupBox, " Type ", 1, 1, 24, 30},
    {ControlKind::RadioButton, FirstType + 0, "TV resolutions", 2, 3, 22, 3, 0, WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, FirstType + 1, "Audio formats", 2, 6, 22, 3},
    {ControlKind::RadioButton, FirstType + 2, "Speaker setup", 2, 9, 22, 3},
    {ControlKind::RadioButton, FirstType + 3, "HDMI support", 2, 12, 22, 3},
    {ControlKind::RadioButton, FirstType + 4, "HDMI 2.0 support", 2, 15, 22, 3},
    {ControlKind::RadioButton, FirstType + 5, "FreeSync range", 2, 18, 22, 3},
    {ControlKind::RadioButton, FirstType + 6, "Colorimetry", 2, 21, 22, 3},
    {ControlKind::RadioButton, FirstType + 7, "Video capability", 2, 24, 22, 3},
    {ControlKind::RadioButton, FirstType + 8, "HDR static metadata", 2, 27, 22, 3},
    {ControlKind::DefaultButton, IDOK, "OK", 4, 32, 10, 3, 0, WS_GROUP},
    {ControlKind::Button, IDCANCEL, "Cancel", 15, 32, 10, 3},
};

const FormDescription TAddCEADataForm::Form = {"Add Data Block", 26, 36, Controls};

// With 5 free bytes, HDMI support (6), HDMI 2.0 support (8) and FreeSync range (9) are disabled,
// and the other six types can be chosen.
const int32_t TAddCEADataForm::MinimumBytes[] = {1, 1, 4, 6, 8, 9, 4, 3, 4};

TAddCEADataForm::TAddCEADataForm(int32_t freeBytes) : TAddDataForm(Form, MinimumBytes, freeBytes) {}
