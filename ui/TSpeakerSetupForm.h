/*
 * Declares a dialog that edits a speaker setup through check boxes and preset buttons, with one
 * refresh that brings all controls in line.
 */
#pragma once

#include <windows.h>

#include <cstdint>

#include "model/SpeakerSetupClass.h"
#include "ui/framework/EventHandler.h"
#include "ui/framework/TCommonForm.h"

// The "Speaker Setup" dialog: the speakers of a Speaker Allocation Data Block, with presets.
class TSpeakerSetupForm : public TCommonForm {
public:
    explicit TSpeakerSetupForm(SpeakerSetupClass& setup);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;
    static const EventHandler<TSpeakerSetupForm> Events[];

    void FormCreate() override;
    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void Speaker20ButtonClick();
    void Speaker51ButtonClick();
    void Speaker71ButtonClick();
    void SpeakerResetButtonClick();
    void Refresh();

    // Changed directly on each click, so it must outlive the form.
    SpeakerSetupClass& Setup;
};
