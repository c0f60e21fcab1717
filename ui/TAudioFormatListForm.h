#pragma once

#include <windows.h>

#include <cstdint>

#include "TAudioFormatForm.h"
#include "model/AudioFormatClass.h"
#include "model/AudioFormatListClass.h"
#include "ui/framework/ItemListGroupClass.h"
#include "ui/framework/TCommonForm.h"

// The "Audio Formats" dialog: the short audio descriptors of an Audio Data Block, one per line in
// four cells: format name, channel count, "channels" and the details.
class TAudioFormatListForm : public TCommonForm {
public:
    explicit TAudioFormatListForm(AudioFormatListClass& list);

private:
    static const FormDescription Form;

    static void RowOf(const AudioFormatClass& item, char* text, int32_t size, bool& normal, bool& bold);

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void Refresh(int32_t row);
    void DrawAudioRow();

    AudioFormatListClass& List;
    ItemListGroupClass<AudioFormatClass, TAudioFormatForm> Group;
};
