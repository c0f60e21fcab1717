#pragma once

#include <cstdint>

#include "model/DIDDetailedResolutionListClass.h"
#include "model/DetailedResolutionClass.h"
#include "ui/framework/ListGroupClass.h"
#include "ui/framework/TCommonForm.h"

// "Detailed Resolutions": edits the type I timings of one DisplayID detailed resolutions data block
// in place; each timing is edited in the detailed resolution dialog, new ones from the template.
class TDIDDetailedResolutionListForm : public TCommonForm, private ListGroupHooks {
public:
    // The template is copied and switched to the type I form.
    TDIDDetailedResolutionListForm(DIDDetailedResolutionListClass& list,
                                   const DetailedResolutionClass& templateResolution);

private:
    static const FormDescription Form;

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;

    bool AddListItem(const ListGroupClass& group, ListClass& list) override;
    bool EditListItem(const ListGroupClass& group, ListClass& list, int32_t row) override;
    void ListChanged(const ListGroupClass& group, int32_t id, int32_t row) override;
    void FillRows(const ListGroupClass& group, const ListClass& list) override;

    void Refresh(int32_t row);

    DIDDetailedResolutionListClass& List;
    DetailedResolutionClass Template;
    ListGroupClass DetailedGroup;
};
