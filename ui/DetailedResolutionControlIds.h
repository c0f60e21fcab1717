#pragma once

#include <cstdint>

// The control ids of the detailed resolution dialog. Each direction of the parameter grid takes
// a block of ids from its base: its values in the order of TimingAxisClass, its polarity list,
// its unit labels and its column head.
namespace DetailedResolutionControlIds {
inline constexpr int32_t TimingLabel = 100;
inline constexpr int32_t TimingComboBox = 101;
inline constexpr int32_t TimingCopyButton = 102;
inline constexpr int32_t TimingPasteButton = 103;
inline constexpr int32_t TimingResetButton = 104;
inline constexpr int32_t ParametersGroupBox = 105;

// Row labels in the order of TimingAxisClass, then the polarity row; Back to Total are the twins of
// Last0 to Last2.
inline constexpr int32_t RowLabel = 110;
inline constexpr int32_t PolarityLabel = 116;
inline constexpr int32_t Last0 = 120;
inline constexpr int32_t Last1 = 121;
inline constexpr int32_t Last2 = 122;

inline constexpr int32_t AxisPolarity = 6;
inline constexpr int32_t AxisUnit = 10;
inline constexpr int32_t AxisHead = 20;
inline constexpr int32_t HAxis = 200;
inline constexpr int32_t VAxis = 300;
inline constexpr int32_t HActive = HAxis;
inline constexpr int32_t HFront = HAxis + 1;
inline constexpr int32_t HSync = HAxis + 2;
inline constexpr int32_t HBack = HAxis + 3;
inline constexpr int32_t HBlank = HAxis + 4;
inline constexpr int32_t HTotal = HAxis + 5;
inline constexpr int32_t HPolarity = HAxis + AxisPolarity;
inline constexpr int32_t VActive = VAxis;
inline constexpr int32_t VFront = VAxis + 1;
inline constexpr int32_t VSync = VAxis + 2;
inline constexpr int32_t VBack = VAxis + 3;
inline constexpr int32_t VBlank = VAxis + 4;
inline constexpr int32_t VTotal = VAxis + 5;
inline constexpr int32_t VPolarity = VAxis + AxisPolarity;

inline constexpr int32_t FrequencyGroupBox = 400;
// Rate0 to Rate2 are the label twins of LastRate0 to LastRate2.
inline constexpr int32_t Rate0 = 410;
inline constexpr int32_t Rate1 = 411;
inline constexpr int32_t Rate2 = 412;
inline constexpr int32_t LastRate0 = 420;
inline constexpr int32_t LastRate1 = 421;
inline constexpr int32_t LastRate2 = 422;
inline constexpr int32_t VRate = 430;
inline constexpr int32_t HRate = 431;
inline constexpr int32_t PClock = 432;
inline constexpr int32_t RateUnit0 = 440;
inline constexpr int32_t ActualVRate = 450;
inline constexpr int32_t ActualHRate = 451;
inline constexpr int32_t Interlaced = 460;
inline constexpr int32_t Native = 461;
// The line that says which of the monitor's declared limits the timing goes beyond.
inline constexpr int32_t LimitsWarning = 470;
}  // namespace DetailedResolutionControlIds
