#pragma once

#include <windows.h>

#include <cstdint>

#include "ItemListGroupClass.h"
#include "TCommonForm.h"
#include "TTVResolutionForm.h"
#include "model/ExtensionBlockClass.h"
#include "model/TVResolutionClass.h"
#include "model/TVResolutionListClass.h"

// The "TV Resolutions" dialog: the short video descriptors of a Video Data Block or, switched by
// its check box, of a YCbCr 4:2:0 Video Data Block.
class TTVResolutionListForm : public TCommonForm {
public:
    explicit TTVResolutionListForm(TVResolutionListClass& list);

    // The extension block dialog's routes: a new list added to the block, or the block's data block
    // at index edited; true when the block took it.
    static bool AddToBlock(HWND owner, ExtensionBlockClass& block);
    static bool EditInBlock(HWND owner, ExtensionBlockClass& block, int32_t index);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;

    static void RowOf(const TVResolutionClass& item, char* text, int32_t size, bool& normal, bool& bold);

    void FormCreate() override;
    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void Refresh(int32_t row);

    TVResolutionListClass& List;
    ItemListGroupClass<TVResolutionClass, TTVResolutionForm> Group;
};
