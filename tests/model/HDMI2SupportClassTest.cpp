/*
 * Checks a data block that holds a maximum TMDS rate, feature bits and 4:2:0 deep colour bits. Hex
 * blocks are read, compared through the getters and written back, which shows which bytes are
 * normalised and which pass through. The remaining tests cover refused blocks, the defaults of a
 * new block, the accepted rates and the bits that callers may change.
 */
#include "model/HDMI2SupportClass.h"

#include <gtest/gtest.h>

#include "DataBlockBytes.h"
#include "model/Blank.h"

using namespace DataBlockBytes;

TEST(HDMI2SupportClass, ReadsAndWritesBlocks) {
    // The rate is byte 5 times 5: 78 is 120 and gives 600, and FF gives the largest value, 1275. A
    // byte of 0 reads as Blank. Version 0 is written back as 1, while version 2 stays as it was.
    struct Case : ReadWriteCase {
        int32_t TMDSRate;
    } cases[] = {
        {{"version 1, 600 Mcsc, SCDC", "67 D8 5D C4 01 78 80 00", -1, "67 D8 5D C4 01 78 80 00"}, 600},
        {{"version 0 reads as 1", "67 D8 5D C4 00 78 80 00", -1, "67 D8 5D C4 01 78 80 00"}, 600},
        {{"other version kept", "67 D8 5D C4 02 01 00 00", -1, "67 D8 5D C4 02 01 00 00"}, 5},
        {{"rate not given", "67 D8 5D C4 01 00 00 00", -1, "67 D8 5D C4 01 00 00 00"}, Blank},
        {{"largest rate", "67 D8 5D C4 01 FF 00 00", -1, "67 D8 5D C4 01 FF 00 00"}, 1275},
        {{"fixed bits kept", "67 D8 5D C4 01 78 30 F8", -1, "67 D8 5D C4 01 78 30 F8"}, 600},
        {{"tail of three bytes kept", "6A D8 5D C4 01 78 CF 07 11 22 33", -1,
          "6A D8 5D C4 01 78 CF 07 11 22 33"},
         600},
        {{"longest tail kept",
          "7F D8 5D C4 01 78 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18",
          -1,
          "7F D8 5D C4 01 78 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18"},
         600},
    };
    ExpectReadsAndWrites<HDMI2SupportClass>(cases, [](const HDMI2SupportClass& block, const Case& c) {
        EXPECT_EQ(block.GetTMDSRate(), c.TMDSRate);
        EXPECT_TRUE(block.IsValid());
    });
}

TEST(HDMI2SupportClass, RefusesOtherBlocks) {
    // A block needs at least 7 bytes behind its header, so 8 in all. The first byte 6A announces
    // 10 bytes, which makes 11 with the header and does not fit a room of 10.
    ExpectReadsAndWrites<HDMI2SupportClass>({
        {"length 6", "66 D8 5D C4 01 78 00", -1, nullptr},
        {"room of 7", "67 D8 5D C4 01 78 00 00", 7, nullptr},
        {"header beyond the room", "6A D8 5D C4 01 78 00 00 11 22 33", 10, nullptr},
        {"HDMI identifier", "67 03 0C 00 01 78 00 00", -1, nullptr},
        {"other tag code", "E7 D8 5D C4 01 78 00 00", -1, nullptr},
    });
    HDMI2SupportClass block;
    EXPECT_FALSE(block.Read(nullptr, 8));
}

TEST(HDMI2SupportClass, NewBlockAndRoom) {
    HDMI2SupportClass block;
    EXPECT_EQ(block.GetTMDSRate(), 600);
    EXPECT_EQ(WrittenBlock(block), "67 D8 5D C4 01 78 00 00");
    ExpectWritesOnlyIntoItsRoom(block, "67 D8 5D C4 01 78 00 00", 10);

    ASSERT_TRUE(ReadInRoom(block, "6A D8 5D C4 01 78 00 00 11 22 33"));
    // The tail is refused rather than cut.
    ExpectWritesOnlyIntoItsRoom(block, "6A D8 5D C4 01 78 00 00 11 22 33", 11);
}

TEST(HDMI2SupportClass, TMDSRateValidity) {
    // Blank is the way to leave the rate out and is written as 0; the number 0 itself is invalid.
    // 603 is no multiple of 5, and 1280 would need 256 in a single byte.
    struct Case {
        int32_t Rate;
        bool Valid;
        const char* Written;
    } cases[] = {
        {Blank, true, "67 D8 5D C4 01 00 00 00"},
        {5, true, "67 D8 5D C4 01 01 00 00"},
        {1275, true, "67 D8 5D C4 01 FF 00 00"},
        {0, false, ""},
        {603, false, ""},
        {1280, false, ""},
        {-5, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rate);
        HDMI2SupportClass block;
        // The setter stores an invalid rate unchanged, so the getter returns it and IsValid
        // reports it.
        block.SetTMDSRate(c.Rate);
        EXPECT_EQ(block.GetTMDSRate(), c.Rate);
        EXPECT_EQ(block.IsValid(), c.Valid);
        EXPECT_EQ(WrittenBlock(block), c.Written);
    }
}

// Bits 4 and 5 of byte 6 and bits 3 to 7 of byte 7 pass through and cannot be changed.
TEST(HDMI2SupportClass, OnlyTheEditableBitsChange) {
    HDMI2SupportClass block;
    ASSERT_TRUE(ReadInRoom(block, "67 D8 5D C4 01 78 30 F8"));
    // The loop runs one index past each end of the byte. Bits 4 and 5 are set in the 30 that was
    // read, yet GetFeature reports them as false, because it answers only for editable bits.
    for (int32_t bit = -1; bit <= 8; bit++) {
        const bool editable = bit >= 0 && bit <= 7 && bit != 4 && bit != 5;
        EXPECT_FALSE(block.GetFeature(bit)) << bit;
        EXPECT_EQ(block.SetFeature(bit, true), editable) << bit;
        EXPECT_EQ(block.GetFeature(bit), editable) << bit;
        EXPECT_FALSE(block.GetDeepColor420(bit)) << bit;
        EXPECT_EQ(block.SetDeepColor420(bit, true), bit >= 0 && bit <= 2) << bit;
    }
    EXPECT_EQ(WrittenBlock(block), "67 D8 5D C4 01 78 FF FF");
    // The refused indices are included on purpose: clearing bits 4 and 5 has no effect, so 30 F8
    // must come back exactly.
    for (int32_t bit = 0; bit <= 7; bit++) {
        block.SetFeature(bit, false);
        block.SetDeepColor420(bit, false);
    }
    EXPECT_EQ(WrittenBlock(block), "67 D8 5D C4 01 78 30 F8");
}
