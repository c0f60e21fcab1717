/*
 * Converts between a plain run of fixed-size encodings and the list's slots, passing each incoming
 * item through a scratch item so that only encodings it can decode and write back are kept.
 */
#include "RunListClass.h"

#include <cstring>

RunListClass::RunListClass(int32_t maxCount, int32_t itemSize) : ListClass(maxCount, itemSize) {}

bool RunListClass::WriteRun(uint8_t* data, int32_t size) const {
    if (data == nullptr || size < UsedBytes) return false;
    std::memcpy(data, GetData(), static_cast<size_t>(UsedBytes));
    return true;
}

bool RunListClass::ReadRunWith(const uint8_t* data, int32_t size, ItemClass& scratch) {
    if (data == nullptr) return false;
    DeleteAll();
    if (!SetMaxBytes(size)) return false;
    const int32_t n = size / ItemSize;
    // Append's result is ignored, so an item that fails is skipped and the next one takes its
    // slot.
    for (int32_t i = 0; i < n && !IsFull(); i++) Append(data + static_cast<size_t>(i) * ItemSize, scratch);
    UpdateUsedBytes();
    return true;
}

bool RunListClass::Append(const uint8_t* data, ItemClass& scratch) {
    if (IsFull()) return false;
    if (!scratch.Read(data, ItemSize) || !scratch.Write(Slot(Count), ItemSize)) {
        // Clears what a failed Write may have left in the slot; Count has not moved.
        std::memset(Slot(Count), 0, static_cast<size_t>(ItemSize));
        return false;
    }
    Count++;
    UpdateUsedBytes();
    return true;
}
