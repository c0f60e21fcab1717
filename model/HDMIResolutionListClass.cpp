/*
 * Keeps one-byte codes in the slots of the base list, so that writing them is a plain copy of the
 * used bytes.
 */
#include "HDMIResolutionListClass.h"

#include <cstring>

#include "HDMIResolutionClass.h"

namespace {

// The block stores the number of codes in three bits, which makes 7 the most it can announce.
constexpr int32_t SlotCount = 7;

}  // namespace

HDMIResolutionListClass::HDMIResolutionListClass() : ListClass(SlotCount, 1) {}

bool HDMIResolutionListClass::Read(const uint8_t* data, int32_t count) {
    if (data == nullptr) return false;
    HDMIResolutionClass scratch;
    return ReadItems(data, count, count, scratch);
}

bool HDMIResolutionListClass::Write(uint8_t* data, int32_t room) const {
    if (data == nullptr || room < UsedBytes) return false;
    std::memcpy(data, GetData(), static_cast<size_t>(UsedBytes));
    return true;
}
