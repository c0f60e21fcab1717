#pragma once

#include <cstdint>

// The control ids of the standard resolution dialog.
namespace StandardResolutionControlIds {
inline constexpr int32_t ResolutionGroupBox = 101;
inline constexpr int32_t ModeComboBox = 102;
inline constexpr int32_t Width = 103;
inline constexpr int32_t SizeCross = 104;
inline constexpr int32_t Height = 105;
inline constexpr int32_t RateAt = 106;
inline constexpr int32_t RateLabel = 107;
inline constexpr int32_t Rate = 108;
inline constexpr int32_t RateUnit = 109;
}  // namespace StandardResolutionControlIds
