#pragma once

#include <cstdint>

#include "model/VICResolutionClass.h"
#include "ui/framework/EventHandler.h"
#include "ui/framework/TCommonForm.h"

// The dialog of one video code, chosen by mode and format or typed as an other resolution: the
// common part of the TV and HDMI resolution dialogs.
class TVICResolutionForm : public TCommonForm {
public:
    TVICResolutionForm(const FormDescription& description, VICResolutionClass& resolution);

protected:
    static constexpr int32_t NoSource = 0;

    bool HandleEvent(int32_t id, ControlEvent event) override;
    // Refreshes the controls, except the one that caused the change.
    virtual void Refresh(int32_t source);

private:
    static const EventHandler<TVICResolutionForm> Events[];

    void FormShow() override;
    void FillFormats();
    void ModeComboBoxChange();
    void FormatComboBoxChange();
    void CodeChange();
    void CodeExit();

    VICResolutionClass& Resolution;
};
