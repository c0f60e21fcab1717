#pragma once

#include <array>
#include <cstdint>

// The layout every EDID image shares: four 128-byte blocks, block 0 the base block opened by the
// 8-byte header, byte 126 of the base block the number of extension blocks, and byte 127 of every
// block a checksum that makes the sum of the block's bytes 0 modulo 256.
namespace EDIDLayout {

inline constexpr int32_t BlockSize = 128;
inline constexpr int32_t BlockCount = 4;
inline constexpr int32_t ImageSize = BlockSize * BlockCount;
inline constexpr int32_t ExtensionCountByte = 126;
inline constexpr int32_t ChecksumByte = BlockSize - 1;
inline constexpr int32_t HeaderSize = 8;
inline constexpr std::array<uint8_t, HeaderSize> Header = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

using BlockBytes = std::array<uint8_t, BlockSize>;

// The checksum byte that completes bytes 0 to 126 of block.
constexpr uint8_t BlockChecksum(const uint8_t* block) {
    uint32_t sum = 0;
    for (int32_t i = 0; i < ChecksumByte; i++) sum += block[i];
    return static_cast<uint8_t>(0x100 - (sum & 0xFF));
}

// The CEA-861 block of revision 3 with no data blocks and no detailed timings, checksum included.
constexpr BlockBytes EmptyCEABlock() {
    BlockBytes block{};
    block[0] = 0x02;
    block[1] = 0x03;
    block[ChecksumByte] = BlockChecksum(block.data());
    return block;
}

}  // namespace EDIDLayout
