/*
 * Supplies the layout and minimum sizes for the two DisplayID data block types, with the choosing
 * left to TAddDataForm. Radio buttons, MinimumBytes and the Type enumeration share one order.
 */
#include "TAddDIDDataForm.h"

#include "ExtensionDialogIds.h"

using namespace ExtensionDialogIds::AddData;

const ControlDescription TAddDIDDataForm::Controls[] = {
    {ControlKind::GroupBox, TypeGroupBox, " Type ", 1, 1, 24, 9},
    {ControlKind::RadioButton, FirstType + 0, "Detailed resolutions", 2, 3, 22, 3, 0, WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, FirstType + 1, "Tiled display topology", 2, 6, 22, 3},
    {ControlKind::DefaultButton, IDOK, "OK", 4, 11, 10, 3, 0, WS_GROUP},
    {ControlKind::Button, IDCANCEL, "Cancel", 15, 11, 10, 3},
};

const FormDescription TAddDIDDataForm::Form = {"Add Data Block", 26, 15, Controls};

// With 10 free bytes only detailed resolutions can be chosen.
const int32_t TAddDIDDataForm::MinimumBytes[] = {3, 25};

TAddDIDDataForm::TAddDIDDataForm(int32_t freeBytes) : TAddDataForm(Form, MinimumBytes, freeBytes) {}
