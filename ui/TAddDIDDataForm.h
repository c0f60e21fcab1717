#pragma once

#include <cstdint>

#include "ui/TAddDataForm.h"

// "Add Data Block" for a DisplayID block: detailed resolutions and tiled display topology.
class TAddDIDDataForm : public TAddDataForm {
public:
    enum Type : int32_t { DetailedResolutions, TiledDisplayTopology };

    explicit TAddDIDDataForm(int32_t freeBytes);

private:
    static const ControlDescription Controls[];
    static const FormDescription Form;
    static const int32_t MinimumBytes[];
};
