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

namespace VICResolutionIds {
inline constexpr int32_t ResolutionGroupBox = 201;
inline constexpr int32_t ModeComboBox = 202;
inline constexpr int32_t FormatLabel = 203;
inline constexpr int32_t FormatComboBox = 204;
inline constexpr int32_t CodeLabel = 205;
inline constexpr int32_t Code = 206;
inline constexpr int32_t CodeRangeLabel = 207;
inline constexpr int32_t Native = 208;
}  // namespace VICResolutionIds

namespace TVResolutionListIds {
inline constexpr int32_t YCbCr420 = 301;
inline constexpr int32_t TVGroupBox = 302;
inline constexpr int32_t TVListBox = 303;
inline constexpr int32_t TVAddButton = 304;
inline constexpr int32_t TVEditButton = 305;
inline constexpr int32_t TVDeleteButton = 306;
inline constexpr int32_t TVDeleteAllButton = 307;
inline constexpr int32_t TVResetButton = 308;
inline constexpr int32_t TVUpButton = 309;
inline constexpr int32_t TVDownButton = 310;
}  // namespace TVResolutionListIds
