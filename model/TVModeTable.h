#pragma once

#include <cstdint>

inline constexpr int32_t TVModeCount = 14;
inline constexpr int32_t TVFormatCount = 16;
inline constexpr int32_t TVOtherMode = TVModeCount - 1;

// The video codes offered per mode (row) and format (column); a row ends at its first 0 or at its
// last column. The last row is empty: "Other resolution", a code typed by the user.
extern const uint8_t TVModeTable[TVModeCount][TVFormatCount];
