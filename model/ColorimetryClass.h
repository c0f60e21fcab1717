#pragma once

#include <cstdint>

#include "ItemClass.h"

// The Colorimetry Data Block (extended tag code 5): the colorimetry flags of byte 2 and the
// metadata flags of byte 3, whose bit 7 is the ninth colorimetry flag (DCI-P3).
class ColorimetryClass : public ItemClass {
public:
    // Read and Write take the whole block, header included; it is always written as four bytes.
    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    // Colorimetry flags 0 to 8 and metadata flags MD0 to MD3; outside, false and no change.
    bool GetColorimetry(int32_t index) const;
    bool SetColorimetry(int32_t index, bool flag);
    bool GetMetadata(int32_t index) const;
    bool SetMetadata(int32_t index, bool flag);

private:
    uint8_t ColorimetryFlags = 0x03;
    uint8_t MetadataFlags = 0x01;
};
