/*
 * Holds fixed-size encoded items in one buffer and adds, replaces, deletes and swaps them as raw
 * bytes, using ItemClass only to encode and decode. The same buffer has room for two more copies
 * of the list, which Reset and UndoReset exchange with the current items. DataSlots and the Slots
 * of each copy mark how far non-zero bytes may reach, so copying and comparing can stop there.
 * ReadItems sets the limits, fills the list and saves the state, and later edits work within those
 * limits.
 */
#include "ListClass.h"

#include "PluralSuffix.h"
#include "TextFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Storage is sized from ByteLimit, which the class declares earlier and so initialises first. The
// literals put Saved in the second third of Storage and Replaced in the last.
ListClass::ListClass(int32_t maxCount, int32_t itemSize)
    : MaxCount(maxCount),
      CountLimit(maxCount),
      ItemSize(itemSize),
      MaxBytes(maxCount * itemSize),
      ByteLimit(maxCount * itemSize),
      Storage(static_cast<size_t>(ByteLimit) * 3, 0),
      Saved{0, 0, 1, 0},
      Replaced{0, 0, 2, 0} {}

int32_t ListClass::GetCount() const { return Count; }

int32_t ListClass::GetMaxCount() const { return MaxCount; }

int32_t ListClass::GetUsedBytes() const { return UsedBytes; }

int32_t ListClass::GetMaxBytes() const { return MaxBytes; }

int32_t ListClass::GetItemSize(int32_t index) const { return IsValidIndex(index) ? ItemSize : 0; }

int32_t ListClass::GetItemRoom(int32_t index) const {
    // For an existing item its own bytes count as free again; for the slot after the last,
    // GetItemSize is 0 and just the free bytes remain.
    return std::min(ItemSize, GetItemSize(index) + GetFreeBytes());
}

int32_t ListClass::GetFreeSlots() const { return GetMaxCount() - GetCount(); }

int32_t ListClass::GetFreeBytes() const { return GetMaxBytes() - GetUsedBytes(); }

bool ListClass::GetSlotsCaption(const char* prefix, char* out, int32_t outSize) const {
    if (GetMaxCount() > 0) {
        const int32_t free = GetFreeSlots();
        FormatText(out, outSize, "%s(%d slot%s left) ", prefix, free, PluralSuffix(free));
    } else {
        FormatText(out, outSize, "%s(no space left) ", prefix);
    }
    return true;
}

bool ListClass::GetBytesCaption(const char* prefix, char* out, int32_t outSize) const {
    const int32_t free = GetFreeBytes();
    FormatText(out, outSize, "%s(%d byte%s left) ", prefix, free, PluralSuffix(free));
    return true;
}

bool ListClass::UpdateUsedBytes() {
    UsedBytes = Count * ItemSize;
    return true;
}

bool ListClass::SetMaxCount(int32_t n) {
    // Items already held are not dropped to meet a lower limit. A larger n is cut to CountLimit,
    // as Storage has no bytes for more.
    if (n < Count) return false;
    MaxCount = std::min(n, CountLimit);
    MaxBytes = MaxCount * ItemSize;
    return true;
}

// Rounds down to whole items: 10 bytes with ItemSize 3 allow 3 items, and MaxBytes becomes 9.
bool ListClass::SetMaxBytes(int32_t n) { return n >= 0 && SetMaxCount(n / ItemSize); }

bool ListClass::CanAdd() const {
    return Count >= 0 && Count < MaxCount && UsedBytes >= 0 && UsedBytes < MaxBytes;
}

bool ListClass::Add(const ItemClass& item) {
    if (Count < 0 || Count >= MaxCount) return false;
    if (!item.Write(Slot(Count), GetItemRoom(Count))) return false;
    Count++;
    UpdateUsedBytes();
    return true;
}

bool ListClass::CanEdit(int32_t index) const { return IsValidIndex(index); }

bool ListClass::Get(int32_t index, ItemClass& item) const {
    if (!IsValidIndex(index)) return false;
    return item.Read(Slot(index), GetItemRoom(index));
}

bool ListClass::Set(int32_t index, const ItemClass& item) {
    if (!IsValidIndex(index)) return false;
    if (!item.Write(Slot(index), GetItemRoom(index))) return false;
    UpdateUsedBytes();
    return true;
}

bool ListClass::CanDelete(int32_t index) const { return IsValidIndex(index); }

