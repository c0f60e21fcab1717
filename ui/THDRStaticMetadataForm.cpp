/*
 * Edits an HDRStaticMetadataClass through two rows of check boxes and a group of luminance fields.
 * AddToBlock and EditInBlock each build a local metadata object, hand it to DataBlockDialog
 * together with the extension block and return its result. Inside the form, HandleEvent writes the
 * input to the metadata and calls Refresh, which reads the state of the boxes, the luminance group
 * and the OK button back from it. The control ids of each group run consecutively, and both
 * methods rely on that.
 */
#include "THDRStaticMetadataForm.h"

#include "DataBlockDialog.h"
#include "DataBlockDialogIds.h"
#include "ui/framework/CheckBoxRowClass.h"
#include "ui/framework/IntField.h"

using namespace HDRStaticMetadataIds;

namespace {

// Passed to the metadata's constructor when an existing block is edited, where AddToBlock passes
// the budget for a new payload instead.
constexpr int32_t EditedBlockLength = 31;

// The ids must stay consecutive from EOTFCheckBox0, as both this table and Controls count up from
// it.
constexpr CheckBoxTag EOTFBoxes[] = {
    {EOTFCheckBox0, 0}, {EOTFCheckBox0 + 1, 1}, {EOTFCheckBox0 + 2, 2}, {EOTFCheckBox0 + 3, 3}};
constexpr CheckBoxTag TypeBoxes[] = {{TypeCheckBox0, 0}};
constexpr CheckBoxRowClass<HDRStaticMetadataClass> EOTFRow(EOTFBoxes, &HDRStaticMetadataClass::GetEOTF,
                                                           &HDRStaticMetadataClass::SetEOTF);
constexpr CheckBoxRowClass<HDRStaticMetadataClass> TypeRow(TypeBoxes,
                                                           &HDRStaticMetadataClass::GetMetadataType,
                                                           &HDRStaticMetadataClass::SetMetadataType);

}  // namespace

const ControlDescription THDRStaticMetadataForm::Controls[] = {
    {ControlKind::GroupBox, EOTFGroupBox, " Transfer functions ", 1, 1, 33, 11},
    {ControlKind::CheckBox, EOTFCheckBox0, "Traditional gamma - SDR", 3, 3, 0, 2},
    {ControlKind::CheckBox, EOTFCheckBox0 + 1, "Traditional gamma - HDR", 3, 5, 0, 2},
    {ControlKind::CheckBox, EOTFCheckBox0 + 2, "SMPTE ST 2084", 3, 7, 0, 2},
    {ControlKind::CheckBox, EOTFCheckBox0 + 3, "Hybrid Log-Gamma", 3, 9, 0, 2},
    {ControlKind::GroupBox, TypeGroupBox, " Static metadata ", 1, 13, 33, 5},
    {ControlKind::CheckBox, TypeCheckBox0, "Type 1", 3, 15, 0, 2},
    {ControlKind::GroupBox, LuminanceGroupBox, " Luminance ", 1, 19, 33, 13},
    {ControlKind::Label, LuminanceLabel0, "Max luminance:", 3, 22, 0, 2},
    {ControlKind::Edit, Luminance0, "", 16, 21, 5, 3, 3},
    {ControlKind::Label, LuminanceRange0, "(code 1-255)", 22, 22, 0, 2},
    {ControlKind::Label, LuminanceLabel0 + 1, "Max frame-avg:", 3, 25, 0, 2},
    {ControlKind::Edit, Luminance0 + 1, "", 16, 24, 5, 3, 3},
    {ControlKind::Label, LuminanceRange0 + 1, "(code 1-255)", 22, 25, 0, 2},
    {ControlKind::Label, LuminanceLabel0 + 2, "Min luminance:", 3, 28, 0, 2},
    {ControlKind::Edit, Luminance0 + 2, "", 16, 27, 5, 3, 3},
    {ControlKind::Label, LuminanceRange0 + 2, "(code 1-255)", 22, 28, 0, 2},
    {ControlKind::DefaultButton, IDOK, "OK", 14, 33, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 24, 33, 9, 3},
};

const FormDescription THDRStaticMetadataForm::Form = {"HDR Static Metadata", 35, 37, Controls};

THDRStaticMetadataForm::THDRStaticMetadataForm(HDRStaticMetadataClass& metadata)
    : TCommonForm(Form), Metadata(metadata) {}

bool THDRStaticMetadataForm::AddToBlock(HWND owner, ExtensionBlockClass& block) {
    HDRStaticMetadataClass metadata(DataBlockDialog::NewPayloadBudget(block));
    return DataBlockDialog::Add<THDRStaticMetadataForm>(owner, block, metadata);
}

bool THDRStaticMetadataForm::EditInBlock(HWND owner, ExtensionBlockClass& block, int32_t index) {
    HDRStaticMetadataClass metadata(EditedBlockLength);
    return DataBlockDialog::Edit<THDRStaticMetadataForm>(owner, block, index, metadata);
}

void THDRStaticMetadataForm::FormShow() { Refresh(); }

bool THDRStaticMetadataForm::HandleEvent(int32_t id, ControlEvent event) {
    // The difference is the field's index: Luminance0 + 2 gives 2. Ids below Luminance0 give a
    // negative index and go on to the check boxes.
    const int32_t index = id - Luminance0;
    if (index >= 0 && index < HDRStaticMetadataClass::LuminanceCount) {
        // Only Change stores a value; other events of the field just redraw the form from what is
        // already stored.
        if (event == ControlEvent::Change) Metadata.SetLuminance(index, IntField::Read(*this, id));
        Refresh();
        return true;
    }
    if (event != ControlEvent::Click) return false;
    // TypeRow is asked only when EOTFRow returns false; if both do, the event is reported as not
    // handled.
    if (!EOTFRow.Click(*this, Metadata, id) && !TypeRow.Click(*this, Metadata, id)) return false;
    Refresh();
    return true;
}

void THDRStaticMetadataForm::Refresh() {
    RefreshScope scope(*this);
    EOTFRow.Show(*this, Metadata);
    TypeRow.Show(*this, Metadata);
    char caption[64] = "";
    Metadata.GetLuminanceCaption(caption, sizeof(caption));
    SetText(LuminanceGroupBox, caption);
    for (int32_t i = 0; i < HDRStaticMetadataClass::LuminanceCount; i++) {
        const bool available = Metadata.IsLuminanceAvailable(i);
        Enable(LuminanceLabel0 + i, available);
        Enable(LuminanceRange0 + i, available);
        // An unavailable field is passed as valid whatever it holds, so only available fields can
        // be marked as wrong.
        IntField::Show(*this, Luminance0 + i, Metadata.GetLuminance(i), available,
                       !available || Metadata.IsLuminanceValid(i));
    }
    Enable(IDOK, Metadata.IsValid());
}
