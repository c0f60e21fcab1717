/*
 * Edits the colorimetry and metadata flags of one ColorimetryClass object through two sets of
 * check boxes. A click goes to the set that owns the check box, which changes the object, and
 * Refresh then shows both sets from the object again. The object is the only state, so the check
 * boxes cannot drift from it.
 */
#include "TColorimetryForm.h"

#include "DataBlockDialogIds.h"
#include "ui/framework/CheckBoxRowClass.h"

using namespace ColorimetryIds;

namespace {

// Pairs each check box with its flag number, from 0 for xvYCC601 to 8 for DCI-P3. The numbers
// follow the captions in Controls, so a new box needs an entry in both tables.
constexpr CheckBoxTag ColorimetryBoxes[] = {
    {ColorimetryCheckBox0, 0},     {ColorimetryCheckBox0 + 1, 1}, {ColorimetryCheckBox0 + 2, 2},
    {ColorimetryCheckBox0 + 3, 3}, {ColorimetryCheckBox0 + 4, 4}, {ColorimetryCheckBox0 + 5, 5},
    {ColorimetryCheckBox0 + 6, 6}, {ColorimetryCheckBox0 + 7, 7}, {ColorimetryCheckBox0 + 8, 8},
};
// The flag numbers 0 to 3 match the captions MD0 to MD3.
constexpr CheckBoxTag MetadataBoxes[] = {{MetadataCheckBox0, 0},
                                         {MetadataCheckBox0 + 1, 1},
                                         {MetadataCheckBox0 + 2, 2},
                                         {MetadataCheckBox0 + 3, 3}};
// The two rows differ only in their tags and accessors. Flag 0 here is a colorimetry flag and flag
// 0 of MetadataRow a metadata flag, so the tables must not be swapped.
constexpr CheckBoxRowClass<ColorimetryClass> ColorimetryRow(ColorimetryBoxes,
                                                            &ColorimetryClass::GetColorimetry,
                                                            &ColorimetryClass::SetColorimetry);
constexpr CheckBoxRowClass<ColorimetryClass> MetadataRow(MetadataBoxes, &ColorimetryClass::GetMetadata,
                                                         &ColorimetryClass::SetMetadata);

}  // namespace

// Flags 0 to 4 run down the left column and 5 to 8 down the right one.
const ControlDescription TColorimetryForm::Controls[] = {
    {ControlKind::GroupBox, ColorimetryGroupBox, " Colorimetry ", 1, 1, 34, 13},
    {ControlKind::CheckBox, ColorimetryCheckBox0, "xvYCC601", 3, 3, 0, 2},
    {ControlKind::CheckBox, ColorimetryCheckBox0 + 1, "xvYCC709", 3, 5, 0, 2},
    {ControlKind::CheckBox, ColorimetryCheckBox0 + 2, "sYCC601", 3, 7, 0, 2},
    {ControlKind::CheckBox, ColorimetryCheckBox0 + 3, "Adobe/opYCC601", 3, 9, 0, 2},
    {ControlKind::CheckBox, ColorimetryCheckBox0 + 4, "Adobe/opRGB", 3, 11, 0, 2},
    {ControlKind::CheckBox, ColorimetryCheckBox0 + 5, "BT.2020 cYCC", 19, 3, 0, 2},
    {ControlKind::CheckBox, ColorimetryCheckBox0 + 6, "BT.2020 YCC", 19, 5, 0, 2},
    {ControlKind::CheckBox, ColorimetryCheckBox0 + 7, "BT.2020 RGB", 19, 7, 0, 2},
    {ControlKind::CheckBox, ColorimetryCheckBox0 + 8, "DCI-P3", 19, 9, 0, 2},
    {ControlKind::GroupBox, MetadataGroupBox, " Metadata ", 1, 15, 34, 5},
    {ControlKind::CheckBox, MetadataCheckBox0, "MD0", 3, 17, 0, 2},
    {ControlKind::CheckBox, MetadataCheckBox0 + 1, "MD1", 11, 17, 0, 2},
    {ControlKind::CheckBox, MetadataCheckBox0 + 2, "MD2", 19, 17, 0, 2},
    {ControlKind::CheckBox, MetadataCheckBox0 + 3, "MD3", 27, 17, 0, 2},
    {ControlKind::DefaultButton, IDOK, "OK", 15, 21, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 25, 21, 9, 3},
};

const FormDescription TColorimetryForm::Form = {"Colorimetry", 36, 25, Controls};

// The object is changed with every click, before OK, so a caller that wants Cancel to undo the
// edits has to pass a copy.
TColorimetryForm::TColorimetryForm(ColorimetryClass& colorimetry)
    : TCommonForm(Form), Colorimetry(colorimetry) {}

void TColorimetryForm::FormShow() { Refresh(); }

bool TColorimetryForm::HandleEvent(int32_t id, ControlEvent event) {
    if (event != ControlEvent::Click) return false;
    // The second row is tried only if the first does not own the id. A click that neither owns is
    // reported as unhandled.
    if (!ColorimetryRow.Click(*this, Colorimetry, id) && !MetadataRow.Click(*this, Colorimetry, id))
        return false;
    Refresh();
    return true;
}

void TColorimetryForm::Refresh() {
    // OK is not touched here, as every combination of flags can be accepted, including none.
    RefreshScope scope(*this);
    ColorimetryRow.Show(*this, Colorimetry);
    MetadataRow.Show(*this, Colorimetry);
}
