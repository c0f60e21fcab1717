#pragma once

#include <cstdint>

// The control ids of the data block dialogs, one namespace per dialog; OK and Cancel are IDOK and
// IDCANCEL in every dialog.
namespace FreeSyncRangeIds {
inline constexpr int32_t RangeLimitsGroupBox = 101;
inline constexpr int32_t VRateLabel = 102;
inline constexpr int32_t MinVRate = 103;
inline constexpr int32_t DashLabel = 104;
inline constexpr int32_t MaxVRate = 105;
inline constexpr int32_t HzLabel = 106;
}  // namespace FreeSyncRangeIds
