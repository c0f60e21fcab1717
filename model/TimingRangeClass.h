#pragma once

#include <algorithm>
#include <cstdint>

// An inclusive range of one timing value.
struct TimingRangeClass {
    int64_t Min;
    int64_t Max;

    constexpr bool Holds(int64_t value) const { return value >= Min && value <= Max; }
    // The value limited to the range; a blank value counts as the minimum.
    constexpr int64_t Clamp(int64_t value) const { return std::clamp(value, Min, Max); }
};
