/*
 * Gives each control of the properties dialog its own number, with the groups starting at 101,
 * 111, 121 and 131. The numbers are unique only within this dialog, as the standard resolution
 * dialog also counts from 101.
 */
#pragma once

#include <cstdint>

// The control ids of the properties dialog.
namespace PropertiesControlIds {
inline constexpr int32_t NameGroupBox = 101;
inline constexpr int32_t Name = 102;
inline constexpr int32_t IncludeName = 103;
inline constexpr int32_t ProductIDGroupBox = 111;
inline constexpr int32_t ProductIDLabel = 112;
inline constexpr int32_t ProductID = 113;
inline constexpr int32_t ProductIDResetButton = 114;
inline constexpr int32_t SerialIDLabel = 115;
inline constexpr int32_t SerialID = 116;
inline constexpr int32_t SerialNumberGroupBox = 121;
inline constexpr int32_t SerialNumber = 122;
inline constexpr int32_t IncludeSerialNumber = 123;
// Unlike the groups before it, this one runs past ten ids, from 131 through 145, so a group added
// after it has to start above 145.
inline constexpr int32_t RangeLimitsGroupBox = 131;
inline constexpr int32_t VRateLabel = 132;
inline constexpr int32_t MinVRate = 133;
inline constexpr int32_t VRateDash = 134;
inline constexpr int32_t MaxVRate = 135;
inline constexpr int32_t VRateUnit = 136;
inline constexpr int32_t HRateLabel = 137;
inline constexpr int32_t MinHRate = 138;
inline constexpr int32_t HRateDash = 139;
inline constexpr int32_t MaxHRate = 140;
inline constexpr int32_t HRateUnit = 141;
inline constexpr int32_t PClockLabel = 142;
inline constexpr int32_t MaxPClock = 143;
inline constexpr int32_t PClockUnit = 144;
inline constexpr int32_t IncludeRangeLimits = 145;
}  // namespace PropertiesControlIds
