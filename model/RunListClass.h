#pragma once

#include <cstdint>

#include "ItemClass.h"
#include "ListClass.h"

// A list of fixed-size items that is read from and written to a plain run of encodings, one after
// another.
class RunListClass : public ListClass {
public:
    RunListClass(int32_t maxCount, int32_t itemSize);

    // Copies the used bytes to data, touching nothing after them; false for null data or less room.
    bool WriteRun(uint8_t* data, int32_t size) const;

protected:
    // Empties the list, sets the byte budget to size and appends the size / ItemSize items at data
    // that decode and encode again with scratch, while the list has room.
    bool ReadRunWith(const uint8_t* data, int32_t size, ItemClass& scratch);
    // Appends the item at data in scratch's own encoding; false if the list is full or the item does
    // not decode or encode.
    bool Append(const uint8_t* data, ItemClass& scratch);
    bool IsFull() const { return Count >= MaxCount; }
};
