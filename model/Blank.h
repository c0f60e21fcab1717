#pragma once

#include <cstdint>

// The no-value integer of every model field; in 64-bit fields it is sign-extended.
inline constexpr int32_t Blank = -2147483647;
