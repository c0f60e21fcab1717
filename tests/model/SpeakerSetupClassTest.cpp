/*
 * Checks how a speaker setup data block is read, edited and written back, with blocks given as hex
 * text. The first byte holds the tag code 4 in its top three bits and the length 3 in the low
 * five, which gives 0x83; three bytes of speaker bits follow. A successful read also sets the
 * state that Reset goes back to.
 */
#include "model/SpeakerSetupClass.h"

#include <gtest/gtest.h>

#include <string>

#include "DataBlockBytes.h"

using namespace DataBlockBytes;

TEST(SpeakerSetupClass, ReadsUsableBitsAndWritesAFourByteBlock) {
    // A null result marks input that must be refused. Extra length is cut to 3, but a length of 2
    // is too short.
    ExpectReadsAndWrites<SpeakerSetupClass>({
        {"reserved bits dropped", "83 FF FF FF", -1, "83 FF FF 0F"},
        {"longer block shortened", "84 0F 00 00 00", -1, "83 0F 00 00"},
        {"claims more than the room", "86 4F 00 00", -1, "83 4F 00 00"},
        {"length 2", "82 01 00", -1, nullptr},
        {"room of 3", "83 01 00 00", 3, nullptr},
        {"other tag code", "63 01 00 00", -1, nullptr},
    });
    SpeakerSetupClass speakers;
    EXPECT_FALSE(speakers.Read(nullptr, 4));
    ExpectWritesOnlyIntoItsRoom(speakers, "83 01 00 00", 6);
}

// Speaker bits count from the least significant bit of each byte, unlike the framework's bits.
TEST(SpeakerSetupClass, SpeakerBitsCountFromTheLeastSignificantBit) {
    SpeakerSetupClass speakers;
    ASSERT_TRUE(ReadInRoom(speakers, "83 00 02 08"));
    // Speaker n is bit n % 8 of payload byte n / 8: 9 is 0x02 in the second byte and 19 is 0x08 in
    // the third.
    for (int32_t n = -1; n <= 24; n++) EXPECT_EQ(speakers.GetSpeaker(n), n == 9 || n == 19) << n;

    EXPECT_TRUE(speakers.SetSpeaker(14, true));
    EXPECT_TRUE(speakers.SetSpeaker(9, false));
    EXPECT_TRUE(speakers.SetSpeaker(23, true));
    EXPECT_FALSE(speakers.SetSpeaker(24, true));
    EXPECT_FALSE(speakers.SetSpeaker(-1, true));
    // Speaker 14 gives 0x40; 19, still set, and 23 give 0x08 + 0x80 = 0x88.
    EXPECT_EQ(WrittenBlock(speakers), "83 00 40 88");
}

TEST(SpeakerSetupClass, PresetsAndReset) {
    SpeakerSetupClass speakers;
    // A new setup is stereo, bit 0 alone, so there is nothing to reset yet.
    EXPECT_FALSE(speakers.IsNotStereo());
    EXPECT_TRUE(speakers.IsNot51());
    EXPECT_TRUE(speakers.IsNot71());
    EXPECT_FALSE(speakers.CanReset());

    speakers.Set51();
    EXPECT_EQ(WrittenBlock(speakers), "83 0F 00 00");
    EXPECT_TRUE(speakers.IsNotStereo());
    EXPECT_FALSE(speakers.IsNot51());
    EXPECT_TRUE(speakers.CanReset());
    speakers.Set71();
    EXPECT_EQ(WrittenBlock(speakers), "83 4F 00 00");
    EXPECT_FALSE(speakers.IsNot71());
    ASSERT_TRUE(speakers.Reset());
    EXPECT_EQ(WrittenBlock(speakers), "83 01 00 00");

    // A read block is the state that Reset returns to.
    ASSERT_TRUE(ReadInRoom(speakers, "83 4F 00 00"));
    EXPECT_FALSE(speakers.CanReset());
    // Reset needs a change to undo, and must then bring back 7.1 from the read block, not stereo.
    speakers.SetStereo();
    ASSERT_TRUE(speakers.Reset());
    EXPECT_FALSE(speakers.IsNot71());
}

TEST(SpeakerSetupClass, SpeakerNames) {
    char name[32];
    ASSERT_TRUE(SpeakerSetupClass::GetSpeakerName(0, name, sizeof name));
    EXPECT_STREQ(name, "Front left/right");
    ASSERT_TRUE(SpeakerSetupClass::GetSpeakerName(11, name, sizeof name));
    EXPECT_STREQ(name, "Left/right surround");
    ASSERT_TRUE(SpeakerSetupClass::GetSpeakerName(19, name, sizeof name));
    EXPECT_STREQ(name, "Top left/right surround");
    // Names end at 19, the last bit that reading keeps, although SetSpeaker accepts up to 23.
    EXPECT_FALSE(SpeakerSetupClass::GetSpeakerName(20, name, sizeof name));
    EXPECT_FALSE(SpeakerSetupClass::GetSpeakerName(-1, name, sizeof name));
}
