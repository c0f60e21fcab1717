#pragma once

#include <cstdint>

#include "model/DIDDetailedResolutionListClass.h"
#include "model/DetailedResolutionClass.h"
#include "ui/ListGroupClass.h"
#include "ui/TCommonForm.h"

// "Detailed Resolutions": edits the type I timings of one DisplayID detailed resolutions data block
// in place; each timing is edited in the detailed resolution dialog, new ones from the template.
class TDIDDetailedResolutionListForm : public TCommonForm {
public:
    // The template is copied and switched to the type I form.
    TDIDDetailedResolutionListForm(DIDDetailedResolutionListClass& list,
                                   const DetailedResolutionClass& templateResolution);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;

    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    bool GroupEvent(int32_t role, ControlEvent event);

    void DetailedAddButtonClick();
    void DetailedEditButtonClick();
    void DetailedDeleteButtonClick();
    void DetailedExchange(int32_t step);

    void Refresh(int32_t row);

    DIDDetailedResolutionListClass& List;
    DetailedResolutionClass Template;
    ListGroupClass DetailedGroup;
};
