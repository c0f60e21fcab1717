#pragma once

#include <windows.h>

#include <cstdint>

#include "model/AudioFormatClass.h"
#include "ui/framework/EventHandler.h"
#include "ui/framework/TCommonForm.h"

// The "Audio Format" dialog: one short audio descriptor, whose third byte is edited in the group
// that its format code gives it.
class TAudioFormatForm : public TCommonForm {
public:
    explicit TAudioFormatForm(AudioFormatClass& format);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;
    static const EventHandler<TAudioFormatForm> Events[];

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void FormatComboBoxChange();
    void ChannelsComboBoxChange();
    void BitRateChange();
    void FlagsChange();
    void ShowThirdByteGroup();
    void Refresh();

    AudioFormatClass& Format;
};
