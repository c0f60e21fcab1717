/*
 * Checks that the two chroma flags survive a trip through bits 4 and 5 of a shared byte without
 * disturbing its other bits, and that copying flags between objects leaves the saved state alone.
 */
#include "model/ColorFormatListClass.h"

#include <gtest/gtest.h>

TEST(ColorFormatListClass, FlagsLiveInBitsFiveAndFourOnly) {
    struct Case {
        uint8_t Read;
        bool YCbCr422, YCbCr444;
        uint8_t Target, Written;
    };
    // Bit 4 is 4:2:2 and bit 5 is 4:4:4. Writing replaces just these two bits of Target: 0xC3 with
    // 4:4:4 set becomes 0xE3, and 0x30 with neither set becomes 0x00.
    const Case cases[] = {
        {0x00, false, false, 0xFF, 0xCF}, {0x10, true, false, 0x00, 0x10},  {0x20, false, true, 0xC3, 0xE3},
        {0xFF, true, true, 0x40, 0x70},   {0xCF, false, false, 0x30, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Read));
        ColorFormatListClass flags;
        flags.ReadFlags(c.Read);
        EXPECT_EQ(flags.GetYCbCr422(), c.YCbCr422);
        EXPECT_EQ(flags.GetYCbCr444(), c.YCbCr444);
        uint8_t byte = c.Target;
        flags.WriteFlags(byte);
        EXPECT_EQ(byte, c.Written);
    }
}

TEST(ColorFormatListClass, CopyAndResetWorkOnTheCurrentFlags) {
    ColorFormatListClass block;
    block.SetYCbCr444(true);
    block.SaveState();
    EXPECT_FALSE(block.CanReset());

    ColorFormatListClass scratch;
    block.CopyFlagsTo(scratch);
    EXPECT_FALSE(scratch.GetYCbCr422());
    EXPECT_TRUE(scratch.GetYCbCr444());
    scratch.SetYCbCr422(true);
    scratch.SetYCbCr444(false);
    // The copy changes the current flags but not the state saved above, so Reset still has 4:4:4
    // to go back to.
    block.CopyFlagsFrom(scratch);
    EXPECT_TRUE(block.GetYCbCr422());
    EXPECT_FALSE(block.GetYCbCr444());

    EXPECT_TRUE(block.CanReset());
    EXPECT_TRUE(block.Reset());
    EXPECT_FALSE(block.GetYCbCr422());
    EXPECT_TRUE(block.GetYCbCr444());
    EXPECT_FALSE(block.CanReset());
}
