#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "model/ItemClass.h"

// Data blocks written as hexadecimal text ("E3 05 C0 80") for tables of cases.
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

// Reads the block from a buffer of exactly room bytes (the block cut or padded with zeros), so
// that a read past the room is caught by the sanitizers. A negative room is the block's length.
inline bool ReadInRoom(ItemClass& item, const std::string& hex, int32_t room = -1) {
    Bytes bytes = FromHex(hex);
    if (room >= 0) bytes.resize(static_cast<size_t>(room));
    return item.Read(bytes.data(), static_cast<int32_t>(bytes.size()));
}

struct Written {
    bool Ok = false;
    std::string Block;  // the bytes up to the size in the written header
    std::string Room;   // all bytes of the room
    bool StayedInRoom = false;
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
    written.Block = Hex(buffer.data(), size);
    written.Room = Hex(buffer.data(), static_cast<size_t>(room));
    return written;
}

// The block written into a room of room bytes; empty when Write failed or wrote past the room.
inline std::string WrittenBlock(const ItemClass& item, int32_t room = 32) {
    const Written written = WriteInRoom(item, room);
    EXPECT_TRUE(written.StayedInRoom);
    return written.Ok && written.StayedInRoom ? written.Block : "";
}

// One row of a read and write table: the block as read, and what it writes back.
struct ReadWriteCase {
    const char* Name;
    const char* Block;
    int32_t Room;         // -1: the block's own length
    const char* Written;  // nullptr: refused
};

// Reads each block into a fresh Item in its room and, when it reads, checks what it writes.
template <typename Item>
void ExpectReadsAndWrites(std::initializer_list<ReadWriteCase> cases) {
    for (const ReadWriteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Item item;
        ASSERT_EQ(ReadInRoom(item, c.Block, c.Room), c.Written != nullptr);
        if (c.Written == nullptr) continue;
        EXPECT_EQ(WrittenBlock(item), c.Written);
    }
}

}  // namespace DataBlockBytes
