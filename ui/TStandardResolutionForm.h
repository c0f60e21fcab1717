#pragma once

#include <cstdint>

#include "model/StandardResolutionClass.h"
#include "ui/framework/EventHandler.h"
#include "ui/framework/TCommonForm.h"

// "Standard Resolution": edits one standard resolution, a common size from the mode list or any
// other width and height, with its refresh rate. The row of controls is laid out again when the
// choice between the two changes.
class TStandardResolutionForm : public TCommonForm {
public:
    explicit TStandardResolutionForm(StandardResolutionClass& resolution);

private:
    static const ControlDescription Controls[];
    static const ControlDescription OtherRow[];
    static const FormDescription Form;
    static const EventHandler<TStandardResolutionForm> Events[];

    void FormCreate() override;
    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;

    void ModeComboBoxChange();
    void WidthChange();
    void HeightChange();
    void RateChange();

    void Refresh();
    void LayOutRow(bool other);
    void ShowInt(int32_t id, int32_t value, bool valid);

    StandardResolutionClass& Resolution;
    int32_t RowLaidOut = -1;  // 1 for the other-resolution row, 0 for a common one
};
