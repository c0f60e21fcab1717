#pragma once

#include "TVICResolutionForm.h"
#include "model/HDMIResolutionClass.h"

// The "HDMI Resolution" dialog: one HDMI video code.
class THDMIResolutionForm : public TVICResolutionForm {
public:
    explicit THDMIResolutionForm(HDMIResolutionClass& resolution);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;
};
