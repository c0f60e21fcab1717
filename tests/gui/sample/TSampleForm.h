#pragma once

#include <cstdint>

#include "model/EstablishedResolutionListClass.h"
#include "model/StandardResolutionListClass.h"
#include "ui/EventHandler.h"
#include "ui/KeyboardCueRepaintClass.h"
#include "ui/ListGroupClass.h"
#include "ui/TCommonForm.h"

// The sample program's main window: a list of standard resolutions with its buttons and one
// established resolution check box, each control calling one operation of its list.
class TSampleForm : public TCommonForm {
public:
    TSampleForm();

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;
    static const EventHandler<TSampleForm> Events[];

    void FormCreate() override;
    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;

    void StandardListBoxClick();
    void StandardListBoxSelect();
    void StandardListBoxDoubleClick();
    void StandardAddButtonClick();
    void StandardEditButtonClick();
    void StandardDeleteButtonClick();
    void StandardUpButtonClick();
    void StandardDownButtonClick();
    void EstablishedCheckBoxClick();
    void EstablishedResetButtonClick();

    void RefreshStandard(int32_t row);
    void RefreshEstablished();

    StandardResolutionListClass Standard;
    EstablishedResolutionListClass Established;
    ListGroupClass StandardGroup;
    KeyboardCueRepaintClass KeyboardCues;
};