bool ListClass::Delete(int32_t index) {
    if (!IsValidIndex(index)) return false;
    std::memmove(Slot(index), Slot(index + 1), static_cast<size_t>(Count - 1 - index) * ItemSize);
    // The freed last slot must be zero again, since DiffersFromCurrent compares raw bytes beyond
    // Count too.
    std::memset(Slot(Count - 1), 0, static_cast<size_t>(ItemSize));
    Count--;
    UpdateUsedBytes();
    return true;
}

bool ListClass::CanDeleteAll() const { return Count != 0; }

bool ListClass::DeleteAll() {
    std::memset(Storage.data(), 0, static_cast<size_t>(DataSlots) * ItemSize);
    DataSlots = 0;
    Count = 0;
    UsedBytes = 0;
    return true;
}

bool ListClass::SaveState() {
    Keep(Saved);
    Keep(Replaced);
    return true;
}

bool ListClass::Fits(const KeptState& state) const {
    return state.Count >= 0 && state.Count <= MaxCount && state.Bytes >= 0 && state.Bytes <= MaxBytes;
}

bool ListClass::DiffersFromCurrent(const KeptState& state) const {
    // Slots past both marks are zero on both sides and need no comparing. Count is compared as
    // well, because an added item encoded as zeros would not show in the bytes.
    const size_t compared = static_cast<size_t>(std::max(DataSlots, state.Slots)) * ItemSize;
    return Count != state.Count || std::memcmp(Storage.data(), KeptBytes(state), compared) != 0;
}

void ListClass::Keep(KeptState& state) {
    CopySlots(Storage.data(), DataSlots, KeptBytes(state), state.Slots);
    state.Count = Count;
    state.Bytes = UsedBytes;
}

bool ListClass::Restore(const KeptState& state, KeptState& kept) {
    // Tested before Keep, so a refusal leaves the list and both copies untouched. The limits may
    // have dropped since the state was kept.
    if (!Fits(state)) return false;
    Keep(kept);
    CopySlots(KeptBytes(state), state.Slots, Storage.data(), DataSlots);
    Count = state.Count;
    UsedBytes = state.Bytes;
    return true;
}

void ListClass::CopySlots(const uint8_t* from, int32_t fromSlots, uint8_t* to, int32_t& toSlots) const {
    std::memcpy(to, from, static_cast<size_t>(fromSlots) * ItemSize);
    // Clears what the target held beyond the source: from 2 slots onto 5, slots 2 to 4 are zeroed.
    if (toSlots > fromSlots)
        std::memset(to + static_cast<size_t>(fromSlots) * ItemSize, 0,
                    static_cast<size_t>(toSlots - fromSlots) * ItemSize);
    toSlots = fromSlots;
}

bool ListClass::CanReset() const { return Fits(Saved) && DiffersFromCurrent(Saved); }

bool ListClass::Reset() { return Restore(Saved, Replaced); }

bool ListClass::CanUndoReset() const { return Fits(Replaced) && DiffersFromCurrent(Replaced); }

// Swaps the roles of the copies, so a Reset after this returns to the items replaced here.
bool ListClass::UndoReset() { return Restore(Replaced, Saved); }

bool ListClass::CanExchange(int32_t a, int32_t b) const { return IsValidIndex(a) && IsValidIndex(b); }

bool ListClass::Exchange(int32_t a, int32_t b) {
    if (!CanExchange(a, b)) return false;
    if (a != b) std::swap_ranges(Slot(a), Slot(a) + ItemSize, Slot(b));
    return true;
}

bool ListClass::ReadItems(const uint8_t* payload, int32_t payloadLength, int32_t room, ItemClass& scratch) {
    // Emptying first lets SetMaxBytes accept a small room, which it refuses while more items are
    // held than would fit.
    DeleteAll();
    if (!SetMaxBytes(room)) return false;
    const int32_t n = std::min(payloadLength, room) / ItemSize;  // never past the bytes there are
    for (int32_t i = 0; i < n && Count < MaxCount; i++) {
        // A refused item leaves Count alone, so the next one takes the same slot and no gap
        // arises. The slot is zeroed in between because Write may have left bytes in it.
        if (scratch.Read(payload + static_cast<size_t>(i) * ItemSize, ItemSize) &&
            scratch.Write(Slot(Count), ItemSize))
            Count++;
        else
            std::memset(Slot(Count), 0, static_cast<size_t>(ItemSize));
    }
    UpdateUsedBytes();
    SaveState();
    return true;
}

bool ListClass::WriteItems(uint8_t* data, int32_t size, int32_t headerLength) const {
    if (data == nullptr || size < UsedBytes + headerLength) return false;
    std::memset(data, 0, static_cast<size_t>(size));
    std::memcpy(data + headerLength, Storage.data(), static_cast<size_t>(UsedBytes));
    return true;
}
