#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "model/ItemClass.h"
#include "model/ListClass.h"

using Bytes = std::vector<uint8_t>;

// An item that is a fixed run of bytes: it writes them when they fit the room and reads what it is given.
class RawItem : public ItemClass {
public:
    explicit RawItem(Bytes bytes = {}) : Value(std::move(bytes)) {}
    bool Read(const uint8_t* data, int32_t size) override {
        if (data == nullptr || size <= 0) return false;
        Value.assign(data, data + size);
        return true;
    }
    bool Write(uint8_t* data, int32_t size) const override {
        if (data == nullptr || size < static_cast<int32_t>(Value.size())) return false;
        std::memcpy(data, Value.data(), Value.size());
        return true;
    }
    Bytes Value;
};

// The encoded bytes of item index of a list.
inline Bytes ItemBytes(const ListClass& list, int32_t index) {
    const uint8_t* slot = list.GetData() + index * list.GetItemSlotSize();
    return Bytes(slot, slot + list.GetItemSize(index));
}

inline std::vector<Bytes> AllItems(const ListClass& list) {
    std::vector<Bytes> items;
    for (int32_t i = 0; i < list.GetCount(); i++) items.push_back(ItemBytes(list, i));
    return items;
}

// Bytes followed by count copies of fill.
inline Bytes Padded(Bytes bytes, size_t count, uint8_t fill = 0) {
    bytes.insert(bytes.end(), count, fill);
    return bytes;
}
