#pragma once

#include <cstdint>

#include "ItemClass.h"
#include "ListClass.h"

// A DisplayID type I timing data block: a list of 20-byte timings that is itself one data block.
class DIDDetailedResolutionListClass : public ListClass, public ItemClass {
public:
    static constexpr int32_t DefaultCountLimit = 5;

    explicit DIDDetailedResolutionListClass(int32_t maxCount = DefaultCountLimit);

    // Decodes a whole data block of size bytes at most; false for null data, fewer bytes than the
    // header or another block tag. Saves the state it read.
    bool Read(const uint8_t* data, int32_t size) override;
    // Encodes the whole data block and zeroes the rest of the size bytes.
    bool Write(uint8_t* data, int32_t size) const override;
};
