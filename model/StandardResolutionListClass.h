#pragma once

#include <cstdint>

#include "RunListClass.h"

// Standard resolutions as their 2-byte codes: those of a base block (bytes 38 to 53 and the
// standard-timing descriptors) or a plain run of codes (VTB-EXT).
class StandardResolutionListClass : public RunListClass {
public:
    static constexpr int32_t BaseBlockCountLimit = 32;
    static constexpr int32_t ExtensionCountLimit = 61;

    explicit StandardResolutionListClass(int32_t maxCount);

    // Fills the list from a base block; data points at byte 38 and must reach to byte 125, size is
    // the byte budget (64 for 32 codes).
    bool ReadBaseBlock(const uint8_t* data, int32_t size);
    // Writes bytes 38 to 53 and turns dummy descriptor slots into standard-timing descriptors as
    // needed; data points at byte 38. False when not every code found a place.
    bool WriteBaseBlock(uint8_t* data) const;
    bool ReadRun(const uint8_t* data, int32_t size);

private:
    void AppendCodes(const uint8_t* codes, int32_t count);
    // Writes codes from index first on into count places at data; returns the index after the last.
    int32_t WriteCodes(uint8_t* data, int32_t first, int32_t count) const;
};
