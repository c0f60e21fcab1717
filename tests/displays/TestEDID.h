#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/displays/DisplayTestRegistry.h"

// EDID images for display tests, as the registry holds them.

// Byte 127 of every block = the value that makes the block's sum 0 modulo 256.
inline void SetChecksums(Bytes& image) {
    for (size_t start = 0; start + 128 <= image.size(); start += 128) {
        uint8_t sum = 0;
        for (size_t i = start; i < start + 127; i++) sum = static_cast<uint8_t>(sum + image[i]);
        image[start + 127] = static_cast<uint8_t>(-sum);
    }
}

inline bool AreChecksumsValid(const uint8_t* image, size_t size) {
    for (size_t start = 0; start + 128 <= size; start += 128) {
        uint8_t sum = 0;
        for (size_t i = start; i < start + 128; i++) sum = static_cast<uint8_t>(sum + image[i]);
        if (sum != 0) return false;
    }
    return true;
}

// A base block of EDID 1.3 for the product ABC1234 with serial ID 04030201, digital input, two
// established and two standard resolutions, a 1920x1080 timing, the name "Office", range limits of
// 56-76 Hz, 30-83 kHz and 170 MHz and a dummy descriptor, followed by `extensions` CEA-861 blocks
// without data blocks or timings, each with checksums.
inline Bytes TestEDID(int32_t extensions = 0) {
    // clang-format off
    Bytes image = {
        0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x04, 0x43, 0x34, 0x12, 0x01, 0x02, 0x03, 0x04,
        0x0A, 0x1E, 0x01, 0x03, 0x80, 0x34, 0x1D, 0x78, 0x0A, 0xEE, 0x95, 0xA3, 0x54, 0x4C, 0x99, 0x26,
        0x0F, 0x50, 0x54, 0x21, 0x08, 0x00, 0x81, 0x80, 0xB3, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
        0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
        // 1920x1080 at 60 Hz
        0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C, 0x45, 0x00, 0x80, 0x38, 0x21, 0x00,
        0x00, 0x1E,
        // name
        0x00, 0x00, 0x00, 0xFC, 0x00, 'O', 'f', 'f', 'i', 'c', 'e', 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20,
        0x20,
        // range limits
        0x00, 0x00, 0x00, 0xFD, 0x00, 0x38, 0x4C, 0x1E, 0x53, 0x11, 0x00, 0x0A, 0x20, 0x20, 0x20, 0x20,
        0x20, 0x20,
        // dummy
        0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00,
        0x00, 0x00};
    // clang-format on
    image[126] = static_cast<uint8_t>(extensions);
    for (int32_t k = 1; k <= extensions; k++) {
        Bytes block(128, 0);
        block[0] = 0x02;
        block[1] = 0x03;
        block[2] = 0x04;
        image.insert(image.end(), block.begin(), block.end());
    }
    SetChecksums(image);
    return image;
}

// The image with its bytes from offset replaced by bytes, checksums set again.
inline Bytes With(Bytes image, size_t offset, const Bytes& bytes) {
    if (image.size() < offset + bytes.size()) image.resize(offset + bytes.size(), 0);
    std::memcpy(image.data() + offset, bytes.data(), bytes.size());
    SetChecksums(image);
    return image;
}

// The count of the HDMI Forum extension override data block first in a CEA-861 block, or -1.
inline int ExtensionOverrideCountOf(const uint8_t* block) {
    const bool holds = block[0] == 0x02 && block[2] >= 7 && block[4] == 0xE2 && block[5] == 0x78;
    return holds ? block[6] : -1;
}

// An EDID whose extension count disagrees with its blocks: the extension blocks it loads as
// (Listed), and the count of the blocks that are written after the base block in the override and
// the driver file (Written) and in the raw and text files (Exported), which get no empty CEA-861
// block for the monitor's extensions.
struct ExtensionCountCase {
    const char* Name;
    Bytes EDID;
    int32_t Listed;
    int32_t Written;
    int32_t Exported;
};

inline std::vector<ExtensionCountCase> ExtensionCountCases() {
    Bytes defaultBlock = TestEDID();
    defaultBlock[126] = 1;  // counts a block 1 that is all zero and not in the image
    SetChecksums(defaultBlock);
    Bytes gap = TestEDID(2);
    std::fill_n(gap.begin() + 128, 128, 0);  // a Default block 1 before a CEA-861 block 2
    // Block 1 holds the extension override data block that counts two extension blocks where byte
    // 126 says 1.
    Bytes hdmiForum = With(TestEDID(2), 128, {0x02, 0x03, 0x07, 0x00, 0xE2, 0x78, 0x02});
    hdmiForum = With(hdmiForum, 126, {0x01});
    return {
        {"a Default block counted at the end", defaultBlock, 1, 1, 0},
        {"a Default block before a CEA-861 block", gap, 2, 2, 2},
        {"an HDMI Forum count of two blocks", hdmiForum, 2, 2, 2},
    };
}

// Byte 126 of the base block counts the blocks after it, and an extension override data block in
// block 1 counts the same.
inline void ExpectCountedBlocks(const std::vector<Bytes>& blocks) {
    ASSERT_FALSE(blocks.empty());
    ASSERT_EQ(blocks[0].size(), 128u);
    EXPECT_EQ(blocks[0][126], blocks.size() - 1);
    for (const Bytes& block : blocks) EXPECT_EQ(block.size(), 128u);
    if (blocks.size() > 1) {
        const int count = ExtensionOverrideCountOf(blocks[1].data());
        if (count >= 0) {
            EXPECT_EQ(count, static_cast<int>(blocks.size() - 1));
        }
    }
}
