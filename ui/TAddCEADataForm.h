#pragma once

#include <cstdint>

#include "ui/TAddDataForm.h"

// "Add Data Block" for a CEA-861 block: TV resolutions, audio formats, speaker setup, HDMI support,
// HDMI 2.0 support, FreeSync range, colorimetry, video capability and HDR static metadata.
class TAddCEADataForm : public TAddDataForm {
public:
    explicit TAddCEADataForm(int32_t freeBytes);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;
    static const int32_t MinimumBytes[];
};
