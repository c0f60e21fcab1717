#pragma once

#include <cstdint>

// Bits of a one-byte flag field of which only the bits of a mask may be read or changed.

// True when bit is one of the eight bits of a byte and set in mask.
inline bool IsFlagBit(int32_t mask, int32_t bit) { return bit >= 0 && bit < 8 && (mask & (1 << bit)) != 0; }

// The bit of value; false for a bit outside the mask.
inline bool GetFlagBit(int32_t value, int32_t mask, int32_t bit) {
    return IsFlagBit(mask, bit) && (value & (1 << bit)) != 0;
}

// Sets or clears the bit of value; false, and value unchanged, for a bit outside the mask.
template <typename T>
bool SetFlagBit(T& value, int32_t mask, int32_t bit, bool flag) {
    if (!IsFlagBit(mask, bit)) return false;
    const int32_t bitValue = 1 << bit;
    value = static_cast<T>(flag ? value | bitValue : value & ~bitValue);
    return true;
}
