#include "TVResolutionListClass.h"

#include <algorithm>
#include <utility>

#include "TVResolutionClass.h"

namespace {

constexpr int32_t SlotCount = 31;
constexpr uint8_t VideoTag = 2;
constexpr uint8_t ExtendedTagHeader = 0xE0;
constexpr uint8_t YCbCr420VideoTag = 14;
constexpr int32_t LengthBits = 0x1F;

}  // namespace

TVResolutionListClass::TVResolutionListClass() : ListClass(SlotCount, 1) {}

void TVResolutionListClass::SetBudget(int32_t budget) { MaxCount = MaxBytes = budget; }

void TVResolutionListClass::MoveBudget(int32_t delta) {
    SetBudget(std::clamp(MaxBytes + delta, 0, CountLimit));
}

bool TVResolutionListClass::SaveState() {
    SavedIs420 = ReplacedIs420 = Is420;
    return ListClass::SaveState();
}

bool TVResolutionListClass::CanReset() const { return Is420 != SavedIs420 || ListClass::CanReset(); }

bool TVResolutionListClass::Reset() {
    const int32_t budget = MaxBytes;
    MoveBudget(Is420 - SavedIs420);
    if (!ListClass::Reset()) {
        SetBudget(budget);
        return false;
    }
    ReplacedIs420 = std::exchange(Is420, SavedIs420);
    return true;
}

bool TVResolutionListClass::CanUndoReset() const {
    return Is420 != ReplacedIs420 || ListClass::CanUndoReset();
}

bool TVResolutionListClass::UndoReset() {
    const int32_t budget = MaxBytes;
    MoveBudget(Is420 - ReplacedIs420);
    if (!ListClass::UndoReset()) {
        SetBudget(budget);
        return false;
    }
    SavedIs420 = std::exchange(Is420, ReplacedIs420);
    return true;
}

// Byte 0: tag code 2 and the count, or tag code 7 and the count + 1 with byte 1 = extended tag 14;
// then one SVD per byte.
bool TVResolutionListClass::Read(const uint8_t* data, int32_t room) {
    if (data == nullptr || room < 1) return false;
    const uint8_t header = data[0];
    const int32_t length = header & LengthBits;
    if (header >> 5 == VideoTag) {
        Is420 = false;
    } else if (header >= ExtendedTagHeader && length != 0 && room >= 2 && data[1] == YCbCr420VideoTag) {
        Is420 = true;
    } else {
        return false;
    }
    TVResolutionClass scratch;
    return ReadItems(data + HeaderLength(), length - Is420, room - HeaderLength(), scratch);
}

bool TVResolutionListClass::Write(uint8_t* data, int32_t room) const {
    const int32_t length = Is420 + UsedBytes;
    if (length > LengthBits || !WriteItems(data, room, HeaderLength())) return false;
    if (Is420) {
        data[0] = static_cast<uint8_t>(ExtendedTagHeader | length);
        data[1] = YCbCr420VideoTag;
    } else {
        data[0] = static_cast<uint8_t>(VideoTag << 5 | length);
    }
    return true;
}

bool TVResolutionListClass::CanToggle420() const { return Is420 || CanAdd(); }

bool TVResolutionListClass::Set420(bool flag) {
    if (!CanToggle420()) return false;
    MoveBudget(Is420 - flag);
    Is420 = flag;
    return true;
}
