/*
 * Wraps a list of fixed-size timings in a 3-byte block header, leaving the items to the list base
 * class.
 */
#include "DIDDetailedResolutionListClass.h"

#include "DetailedResolutionClass.h"

namespace {
constexpr int32_t kTimingSize = DetailedResolutionClass::DisplayIdSize;
constexpr int32_t kHeaderLength = 3;
constexpr uint8_t kTypeITimingTag = 0x03;
constexpr int32_t kTagByte = 0;
constexpr int32_t kRevisionByte = 1;
constexpr int32_t kPayloadLengthByte = 2;
}  // namespace

DIDDetailedResolutionListClass::DIDDetailedResolutionListClass(int32_t maxCount)
    : ListClass(maxCount, kTimingSize) {}

bool DIDDetailedResolutionListClass::Read(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < kHeaderLength || data[kTagByte] != kTypeITimingTag) return false;
    // The scratch item's type selects the 20-byte form for decoding.
    DetailedResolutionClass scratch(DetailedResolutionClass::DisplayIdType);
    // Passes both the length the header claims and the bytes really present after it.
    return ReadItems(data + kHeaderLength, data[kPayloadLengthByte], size - kHeaderLength, scratch);
}

bool DIDDetailedResolutionListClass::Write(uint8_t* data, int32_t size) const {
    // A failure here returns before the header bytes are set.
    if (!WriteItems(data, size, kHeaderLength)) return false;
    data[kTagByte] = kTypeITimingTag;
    data[kRevisionByte] = 0x00;
    // The length leaves out the header: five timings give 100.
    data[kPayloadLengthByte] = static_cast<uint8_t>(UsedBytes);
    return true;
}
