/*
 * Checks a four-byte colorimetry block through tables of bytes and through its flags by index,
 * including refused blocks, rooms and indices.
 */
#include "model/ColorimetryClass.h"

#include <gtest/gtest.h>

#include "DataBlockBytes.h"

using namespace DataBlockBytes;

TEST(ColorimetryClass, ReadsAndWritesFourByteBlocks) {
    // A payload above 3 is read but written back as 3, so E4 becomes E3. 0x63 is refused because
    // its top three bits give tag code 3, not 7.
    ExpectReadsAndWrites<ColorimetryClass>({
        {"BT.2020 and DCI-P3", "E3 05 C0 80", -1, "E3 05 C0 80"},
        {"fifth byte dropped", "E4 05 01 00 7F", -1, "E3 05 01 00"},
        {"fixed metadata bits kept", "E3 05 00 70", -1, "E3 05 00 70"},
        {"all bits", "E3 05 FF FF", -1, "E3 05 FF FF"},
        {"payload of 2", "E2 05 C0", -1, nullptr},
        {"room of 3", "E3 05 C0 80", 3, nullptr},
        {"HDR static metadata", "E3 06 C0 80", -1, nullptr},
        {"other tag code", "63 05 C0 80", -1, nullptr},
    });
    ColorimetryClass block;
    EXPECT_FALSE(block.Read(nullptr, 4));
    // The refused read left the defaults 03 01 in place.
    ExpectWritesOnlyIntoItsRoom(block, "E3 05 03 01", 5);
}

TEST(ColorimetryClass, FlagsByIndex) {
    ColorimetryClass block;
    ASSERT_TRUE(ReadInRoom(block, "E3 05 C0 80"));
    // 0xC0 sets indices 6 and 7, and 0x80 in the next byte sets index 8; -1 and 9 are out of range
    // and read as false.
    for (int32_t i = -1; i <= 9; i++) EXPECT_EQ(block.GetColorimetry(i), i == 6 || i == 7 || i == 8) << i;
    for (int32_t i = -1; i <= 4; i++) EXPECT_FALSE(block.GetMetadata(i)) << i;

    ColorimetryClass fresh;
    EXPECT_TRUE(fresh.GetColorimetry(0));
    EXPECT_TRUE(fresh.GetColorimetry(1));
    EXPECT_TRUE(fresh.GetMetadata(0));
    EXPECT_TRUE(fresh.SetColorimetry(8, true));  // DCI-P3 is bit 7 of the metadata byte
    EXPECT_TRUE(fresh.SetColorimetry(4, true));
    EXPECT_TRUE(fresh.SetMetadata(3, true));
    EXPECT_TRUE(fresh.SetMetadata(0, false));
    EXPECT_FALSE(fresh.SetColorimetry(9, true));
    EXPECT_FALSE(fresh.SetColorimetry(-1, true));
    EXPECT_FALSE(fresh.SetMetadata(4, true));
    // Defaults 0 and 1 plus index 4 give 0x13; index 8 (0x80) plus metadata bit 3 give 0x88.
    EXPECT_EQ(WrittenBlock(fresh), "E3 05 13 88");
}
