#pragma once

#include <cstdint>

#include "EDIDLayout.h"

// Walks the variable-length parts of raw extension blocks as a driver reads them, without the
// normalisation of the model: the CEA-861 data block collection and the DisplayID section.
namespace EDIDBlockWalk {

inline constexpr uint8_t CEATag = 0x02;
inline constexpr uint8_t VTBTag = 0x10;
inline constexpr uint8_t DisplayIDTag = 0x70;
inline constexpr int32_t CEAFirstDataBlock = 4;
// A CEA-861 block's byte 2 is the offset of its detailed timings: 0 (none), or 4 to 127.
inline constexpr int32_t CEAMaxOffset = 127;
// A DisplayID section: version, length, product type, extension count, then the data blocks and
// one checksum byte, inside bytes 1 to 126 of the block.
inline constexpr int32_t DisplayIDFirstDataBlock = 5;
inline constexpr int32_t DisplayIDMaxLength = 121;
inline constexpr int32_t DisplayIDBlockHeader = 3;

// The end of the data block collection of a CEA-861 block: its timing offset when that is valid,
// else 4 (no data blocks).
inline int32_t CEADataEnd(const uint8_t* block) {
    return block[2] >= CEAFirstDataBlock && block[2] <= CEAMaxOffset ? block[2] : CEAFirstDataBlock;
}

// Calls visit(offset, size) for each CEA-861 data block, header included, whose whole size lies
// inside the collection; returns the offset where the walk stopped (the end, or a block that
// reaches past it).
template <typename Visit>
int32_t ForEachCEADataBlock(const uint8_t* block, Visit visit) {
    const int32_t end = CEADataEnd(block);
    int32_t p = CEAFirstDataBlock;
    while (p < end) {
        const int32_t size = (block[p] & 0x1F) + 1;
        if (p + size > end) return p;
        visit(p, size);
        p += size;
    }
    return p;
}

// The bytes of data blocks of a DisplayID section, cut to what fits.
inline int32_t DisplayIDDataEnd(const uint8_t* block) {
    const int32_t length = block[2] < DisplayIDMaxLength ? block[2] : DisplayIDMaxLength;
    return DisplayIDFirstDataBlock + length;
}

// Calls visit(offset, size) for each DisplayID data block, its 3-byte header included, that lies
// inside the section; returns where the walk stopped, as ForEachCEADataBlock does. A header of tag
// and length 0 ends the data blocks: the rest of the section is filler (tag 0 with a length is the
// product identification block of DisplayID 1.x).
template <typename Visit>
int32_t ForEachDisplayIDDataBlock(const uint8_t* block, Visit visit) {
    const int32_t end = DisplayIDDataEnd(block);
    int32_t p = DisplayIDFirstDataBlock;
    while (p + DisplayIDBlockHeader <= end && (block[p] != 0 || block[p + 2] != 0)) {
        const int32_t size = DisplayIDBlockHeader + block[p + 2];
        if (p + size > end) return p;
        visit(p, size);
        p += size;
    }
    return p < end ? end : p;
}

}  // namespace EDIDBlockWalk
