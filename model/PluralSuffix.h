#pragma once

#include <cstdint>

// The plural ending of a counted word: "s" unless the count is exactly 1.
inline const char* PluralSuffix(int32_t n) { return n == 1 ? "" : "s"; }
