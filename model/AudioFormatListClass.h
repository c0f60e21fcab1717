#pragma once

#include <cstdint>

#include "ItemClass.h"
#include "ListClass.h"

// An Audio Data Block (tag code 1): a list of short audio descriptors behind the header byte.
class AudioFormatListClass : public ListClass, public ItemClass {
public:
    AudioFormatListClass();

    // Reads the block at data within a room of size bytes, header included; descriptors that do not
    // fit the room or the ten slots are dropped.
    bool Read(const uint8_t* data, int32_t size) override;
    // Writes the header and the descriptors in list order, zeroing the rest of the room.
    bool Write(uint8_t* data, int32_t size) const override;
};
