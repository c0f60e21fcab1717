#pragma once

#include <array>
#include <cstdint>

#include "VICEntry.h"

inline constexpr int32_t VICCodeCount = 256;

// The formats of the video identification codes 0 to 255, indexed by code.
extern const std::array<VICEntry, VICCodeCount> VICTable;
