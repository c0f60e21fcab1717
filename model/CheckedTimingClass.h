#pragma once

#include <cstdint>

#include "DetailedResolutionClass.h"

// One detailed timing of an EDID as the checker sees it: where it is (the block, and its number
// among the block's timings of its kind, from 1) and the decoded record.
class CheckedTimingClass {
public:
    static constexpr int32_t NameSize = 32;
    static constexpr int32_t SizeSize = 64;
    static constexpr int32_t LabelSize = NameSize + SizeSize + 2;

    // Decodes the timing at data (18 bytes, or 20 of a DisplayID type I timing); false when the
    // bytes hold no timing whose rates can be worked out.
    bool Read(int32_t block, int32_t number, bool displayId, const uint8_t* data);

    int32_t GetBlock() const { return Block; }
    const DetailedResolutionClass& GetRecord() const { return Record; }
    // "detailed timing 2, 3840x2160 @ 144 Hz" or "DisplayID timing 1, ...".
    const char* GetLabel() const { return Label; }
    // "detailed timing 2" or "DisplayID timing 1".
    const char* GetName() const { return Name; }
    // "3840x2160 @ 144 Hz".
    const char* GetSize() const { return Size; }
    int64_t GetArea() const;
    // The refresh rate rounded to hertz and the horizontal rate rounded to kilohertz.
    int64_t GetRoundedVRate() const;
    int64_t GetRoundedHRate() const;
    // The same timing: equal sizes, porches, sync widths, clock and scan.
    bool SameTiming(const CheckedTimingClass& other) const;

private:
    int32_t Block = 0;
    DetailedResolutionClass Record;
    char Name[NameSize] = {};
    char Size[SizeSize] = {};
    char Label[LabelSize] = {};
};
