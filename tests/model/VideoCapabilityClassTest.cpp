/*
 * Checks that the video capability block reads from and writes to its data block bytes, and that
 * each capability is one bit of the third byte. One test runs whole blocks through a table of
 * cases, the other reads and sets single capabilities.
 */
#include "model/VideoCapabilityClass.h"

#include <gtest/gtest.h>

#include "DataBlockBytes.h"

using namespace DataBlockBytes;

TEST(VideoCapabilityClass, ReadsAndWritesThreeByteBlocks) {
    ExpectReadsAndWrites<VideoCapabilityClass>({
        {"all flags", "E2 00 FF", -1, "E2 00 FF"},
        {"longer block shortened", "E3 00 7B 55", -1, "E2 00 7B"},
        {"payload of 1", "E1 00", -1, nullptr},
        {"room of 2", "E2 00 7B", 2, nullptr},
        {"vendor-specific video", "E2 01 7B", -1, nullptr},
        {"other tag code", "42 00 7B", -1, nullptr},
    });
    // After a refused read the block still writes a complete block, with no capability set.
    VideoCapabilityClass block;
    EXPECT_FALSE(block.Read(nullptr, 3));
    ExpectWritesOnlyIntoItsRoom(block, "E2 00 00", 4);
}

// 7B: CE selectable overscan (3), IT not overscanned (2), PT selectable overscan (3), RGB range
// selectable, YCC range not.
TEST(VideoCapabilityClass, CapabilityBits) {
    VideoCapabilityClass block;
    ASSERT_TRUE(ReadInRoom(block, "E2 00 7B"));
    // 0x7B is 0111 1011, listed here from bit 0 up, so bits 2 and 7 are the false ones.
    const bool expected[] = {true, true, false, true, true, true, true, false};
    for (int32_t bit = 0; bit < 8; bit++) EXPECT_EQ(block.GetCapability(bit), expected[bit]) << bit;
    EXPECT_FALSE(block.GetCapability(-1));
    EXPECT_FALSE(block.GetCapability(8));
    EXPECT_FALSE(block.SetCapability(8, true));

    VideoCapabilityClass fresh;
    EXPECT_TRUE(fresh.SetCapability(1, true));  // TV: not overscanned
    EXPECT_TRUE(fresh.SetCapability(2, true));  // PC: selectable overscan
    EXPECT_TRUE(fresh.SetCapability(3, true));
    // Bits 1, 2 and 3 give 2 + 4 + 8 = 0x0E.
    EXPECT_EQ(WrittenBlock(fresh), "E2 00 0E");
}
