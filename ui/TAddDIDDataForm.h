#pragma once

#include <cstdint>

#include "model/DIDDataListClass.h"
#include "ui/TAddDataForm.h"

// "Add Data Block" for a DisplayID block: detailed resolutions and tiled display topology.
class TAddDIDDataForm : public TAddDataForm {
public:
    enum Type : int32_t { DetailedResolutions, TiledDisplayTopology };

    // The kind of each type.
    static constexpr int32_t Kinds[] = {DIDDataListClass::DetailedResolutions,
                                        DIDDataListClass::TiledDisplayTopology};

    explicit TAddDIDDataForm(int32_t freeBytes);
};
