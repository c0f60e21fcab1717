#pragma once

#include <cstdint>

#include "TVICResolutionForm.h"
#include "model/TVResolutionClass.h"

// The "TV Resolution" dialog: one short video descriptor with its native flag.
class TTVResolutionForm : public TVICResolutionForm {
public:
    explicit TTVResolutionForm(TVResolutionClass& resolution);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;

    bool HandleEvent(int32_t id, ControlEvent event) override;
    void Refresh(int32_t source) override;

    TVResolutionClass& Resolution;
};
