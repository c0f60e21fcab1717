/*
 * Keeps a list of one-byte video descriptors and reads or writes it as a plain or a 4:2:0 video
 * data block. The 4:2:0 form spends one payload byte on its extended tag, so a change of form by
 * Set420, Reset or UndoReset also moves the byte budget by one. The flag has its own saved and
 * replaced copies beside the state kept by ListClass.
 */
#include "TVResolutionListClass.h"

#include <algorithm>
#include <utility>

#include "DataBlockFormat.h"
#include "TVResolutionClass.h"

namespace {

constexpr int32_t SlotCount = 31;
constexpr int32_t VideoTagCode = 2;
constexpr uint8_t YCbCr420VideoTag = 14;
constexpr int32_t LongestPayload = 0x1F;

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
    // The old budget is kept because MoveBudget clamps, so the opposite delta might not restore
    // it: 0 less 1 stays 0, and adding 1 then gives 1.
    const int32_t budget = MaxBytes;
    MoveBudget(Is420 - SavedIs420);
    if (!ListClass::Reset()) {
        SetBudget(budget);
        return false;
    }
    // The flag given up goes to ReplacedIs420, where UndoReset finds it.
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
    using namespace DataBlockFormat;
    if (IsBlockOf(data, room, VideoTagCode, 1)) {
        Is420 = false;
    } else if (IsExtendedBlockOf(data, room, YCbCr420VideoTag, 2)) {
        Is420 = true;
    } else {
        return false;
    }
    TVResolutionClass scratch;
    // The payload length counts the extended tag byte, which is no descriptor: a 4:2:0 block with
    // payload 5 holds 4 codes, from byte 2 on. Is420 must be set by now, as HeaderLength depends
    // on it.
    return ReadItems(data + HeaderLength(), PayloadLength(data) - Is420, room - HeaderLength(), scratch);
}

bool TVResolutionListClass::Write(uint8_t* data, int32_t room) const {
    using namespace DataBlockFormat;
    const int32_t length = Is420 + UsedBytes;
    if (length > LongestPayload || !WriteItems(data, room, HeaderLength())) return false;
    if (Is420) {
        data[0] = Header(ExtendedTagCode, length);
        data[1] = YCbCr420VideoTag;
    } else {
        data[0] = Header(VideoTagCode, length);
    }
    return true;
}

bool TVResolutionListClass::CanToggle420() const { return Is420 || CanAdd(); }

bool TVResolutionListClass::Set420(bool flag) {
    if (!CanToggle420()) return false;
    // Must run before Is420 changes, since the delta is old minus new: switching to 4:2:0 gives
    // -1, switching back +1.
    MoveBudget(Is420 - flag);
    Is420 = flag;
    return true;
}
