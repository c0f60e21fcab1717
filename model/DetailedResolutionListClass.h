#pragma once

#include <cstdint>

#include "DetailedResolutionClass.h"
#include "RunListClass.h"

// Detailed timing descriptors (18 bytes each) of a base block or an extension block.
class DetailedResolutionListClass : public RunListClass {
public:
    // The content that has taken descriptor slots from the list, by the block that holds them.
    enum class TakenSlotVariant : int32_t {
        BaseBlock,  // standard resolutions in standard-timing descriptors, six per slot
        CEABlock,   // CEA-861 data blocks, 18 bytes per slot
        VTBBlock,   // VTB-EXT standard resolutions, nine per slot
    };

    explicit DetailedResolutionListClass(int32_t maxCount);

    // Fills the list from a run of descriptors, keeping only valid timings in their own encoding.
    bool ReadRun(const uint8_t* data, int32_t size);
    // Decodes the first item, else the first item of the saved state; false if neither decodes.
    bool GetFirst(DetailedResolutionClass& record) const;
    // The caption of the index-th slot taken by other content, free being the free capacity of
    // that content's list; false for an index outside 0 ... CountLimit - MaxCount - 1.
    bool GetTakenSlotCaption(int32_t index, char* out, int32_t outSize, int32_t free,
                             TakenSlotVariant variant = TakenSlotVariant::BaseBlock) const;
};
