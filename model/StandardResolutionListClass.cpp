/*
 * Gathers the 2-byte standard resolution codes of an EDID base block into one list and lays them
 * out again. Reading takes the eight codes at byte 38 first, then up to six from each descriptor
 * tagged FA; writing fills the places in the same order. Eight plus four times six gives the limit
 * of 32 codes. Both directions address the data relative to byte 38, not to the start of the
 * block.
 */
#include "StandardResolutionListClass.h"

#include <algorithm>
#include <cstring>

#include "StandardResolutionClass.h"

namespace {

// Offsets from base-block byte 38.
constexpr int32_t kCodeSize = 2;
constexpr int32_t kBlockCodeCount = 8;
constexpr int32_t kDescriptorsOffset = 54 - 38;
constexpr int32_t kDescriptorSize = 18;
constexpr int32_t kDescriptorCount = 4;

// Within a descriptor slot.
constexpr int32_t kTagLength = 5;
constexpr uint8_t kStandardTimingTag[kTagLength] = {0x00, 0x00, 0x00, 0xFA, 0x00};
constexpr uint8_t kDummyTag[kTagLength] = {0x00, 0x00, 0x00, 0x10, 0x00};
constexpr int32_t kTagByte = 3;
constexpr int32_t kDescriptorCodesOffset = 5;
constexpr int32_t kDescriptorCodeCount = 6;
constexpr int32_t kTerminatorByte = 17;
constexpr uint8_t kTerminator = 0x0A;

// An unused code is 01 01.
constexpr uint8_t kUnused = 0x01;

bool HasTag(const uint8_t* descriptor, const uint8_t* tag) {
    return std::memcmp(descriptor, tag, kTagLength) == 0;
}

uint8_t* Descriptor(uint8_t* data, int32_t index) {
    return data + kDescriptorsOffset + index * kDescriptorSize;
}

const uint8_t* Descriptor(const uint8_t* data, int32_t index) {
    return data + kDescriptorsOffset + index * kDescriptorSize;
}

// Expects a slot tagged as dummy: that tag differs from the standard-timing tag in byte 3 alone,
// so changing 10 to FA is enough. All six codes start as 01 01, because WriteCodes may fill fewer.
void MakeStandardTimingDescriptor(uint8_t* descriptor) {
    descriptor[kTagByte] = kStandardTimingTag[kTagByte];
    std::memset(descriptor + kDescriptorCodesOffset, kUnused, kDescriptorCodeCount * kCodeSize);
    descriptor[kTerminatorByte] = kTerminator;
}

}  // namespace

StandardResolutionListClass::StandardResolutionListClass(int32_t maxCount)
    : RunListClass(maxCount, kCodeSize) {}

bool StandardResolutionListClass::ReadBaseBlock(const uint8_t* data, int32_t size) {
    if (data == nullptr) return false;
    DeleteAll();
    if (!SetMaxBytes(size)) return false;
    AppendCodes(data, kBlockCodeCount);
    for (int32_t i = 0; i < kDescriptorCount && !IsFull(); i++) {
        const uint8_t* descriptor = Descriptor(data, i);
        if (HasTag(descriptor, kStandardTimingTag))
            AppendCodes(descriptor + kDescriptorCodesOffset, kDescriptorCodeCount);
    }
    UpdateUsedBytes();
    return true;
}

bool StandardResolutionListClass::WriteBaseBlock(uint8_t* data) const {
    if (data == nullptr) return false;
    std::memset(data, kUnused, kBlockCodeCount * kCodeSize);
    int32_t next = WriteCodes(data, 0, kBlockCodeCount);
    // Only dummy slots are taken, so other descriptors keep their content, and a slot is converted
    // only while codes are left. With 10 codes, 8 go to the block and 2 to the first dummy slot,
    // whose other four places stay 01 01.
    for (int32_t i = 0; i < kDescriptorCount && next < Count; i++) {
        uint8_t* descriptor = Descriptor(data, i);
        if (!HasTag(descriptor, kDummyTag)) continue;
        MakeStandardTimingDescriptor(descriptor);
        next = WriteCodes(descriptor + kDescriptorCodesOffset, next, kDescriptorCodeCount);
    }
    return next == Count;
}

bool StandardResolutionListClass::ReadRun(const uint8_t* data, int32_t size) {
    StandardResolutionClass scratch;
    return ReadRunWith(data, size, scratch);
}

void StandardResolutionListClass::AppendCodes(const uint8_t* codes, int32_t count) {
    StandardResolutionClass scratch;
    for (int32_t i = 0; i < count && !IsFull(); i++) Append(codes + i * kCodeSize, scratch);
}

// first must not exceed Count, or the copy length would turn negative; the loop condition in
// WriteBaseBlock ensures this. With Count 10, first 8 and count 6, it copies 2 codes and returns
// 10.
int32_t StandardResolutionListClass::WriteCodes(uint8_t* data, int32_t first, int32_t count) const {
    const int32_t n = std::min(count, Count - first);
    std::memcpy(data, Slot(first), static_cast<size_t>(n) * kCodeSize);
    return first + n;
}
