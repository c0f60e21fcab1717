#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/ItemClass.h"
#include "model/ListClass.h"

// Data blocks as bytes or as hexadecimal text ("E3 05 C0 80") for tables of cases, read and written
// in rooms of an exact size.
namespace DataBlockBytes {

using Bytes = std::vector<uint8_t>;

inline Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    std::istringstream in(hex);
    unsigned value;
    while (in >> std::hex >> value) bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

inline std::string Hex(const uint8_t* data, size_t size) {
    std::string text;
    char byte[4];
    for (size_t i = 0; i < size; i++) {
        snprintf(byte, sizeof byte, "%s%02X", i == 0 ? "" : " ", data[i]);
        text += byte;
    }
    return text;
}

inline std::string Hex(const Bytes& bytes) { return Hex(bytes.data(), bytes.size()); }

// Bytes followed by count copies of fill.
inline Bytes Padded(Bytes bytes, size_t count, uint8_t fill = 0) {
    bytes.insert(bytes.end(), count, fill);
    return bytes;
}

// Reads the block from a buffer of exactly room bytes (the block cut or padded with zeros), so
// that a read past the room is caught by the sanitizers. A negative room is the block's length.
inline bool ReadBytesInRoom(ItemClass& item, Bytes bytes, int32_t room = -1) {
    if (room >= 0) bytes.resize(static_cast<size_t>(room));
    return item.Read(bytes.data(), static_cast<int32_t>(bytes.size()));
}

inline bool ReadInRoom(ItemClass& item, const std::string& hex, int32_t room = -1) {
    return ReadBytesInRoom(item, FromHex(hex), room);
}

struct Written {
    bool Ok = false;
    std::string Block;  // the bytes up to the length in byte 0, as a CEA-861 data block header gives it
    std::string Room;   // all bytes of the room
    bool StayedInRoom = false;
    bool ZeroedBehindBlock = false;  // the bytes of the room after Block are 0
};

// Writes the item into a room of room bytes that is followed by guard bytes.
inline Written WriteInRoom(const ItemClass& item, int32_t room) {
    const uint8_t guard = 0xA5;
    Bytes buffer(static_cast<size_t>(room) + 8, guard);
    Written written;
    written.Ok = item.Write(buffer.data(), room);
    written.StayedInRoom =
        std::all_of(buffer.begin() + room, buffer.end(), [&](uint8_t b) { return b == guard; });
    const size_t size = std::min<size_t>(static_cast<size_t>(room), (buffer[0] & 0x1Fu) + 1);
    written.ZeroedBehindBlock =
        std::all_of(buffer.begin() + size, buffer.begin() + room, [](uint8_t b) { return b == 0; });
    written.Block = Hex(buffer.data(), size);
    written.Room = Hex(buffer.data(), static_cast<size_t>(room));
    return written;
}

// The data block written into a room of room bytes, the rest of which must be zeroed; empty when
// Write failed or wrote past the room.
inline std::string WrittenBlock(const ItemClass& item, int32_t room = 32) {
    const Written written = WriteInRoom(item, room);
    EXPECT_TRUE(written.StayedInRoom);
    if (!written.Ok || !written.StayedInRoom) return "";
    EXPECT_TRUE(written.ZeroedBehindBlock) << written.Room;
    return written.Block;
}

inline Bytes WrittenBytes(const ItemClass& item, int32_t room = 32) {
    return FromHex(WrittenBlock(item, room));
}

// All bytes of a room of room bytes, which Write must fill without passing it.
inline Bytes WrittenRoom(const ItemClass& item, int32_t room) {
    const Written written = WriteInRoom(item, room);
    EXPECT_TRUE(written.Ok);
    EXPECT_TRUE(written.StayedInRoom);
    return FromHex(written.Room);
}

// The item writes block into a room of room bytes, the rest of which it zeroes, but nothing into a
// null buffer or a room one byte short of the block.
inline void ExpectWritesOnlyIntoItsRoom(const ItemClass& item, const std::string& block, int32_t room) {
    const Bytes bytes = FromHex(block);
    const int32_t size = static_cast<int32_t>(bytes.size());
    EXPECT_FALSE(item.Write(nullptr, size));
    const Written shorter = WriteInRoom(item, size - 1);
    EXPECT_FALSE(shorter.Ok);
    EXPECT_TRUE(shorter.StayedInRoom);
    EXPECT_EQ(Hex(WrittenRoom(item, room)), Hex(Padded(bytes, static_cast<size_t>(room - size))));
}

// One row of a read and write table: the block as read, and what it writes back.
struct ReadWriteCase {
    const char* Name;
    const char* Block;
    int32_t Room;         // -1: the block's own length
    const char* Written;  // nullptr: refused
};

// Reads c.Block in c.Room into a copy of fresh and, when it reads, checks the item with
// check(item, c) and what it writes back against c.Written (nullptr: the read is refused).
template <typename Item, typename Case, typename Check>
void ExpectReadAndWrite(const Item& fresh, const Case& c, Check check) {
    SCOPED_TRACE(c.Name);
    Item item = fresh;
    ASSERT_EQ(ReadInRoom(item, c.Block, c.Room), c.Written != nullptr);
    if (c.Written == nullptr) return;
    check(static_cast<const Item&>(item), c);
    EXPECT_EQ(WrittenBlock(item), c.Written);
}

// A table of cases that extend ReadWriteCase with the item's own expectations.
template <typename Item, typename Case, size_t N, typename Check>
void ExpectReadsAndWrites(const Case (&cases)[N], Check check, const Item& fresh = Item()) {
    for (const Case& c : cases) ExpectReadAndWrite(fresh, c, check);
}

template <typename Item>
void ExpectReadsAndWrites(std::initializer_list<ReadWriteCase> cases) {
    for (const ReadWriteCase& c : cases)
        ExpectReadAndWrite(Item(), c, [](const Item&, const ReadWriteCase&) {});
}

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

}  // namespace DataBlockBytes
