/*
 * Edits the character rate and two sets of flags of an HDMI Forum data block, working directly on
 * the referenced object. The rate goes through the event table, while check box clicks are offered
 * to two tables that pair control IDs with flag indexes. Either route changes the object first and
 * then calls Refresh, which redraws everything from it, so the controls hold no state of their
 * own.
 */
#include "THDMI2SupportForm.h"

#include "DataBlockDialogIds.h"
#include "ui/framework/CheckBoxRowClass.h"
#include "ui/framework/IntField.h"

using namespace HDMI2SupportIds;

namespace {

// The offset from FeaturesCheckBox0 equals the index given to GetFeature and SetFeature: box
// FeaturesCheckBox0 + 6 edits feature 6. Indexes 4 and 5 have no box, so this dialog offers no way
// to set them.
constexpr CheckBoxTag FeatureBoxes[] = {
    {FeaturesCheckBox0 + 7, 7}, {FeaturesCheckBox0 + 6, 6}, {FeaturesCheckBox0 + 3, 3},
    {FeaturesCheckBox0 + 2, 2}, {FeaturesCheckBox0 + 1, 1}, {FeaturesCheckBox0, 0},
};
constexpr CheckBoxTag DeepColorBoxes[] = {
    {ColorFormatsCheckBox0, 0}, {ColorFormatsCheckBox0 + 1, 1}, {ColorFormatsCheckBox0 + 2, 2}};
// Holds just the table and the accessors, so one constant serves any instance; the data block is
// passed with each call.
constexpr CheckBoxRowClass<HDMI2SupportClass> Features(FeatureBoxes, &HDMI2SupportClass::GetFeature,
                                                       &HDMI2SupportClass::SetFeature);
constexpr CheckBoxRowClass<HDMI2SupportClass> DeepColors(DeepColorBoxes, &HDMI2SupportClass::GetDeepColor420,
                                                         &HDMI2SupportClass::SetDeepColor420);

}  // namespace

const ControlDescription THDMI2SupportForm::Controls[] = {
    {ControlKind::GroupBox, TMDSRateGroupBox, " Max TMDS character rate ", 1, 1, 30, 7},
    {ControlKind::Edit, TMDSRate, "", 3, 3, 6, 3, 4},
    {ControlKind::Label, TMDSRateLabel, "Mcsc", 10, 4, 0, 2},
    {ControlKind::GroupBox, FeaturesGroupBox, " Supported features ", 1, 9, 30, 15},
    {ControlKind::CheckBox, FeaturesCheckBox0, "3D OSD disparity", 3, 11, 0, 2},
    {ControlKind::CheckBox, FeaturesCheckBox0 + 1, "Dual view", 3, 13, 0, 2},
    {ControlKind::CheckBox, FeaturesCheckBox0 + 2, "Independent view", 3, 15, 0, 2},
    {ControlKind::CheckBox, FeaturesCheckBox0 + 3, "<= 340 Mcsc scramble", 3, 17, 0, 2},
    {ControlKind::CheckBox, FeaturesCheckBox0 + 6, "Read request capable", 3, 19, 0, 2},
    {ControlKind::CheckBox, FeaturesCheckBox0 + 7, "SCDC present", 3, 21, 0, 2},
    {ControlKind::GroupBox, ColorFormatsGroupBox, " YCbCr 4:2:0 deep color ", 1, 25, 30, 9},
    {ControlKind::CheckBox, ColorFormatsCheckBox0, "30-bit (10 bpc)", 3, 27, 0, 2},
    {ControlKind::CheckBox, ColorFormatsCheckBox0 + 1, "36-bit (12 bpc)", 3, 29, 0, 2},
    {ControlKind::CheckBox, ColorFormatsCheckBox0 + 2, "48-bit (16 bpc)", 3, 31, 0, 2},
    {ControlKind::DefaultButton, IDOK, "OK", 11, 35, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 21, 35, 9, 3},
};

const FormDescription THDMI2SupportForm::Form = {"HDMI 2.0 Support", 32, 39, Controls};

const EventHandler<THDMI2SupportForm> THDMI2SupportForm::Events[] = {
    {TMDSRate, ControlEvent::Change, &THDMI2SupportForm::TMDSRateChange},
    {TMDSRate, ControlEvent::Exit, &THDMI2SupportForm::Refresh},
};

THDMI2SupportForm::THDMI2SupportForm(HDMI2SupportClass& support) : TCommonForm(Form), Support(support) {}

void THDMI2SupportForm::FormShow() { Refresh(); }

// The rows are tried in turn, and a click claimed by neither returns false, as do other events
// that the table lacks, leaving them to the caller.
bool THDMI2SupportForm::HandleEvent(int32_t id, ControlEvent event) {
    if (DispatchEvent<THDMI2SupportForm>(*this, Events, id, event)) return true;
    if (event != ControlEvent::Click) return false;
    if (!Features.Click(*this, Support, id) && !DeepColors.Click(*this, Support, id)) return false;
    Refresh();
    return true;
}

void THDMI2SupportForm::TMDSRateChange() {
    Support.SetTMDSRate(IntField::Read(*this, TMDSRate));
    Refresh();
}

// The rate's mark and the OK button use the same check, so they cannot disagree.
void THDMI2SupportForm::Refresh() {
    RefreshScope scope(*this);
    IntField::Show(*this, TMDSRate, Support.GetTMDSRate(), true, Support.IsValid());
    Features.Show(*this, Support);
    DeepColors.Show(*this, Support);
    Enable(IDOK, Support.IsValid());
}
