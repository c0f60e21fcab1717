#pragma once

#include <windows.h>

#include <cstdint>

#include "ItemListGroupClass.h"
#include "TAudioFormatForm.h"
#include "TCommonForm.h"
#include "model/AudioFormatClass.h"
#include "model/AudioFormatListClass.h"
#include "model/ExtensionBlockClass.h"

// The "Audio Formats" dialog: the short audio descriptors of an Audio Data Block, one per line in
// four cells: format name, channel count, "channels" and the details.
class TAudioFormatListForm : public TCommonForm {
public:
    explicit TAudioFormatListForm(AudioFormatListClass& list);

    // The extension block dialog's routes: a new list added to the block, or the block's data block
    // at index edited; true when the block took it.
    static bool AddToBlock(HWND owner, ExtensionBlockClass& block);
    static bool EditInBlock(HWND owner, ExtensionBlockClass& block, int32_t index);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;

    static void RowOf(const AudioFormatClass& item, char* text, int32_t size, bool& normal, bool& bold);

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void Refresh(int32_t row);
    void DrawAudioRow();

    AudioFormatListClass& List;
    ItemListGroupClass<AudioFormatClass, TAudioFormatForm> Group;
};
