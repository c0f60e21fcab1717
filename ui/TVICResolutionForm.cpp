/*
 * Edits one video code held by the caller's resolution object, either through the mode and format
 * lists or as a typed number. Each change handler stores its value in the object and then calls
 * Refresh with its own control id, so the other controls are set from the object and not from one
 * another. The format list is filled when the dialog is shown and again after a mode change.
 */
#include "TVICResolutionForm.h"

#include "DataBlockDialogIds.h"
#include "ui/framework/IntField.h"

using namespace VICResolutionIds;

const EventHandler<TVICResolutionForm> TVICResolutionForm::Events[] = {
    {ModeComboBox, ControlEvent::Change, &TVICResolutionForm::ModeComboBoxChange},
    {FormatComboBox, ControlEvent::Change, &TVICResolutionForm::FormatComboBoxChange},
    {Code, ControlEvent::Change, &TVICResolutionForm::CodeChange},
    {Code, ControlEvent::Exit, &TVICResolutionForm::CodeExit},
};

TVICResolutionForm::TVICResolutionForm(const FormDescription& description, VICResolutionClass& resolution)
    : TCommonForm(description), Resolution(resolution) {}

void TVICResolutionForm::FormShow() {
    char text[256];
    for (int32_t row = 0; Resolution.GetModeText(row, text, sizeof(text)); row++) AddItem(ModeComboBox, text);
    FillFormats();
    Refresh(NoSource);
}

bool TVICResolutionForm::HandleEvent(int32_t id, ControlEvent event) {
    return DispatchEvent<TVICResolutionForm>(*this, Events, id, event);
}

// The old index is put back after the rebuild but may now point at another format; both callers
// run Refresh next, which sets the index the object reports.
void TVICResolutionForm::FillFormats() {
    RefreshScope scope(*this);
    const int32_t index = GetItemIndex(FormatComboBox);
    ClearItems(FormatComboBox);
    char text[256];
    for (int32_t column = 0; Resolution.GetFormatText(column, text, sizeof(text)); column++)
        AddItem(FormatComboBox, text);
    SetItemIndex(FormatComboBox, index);
}

void TVICResolutionForm::ModeComboBoxChange() {
    Resolution.SetMode(GetItemIndex(ModeComboBox));
    FillFormats();
    Refresh(ModeComboBox);
}

void TVICResolutionForm::FormatComboBoxChange() {
    Resolution.SetFormat(GetItemIndex(FormatComboBox));
    Refresh(FormatComboBox);
}

void TVICResolutionForm::CodeChange() {
    Resolution.SetCode(IntField::Read(*this, Code));
    Refresh(Code);
}

void TVICResolutionForm::CodeExit() { Refresh(NoSource); }

void TVICResolutionForm::Refresh(int32_t source) {
    RefreshScope scope(*this);
    const bool other = Resolution.IsOther();
    // Only one input route shows at a time: the code field for an other resolution, the format
    // list for the rest.
    for (int32_t id : {CodeLabel, Code, CodeRangeLabel}) SetVisible(id, other);
    for (int32_t id : {FormatLabel, FormatComboBox}) SetVisible(id, !other);
    if (source != ModeComboBox) SetItemIndex(ModeComboBox, Resolution.GetMode());
    if (source != FormatComboBox) SetItemIndex(FormatComboBox, Resolution.GetFormat());
    // While the user types, only the colours change; Show would put the stored code over the
    // unfinished text. CodeExit passes NoSource, so the text is written once the field is left.
    if (source == Code) {
        SetFieldColours(Code, true, Resolution.IsCodeValid());
    } else {
        IntField::Show(*this, Code, Resolution.GetCode(), true, Resolution.IsCodeValid());
    }
    Enable(IDOK, Resolution.IsValid());
}
