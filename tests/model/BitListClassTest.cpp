/*
 * Checks a set of bits over a byte array with a mask. The mask limits Read and SetAll, while
 * SetBit looks only at the range of the index. Reset goes back to the bits of the last SaveState.
 */
#include "model/BitListClass.h"

#include <gtest/gtest.h>

namespace {
const uint8_t kEstablishedMask[] = {0x2F, 0xCF, 0x00};
}

TEST(BitListClass, ReadDropsBitsOutsideTheMask) {
    BitListClass bits(3, kEstablishedMask);
    const uint8_t all[] = {0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(bits.Read(all, 3));
    // The fourth byte is beyond the three of the list, so its 0x55 has to survive a write that is
    // given more room than it needs.
    uint8_t out[4] = {0, 0, 0, 0x55};
    ASSERT_TRUE(bits.Write(out, 4));
    EXPECT_EQ(out[0], 0x2F);
    EXPECT_EQ(out[1], 0xCF);
    EXPECT_EQ(out[2], 0x00);
    EXPECT_EQ(out[3], 0x55);
    // Bits count from the most significant one: bit 2 is 0x20, inside the mask 0x2F, and bit 0 is
    // 0x80, outside it.
    EXPECT_TRUE(bits.GetBit(2));
    EXPECT_FALSE(bits.GetBit(0));
    EXPECT_FALSE(bits.Read(all, 2));
    EXPECT_FALSE(bits.Read(nullptr, 3));
    EXPECT_FALSE(bits.Write(out, 2));
}

TEST(BitListClass, SetAllClearAllAndBounds) {
    BitListClass bits(3, kEstablishedMask);
    EXPECT_TRUE(bits.CanSetAll());
    EXPECT_FALSE(bits.CanClearAll());
    bits.SetAll();
    EXPECT_FALSE(bits.CanSetAll());
    bits.ClearAll();
    EXPECT_FALSE(bits.CanClearAll());
    bits.SetAll();
    EXPECT_EQ(bits.GetBits()[0], 0x2F);
    EXPECT_EQ(bits.GetBits()[1], 0xCF);

    // Three bytes give the indices 0 to 23, so 24 and -1 are refused.
    EXPECT_FALSE(bits.SetBit(24, true));
    EXPECT_FALSE(bits.SetBit(-1, true));
    EXPECT_FALSE(bits.GetBit(24));
    EXPECT_TRUE(bits.SetBit(23, true));  // the mask is not consulted
    EXPECT_EQ(bits.GetBits()[2], 0x01);
    // Takes 0x20 out of 0x2F and leaves 0x0F.
    EXPECT_TRUE(bits.SetBit(2, false));
    EXPECT_EQ(bits.GetBits()[0], 0x0F);
}

TEST(BitListClass, ResetReturnsToTheSavedBits) {
    BitListClass bits(3, kEstablishedMask);
    bits.SetBit(4, true);
    // Bit 4 is set before the save and survives Reset; bit 5 comes after it and is lost.
    bits.SaveState();
    EXPECT_FALSE(bits.CanReset());
    bits.SetBit(5, true);
    EXPECT_TRUE(bits.CanReset());
    bits.Reset();
    EXPECT_FALSE(bits.GetBit(5));
    EXPECT_TRUE(bits.GetBit(4));
    EXPECT_FALSE(bits.CanReset());
}
