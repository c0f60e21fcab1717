#pragma once

#include <windows.h>

#include <cstdint>

#include "EventHandler.h"
#include "TCommonForm.h"
#include "model/AudioFormatClass.h"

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
