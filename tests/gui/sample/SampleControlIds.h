#pragma once

#include <cstdint>

// The control ids of the sample program, shared with the tests that drive it.
namespace SampleControlIds {
inline constexpr int32_t StandardGroupBox = 101;
inline constexpr int32_t StandardListBox = 102;
inline constexpr int32_t StandardAddButton = 103;
inline constexpr int32_t StandardEditButton = 104;
inline constexpr int32_t StandardDeleteButton = 105;
inline constexpr int32_t StandardUpButton = 106;
inline constexpr int32_t StandardDownButton = 107;
inline constexpr int32_t EstablishedCheckBox = 108;
inline constexpr int32_t EstablishedResetButton = 109;
inline constexpr int32_t RateLabel = 201;
inline constexpr int32_t Rate = 202;
inline constexpr int32_t RateUnit = 203;
}  // namespace SampleControlIds
