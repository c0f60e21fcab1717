/*
 * Converts between the block's bytes and a pair of refresh rates, carrying the other payload bytes
 * through unchanged. A rate byte of 0 and a Blank rate stand for each other. Write does not fail
 * on a bad rate but stores it as 0, using the same checks that callers can query.
 */
#include "FreeSyncRangeClass.h"

#include <algorithm>
#include <iterator>

#include "DataBlockFormat.h"

namespace {

constexpr int32_t HeadSize = 8;  // header, identifier, two kept bytes, the two rates
constexpr int32_t MinBlockSize = HeadSize + 1;

bool IsRate(int32_t value) { return value >= 1 && value <= 255; }
int32_t ReadRate(uint8_t byte) { return byte == 0 ? Blank : byte; }

}  // namespace

bool FreeSyncRangeClass::Read(const uint8_t* data, int32_t size) {
    using namespace DataBlockFormat;
    if (!IsVendorBlockOf(data, size, FreeSyncIdentifier, MinBlockSize)) return false;
    Byte4 = data[4];
    Byte5 = data[5];
    MinRefresh = ReadRate(data[6]);
    MaxRefresh = ReadRate(data[7]);
    // The header's 5-bit length allows 32 bytes in all, so the tail is at most 32 - 8 = 24 bytes,
    // just what ExtraBytes holds.
    ExtraLength = SizeOf(data) - HeadSize;
    std::fill(std::begin(ExtraBytes), std::end(ExtraBytes), 0);
    std::copy_n(data + HeadSize, ExtraLength, ExtraBytes);
    return true;
}

bool FreeSyncRangeClass::Write(uint8_t* data, int32_t size) const {
    using namespace DataBlockFormat;
    if (!ClearRoom(data, size, std::max(MinBlockSize, HeadSize + ExtraLength))) return false;
    data[0] = Header(VendorTagCode, HeadSize - 1 + ExtraLength);
    WriteIdentifier(data, FreeSyncIdentifier);
    data[4] = static_cast<uint8_t>(Byte4);
    data[5] = static_cast<uint8_t>(Byte5);
    data[6] = static_cast<uint8_t>(IsMinValid() ? MinRefresh : 0);
    data[7] = static_cast<uint8_t>(IsMaxValid() ? MaxRefresh : 0);
    std::copy_n(ExtraBytes, ExtraLength, data + HeadSize);
    return true;
}

// The order of the two rates counts only when both are in range: 48 with a Blank maximum is valid,
// but with 144 as minimum and 48 as maximum both rates fail and both are written as 0.
bool FreeSyncRangeClass::IsMinValid() const {
    return IsRate(MinRefresh) && !(IsRate(MaxRefresh) && MinRefresh > MaxRefresh);
}

bool FreeSyncRangeClass::IsMaxValid() const {
    return IsRate(MaxRefresh) && !(IsRate(MinRefresh) && MaxRefresh < MinRefresh);
}

bool FreeSyncRangeClass::IsValid() const { return IsMinValid() && IsMaxValid(); }
