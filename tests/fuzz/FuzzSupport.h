#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "model/DataBlockFormat.h"

// The properties that the fuzz targets check. A property that fails traps, so that libFuzzer
// reports the input that broke it.

inline void Require(bool property) {
    if (!property) __builtin_trap();
}

// Exactly size bytes on the heap, zeroed or copied from data, so that the address sanitizer reports
// any access beyond them; even a size of 0 gives a valid pointer.
class ExactBytes {
public:
    explicit ExactBytes(size_t size, const uint8_t* data = nullptr)
        : Length(size), Bytes(new uint8_t[size]()) {
        if (data != nullptr && size > 0) std::memcpy(Bytes.get(), data, size);
    }

    uint8_t* Data() const { return Bytes.get(); }
    int32_t Size() const { return static_cast<int32_t>(Length); }
    bool operator==(const ExactBytes& other) const {
        return Length == other.Length && (Length == 0 || std::memcmp(Data(), other.Data(), Length) == 0);
    }

private:
    size_t Length;
    std::unique_ptr<uint8_t[]> Bytes;
};

// CEA-861 data blocks take at most 32 bytes; the header of one that is written claims no more than
// its room.
inline constexpr size_t CEABlockRoom = 32;
inline bool FitsCEABlock(const uint8_t* block, int32_t room) {
    return DataBlockFormat::SizeOf(block) <= room;
}
// DisplayID data blocks take at most 121 bytes; their payload length is header byte 2.
inline constexpr size_t DIDBlockRoom = 121;
inline bool FitsDIDBlock(const uint8_t* block, int32_t room) { return block[2] + 3 <= room; }

// Reads an item (made by make for the room) from the input as a block in a room of the input's
// size and writes it into a room of the same size: that is its normalised form, so it is well
// formed, and a fresh item reads it and writes the same bytes again.
template <typename MakeItem>
int CheckItemFixedPoint(const uint8_t* data, size_t size, size_t maxRoom,
                        bool (*isWellFormed)(const uint8_t* block, int32_t room), MakeItem make) {
    if (size > maxRoom) return -1;
    const ExactBytes input(size, data);
    const int32_t room = input.Size();
    auto first = make(room);
    if (!first.Read(input.Data(), room)) return 0;
    const ExactBytes normalised(size);
    if (!first.Write(normalised.Data(), room)) return 0;
    Require(isWellFormed(normalised.Data(), room));

    auto second = make(room);
    Require(second.Read(normalised.Data(), room));
    const ExactBytes again(size);
    Require(second.Write(again.Data(), room));
    Require(again == normalised);
    return 0;
}

// Decodes a data block collection from the input, encodes it into exactly its used bytes, and
// decodes and encodes that again: the second encoding equals the first. Every item has a kind,
// a name and a summary.
template <typename List>
int CheckCollectionFixedPoint(const uint8_t* data, size_t size, size_t maxSize) {
    if (size > maxSize) return -1;
    const ExactBytes input(size, data);
    List first;
    Require(first.DecodeCollection(input.Data(), input.Size()));
    const int32_t used = first.GetUsedBytes();
    Require(used >= 0 && used <= input.Size());
    const ExactBytes encoded(static_cast<size_t>(used));
    Require(first.EncodeCollection(encoded.Data(), used));

    List second;
    Require(second.DecodeCollection(encoded.Data(), used));
    Require(second.GetCount() == first.GetCount() && second.GetUsedBytes() == used);
    const ExactBytes again(static_cast<size_t>(used));
    Require(second.EncodeCollection(again.Data(), used));
    Require(again == encoded);

    char text[256];
    for (int32_t i = 0; i < first.GetCount(); i++) {
        Require(first.GetItemKind(i) != 0);
        Require(first.GetItemName(i, text, sizeof text));
        Require(first.GetItemSummary(i, text, sizeof text));
    }
    return 0;
}
