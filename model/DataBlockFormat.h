#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

// The byte form of a CEA-861 data block: a header byte with the tag code in bits 7-5 and the
// payload length in bits 4-0, then the payload. The size of a block counts the header.
namespace DataBlockFormat {

inline constexpr int32_t AudioTagCode = 1;
inline constexpr int32_t VendorTagCode = 3;
inline constexpr int32_t SpeakerTagCode = 4;
inline constexpr int32_t ExtendedTagCode = 7;

// Vendor-specific blocks: header, identifier (least significant byte first), then their own bytes.
inline constexpr int32_t IdentifierLength = 3;
inline constexpr int32_t HDMIIdentifier = 0x000C03;
inline constexpr int32_t HDMIForumIdentifier = 0xC45DD8;
inline constexpr int32_t FreeSyncIdentifier = 0x00001A;

// The identifier of a vendor-specific block, from bytes 1 to 3.
inline int32_t IdentifierOf(const uint8_t* block) { return block[1] | block[2] << 8 | block[3] << 16; }

// Writes identifier into bytes 1 to 3 of a block.
inline void WriteIdentifier(uint8_t* block, int32_t identifier) {
    for (int32_t i = 0; i < IdentifierLength; i++) block[1 + i] = static_cast<uint8_t>(identifier >> (8 * i));
}

inline int32_t TagCode(const uint8_t* block) { return block[0] >> 5; }
inline int32_t PayloadLength(const uint8_t* block) { return block[0] & 0x1F; }
inline int32_t SizeOf(const uint8_t* block) { return PayloadLength(block) + 1; }
inline uint8_t Header(int32_t tagCode, int32_t payloadLength) {
    return static_cast<uint8_t>(tagCode << 5 | payloadLength);
}

// True when the room bytes at block, at least minSize (1 or more) of them, start with a block of
// tagCode whose header claims at least minSize bytes.
inline bool IsBlockOf(const uint8_t* block, int32_t room, int32_t tagCode, int32_t minSize) {
    return block != nullptr && room >= minSize && TagCode(block) == tagCode && SizeOf(block) >= minSize;
}

// IsBlockOf for tag code 7 with the extended tag code in byte 1.
inline bool IsExtendedBlockOf(const uint8_t* block, int32_t room, int32_t extendedTagCode, int32_t minSize) {
    return IsBlockOf(block, room, ExtendedTagCode, std::max(minSize, 2)) && block[1] == extendedTagCode;
}

// IsBlockOf for tag code 3 with the identifier in bytes 1 to 3, for a block that lies wholly in
// the room.
inline bool IsVendorBlockOf(const uint8_t* block, int32_t room, int32_t identifier, int32_t minSize) {
    return IsBlockOf(block, room, VendorTagCode, std::max(minSize, 1 + IdentifierLength)) &&
           SizeOf(block) <= room && IdentifierOf(block) == identifier;
}

// Zeroes the room bytes at block for a block of size bytes; false when block is null or the room
// is smaller than size.
inline bool ClearRoom(uint8_t* block, int32_t room, int32_t size) {
    if (block == nullptr || room < size) return false;
    std::memset(block, 0, static_cast<size_t>(room));
    return true;
}

}  // namespace DataBlockFormat
