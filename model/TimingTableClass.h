#pragma once

#include <cstdint>

// The built-in tables of well-known timings: the standard timings, matched by active size, scan
// type and a refresh-rate range, and the native timings, matched by active size and scan type.
class TimingTableClass {
public:
    struct RowClass {
        int32_t HActive;
        int32_t VActive;  // per field when interlaced
        bool Interlaced;
        int64_t MinVRate;  // mHz; a native row's range is its one rate
        int64_t MaxVRate;
        int32_t HFront, HSync, HBack;
        int32_t VFront, VSync, VBack;
        bool HPolarity, VPolarity;  // true is positive
    };

    // The first standard timing of the size and scan type whose rate range holds vRate, or null.
    static const RowClass* FindStandard(int32_t hActive, int32_t vActive, bool interlaced, int64_t vRate);
    // The native timing of the size and scan type, or null.
    static const RowClass* FindNative(int32_t hActive, int32_t vActive, bool interlaced);
};
