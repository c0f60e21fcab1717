/*
 * Checks an audio data block as a list of three-byte descriptors behind one header byte, whose
 * upper three bits are the tag and lower five the payload length. A read takes whole descriptors
 * until the length, the room or the ten slots run out. A write builds the header anew from the
 * descriptors held, so the written block can be shorter than the one read.
 */
#include "model/AudioFormatListClass.h"

#include <gtest/gtest.h>

#include <string>

#include "DataBlockBytes.h"
#include "model/AudioFormatClass.h"

using namespace DataBlockBytes;

namespace {

// Each copy starts with a space, so the result can follow a header such as "3F" directly.
std::string Repeat(const std::string& sad, int times) {
    std::string text;
    for (int i = 0; i < times; i++) text += " " + sad;
    return text;
}

}  // namespace

TEST(AudioFormatListClass, ReadsWholeDescriptorsWithinTheRoomAndTenSlots) {
    // Header 27 announces 7 bytes, which are two descriptors and a spare byte, so 26 is written.
    // Length 31 gives ten descriptors and one spare byte, hence 3E for 30 bytes. A room includes
    // the header: 5 leaves 4 bytes for one descriptor, and 8 leaves 7 for two.
    struct Case {
        const char* Name;
        std::string Block;
        int32_t Room;  // -1: the block's own length
        int32_t Count;
        std::string Written;
    } cases[] = {
        {"one descriptor", "23 09 7F 07", -1, 1, "23 09 7F 07"},
        {"remainder dropped", "27 09 07 07 15 07 50 AA", -1, 2, "26 09 07 07 15 07 50"},
        {"normalised descriptors", "26 89 FF FF 00 00 00", -1, 2, "26 09 7F 07 00 00 00"},
        {"empty block", "20", -1, 0, "20"},
        {"length 31 fills ten slots", "3F" + Repeat("09 07 07", 10) + " 55", -1, 10,
         "3E" + Repeat("09 07 07", 10)},
        {"header beyond the room", "29 09 07 07 15 07 50 0F 7F 07", 5, 1, "23 09 07 07"},
        {"room budget below the length", "29 09 07 07 15 07 50 0F 7F 07", 8, 2, "26 09 07 07 15 07 50"},
        {"room of the header only", "23 09 7F 07", 1, 0, "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AudioFormatListClass list;
        ASSERT_TRUE(ReadInRoom(list, c.Block, c.Room));
        EXPECT_EQ(list.GetCount(), c.Count);
        EXPECT_EQ(WrittenBlock(list), c.Written);
    }
}

TEST(AudioFormatListClass, RefusesOtherBlocks) {
    AudioFormatListClass list;
    ASSERT_TRUE(ReadInRoom(list, "23 09 7F 07"));
    // 43 hex carries tag 2 instead of 1. This and the other refused reads leave the earlier
    // descriptor in the list, as the last count shows.
    EXPECT_FALSE(ReadInRoom(list, "43 09 7F 07"));
    EXPECT_FALSE(ReadInRoom(list, "23 09 7F 07", 0));
    EXPECT_FALSE(list.Read(nullptr, 4));
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(AudioFormatListClass, WriteNeedsRoomForEveryDescriptorAndZeroesTheRest) {
    AudioFormatListClass list;
    ASSERT_TRUE(ReadInRoom(list, "26 09 07 07 15 07 50"));
    EXPECT_FALSE(list.Write(nullptr, 32));
    // Two descriptors need 1 + 2 x 3 = 7 bytes, so the first room is exact and the second has two
    // bytes left over.
    ExpectWritesOnlyIntoItsRoom(list, "26 09 07 07 15 07 50", 7);
    ExpectWritesOnlyIntoItsRoom(list, "26 09 07 07 15 07 50", 9);
}

// The budget of a read follows its room, so a dialog cannot add beyond the space of the block.
TEST(AudioFormatListClass, ReadSetsTheBudgetAndTheSavedState) {
    AudioFormatListClass list;
    ASSERT_TRUE(ReadInRoom(list, "23 09 7F 07", 7));
    // A room of 7 less the header leaves 6 bytes, enough for two descriptors.
    EXPECT_EQ(list.GetMaxCount(), 2);
    EXPECT_TRUE(list.Add(AudioFormatClass()));
    EXPECT_FALSE(list.CanAdd());
    EXPECT_EQ(WrittenBlock(list), "26 09 7F 07 0F 7F 07");

    EXPECT_TRUE(list.CanReset());
    // The read also set the state to return to, so Reset takes away only the descriptor added
    // since.
    ASSERT_TRUE(list.Reset());
    EXPECT_EQ(WrittenBlock(list), "23 09 7F 07");

    AudioFormatListClass large;
    ASSERT_TRUE(ReadInRoom(large, "20", 40));
    // 39 bytes after the header would hold 13 descriptors, but the slots end at ten.
    EXPECT_EQ(large.GetMaxCount(), 10);
    EXPECT_FALSE(large.CanReset());
}
