/*
 * Checks that reading three bytes and setting all bits both leave only the bits that can be
 * edited.
 */
#include "model/EstablishedResolutionListClass.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// 640x480 at 60, 72, 75; 800x600 at 56, 60, 72, 75; 1024x768 at 60, 70, 75; 1280x1024 at 75.
const std::set<int32_t> kEditableBits = {2, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15};

void ExpectExactlyTheEditableBits(const EstablishedResolutionListClass& list) {
    for (int32_t i = 0; i < 24; i++) EXPECT_EQ(list.GetBit(i), kEditableBits.count(i) == 1) << "bit " << i;
}
}  // namespace

TEST(EstablishedResolutionListClass, KeepsOnlyTheElevenEditableBits) {
    EstablishedResolutionListClass list;
    const uint8_t all[] = {0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(list.Read(all, 3));
    ExpectExactlyTheEditableBits(list);
    uint8_t out[3];
    ASSERT_TRUE(list.Write(out, 3));
    // Bit 0 is the top bit of the first byte: bits 2 and 4 to 7 give 0x20 + 0x0F = 0x2F.
    EXPECT_EQ(out[0], 0x2F);
    EXPECT_EQ(out[1], 0xCF);
    EXPECT_EQ(out[2], 0x00);

    list.ClearAll();
    list.SetAll();
    ExpectExactlyTheEditableBits(list);
}
