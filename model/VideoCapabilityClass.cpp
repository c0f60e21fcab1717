/*
 * Moves one byte of capability flags into and out of a three-byte extended data block and gives
 * access to its single bits.
 */
#include "VideoCapabilityClass.h"

#include "DataBlockFormat.h"
#include "FlagBits.h"

namespace {
constexpr int32_t VideoCapabilityTagCode = 0;
constexpr int32_t BlockSize = 3;
constexpr int32_t CapabilityMask = 0xFF;
}  // namespace

bool VideoCapabilityClass::Read(const uint8_t* data, int32_t size) {
    // A block that fails the check leaves the earlier flags as they were.
    if (!DataBlockFormat::IsExtendedBlockOf(data, size, VideoCapabilityTagCode, BlockSize)) return false;
    CapabilityFlags = data[2];
    return true;
}

bool VideoCapabilityClass::Write(uint8_t* data, int32_t size) const {
    using namespace DataBlockFormat;
    if (!ClearRoom(data, size, BlockSize)) return false;
    // The header's length leaves out the header byte itself, so this block states 2.
    data[0] = Header(ExtendedTagCode, BlockSize - 1);
    data[1] = VideoCapabilityTagCode;
    data[2] = CapabilityFlags;
    return true;
}

bool VideoCapabilityClass::GetCapability(int32_t bit) const {
    return GetFlagBit(CapabilityFlags, CapabilityMask, bit);
}

bool VideoCapabilityClass::SetCapability(int32_t bit, bool flag) {
    return SetFlagBit(CapabilityFlags, CapabilityMask, bit, flag);
}
