#pragma once

#include <windows.h>

#include <cstdint>

#include "TTVResolutionForm.h"
#include "model/TVResolutionClass.h"
#include "model/TVResolutionListClass.h"
#include "ui/framework/ItemListGroupClass.h"
#include "ui/framework/TCommonForm.h"

// The "TV Resolutions" dialog: the short video descriptors of a Video Data Block or, switched by
// its check box, of a YCbCr 4:2:0 Video Data Block.
class TTVResolutionListForm : public TCommonForm {
public:
    explicit TTVResolutionListForm(TVResolutionListClass& list);

private:
    static const FormDescription Form;

    static void RowOf(const TVResolutionClass& item, char* text, int32_t size, bool& normal, bool& bold);

    void FormCreate() override;
    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    void Refresh(int32_t row);

    TVResolutionListClass& List;
    ItemListGroupClass<TVResolutionClass, TTVResolutionForm> Group;
};
