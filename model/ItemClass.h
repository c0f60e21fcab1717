#pragma once

#include <cstdint>

// A codec with editable fields: decodes itself from EDID bytes and encodes itself into them.
class ItemClass {
public:
    virtual ~ItemClass() = default;

    // Decodes from size bytes at data; false for null data, too few bytes or an invalid item.
    virtual bool Read(const uint8_t* data, int32_t size) = 0;
    // Encodes into at most size bytes at data; false for null data, too little room or an invalid item.
    virtual bool Write(uint8_t* data, int32_t size) const = 0;
};
