/*
 * Checks a list of short video descriptors, one byte each, kept in a video data block or a YCbCr
 * 4:2:0 video data block. The table of blocks covers reading and writing back: what is refused,
 * what is cut to fit and how many entries the room allows. The other tests follow the one byte
 * that the 4:2:0 form needs for its extended tag. Set420 takes that byte from the entry budget or
 * returns it, and Reset and UndoReset must move flag, entries and budget together.
 */
#include "model/TVResolutionListClass.h"

#include <gtest/gtest.h>

#include <string>

#include "DataBlockBytes.h"
#include "model/TVResolutionClass.h"

using namespace DataBlockBytes;

namespace {

// The block as written into its exact room, or an empty vector when Write fails.
Bytes WrittenInItsRoom(const TVResolutionListClass& list) {
    // One header byte, one more for the extended tag when the flag is set, then the entries: two
    // entries in 4:2:0 form need 1 + 1 + 2 = 4 bytes.
    return WrittenBytes(list, 1 + list.Get420() + list.GetUsedBytes());
}

Bytes SVDs(int n) {
    Bytes svds;
    for (int i = 0; i < n; i++) svds.push_back(static_cast<uint8_t>(i + 1));
    return svds;
}

// Room is the space offered to Read and can be smaller than Block. For a refused block the fields
// after Reads are not checked.
struct BlockCase {
    const char* Name;
    Bytes Block;
    int32_t Room;
    bool Reads;
    bool Is420;
    int32_t MaxCount;
    Bytes Normalised;
};

// The header holds the tag in its top three bits and the payload length in the low five: 0x44 is
// tag 2 with four entries, 0xE4 is tag 7 with the extended tag 0x0E and three entries. MaxCount is
// the room less the header and any extended tag, 32 - 1 = 31 or 32 - 2 = 30. When entries are
// dropped the length shrinks too: 0x45 in a room of 3 comes back as 0x42 with two entries.
const BlockCase BlockCases[] = {
    {"EmptyVideoBlock", {0x40}, 32, true, false, 31, {0x40}},
    {"SVDsKeptInOrder", {0x44, 0x90, 0x00, 0x80, 0xFF}, 32, true, false, 31, {0x44, 0x90, 0x00, 0x80, 0xFF}},
    {"YCbCr420Block", {0xE4, 0x0E, 0x10, 0x04, 0x61}, 32, true, true, 30, {0xE4, 0x0E, 0x10, 0x04, 0x61}},
    {"Empty420Block", {0xE1, 0x0E}, 32, true, true, 30, {0xE1, 0x0E}},
    {"SVDsBeyondTheRoomDropped", {0x45, 1, 2, 3, 4, 5}, 3, true, false, 2, {0x42, 1, 2}},
    {"420SVDsBeyondTheRoomDropped", {0xE4, 0x0E, 1, 2, 3}, 4, true, true, 2, {0xE3, 0x0E, 1, 2}},
    {"HeaderOnlyRoom", {0x43, 1, 2, 3}, 1, true, false, 0, {0x40}},
    {"ExtendedTagWithoutLength", {0xE0}, 32, false, false, 0, {}},
    {"ExtendedTagInARoomOfOne", {0xE1}, 1, false, false, 0, {}},
    {"420WithoutRoomForASVD", {0xE2, 0x0E, 1}, 1, false, false, 0, {}},
    {"CapabilityMap", {0xE2, 0x0F, 0x01}, 32, false, false, 0, {}},
    {"AudioBlock", {0x23, 0x09, 0x7F, 0x07}, 32, false, false, 0, {}},
    {"EmptyRoom", {0x40}, 0, false, false, 0, {}},
};

class TVResolutionListBlock : public testing::TestWithParam<BlockCase> {};

}  // namespace

TEST_P(TVResolutionListBlock, ReadsAndWritesItsNormalisedForm) {
    const BlockCase& c = GetParam();
    TVResolutionListClass list;
    ASSERT_EQ(ReadBytesInRoom(list, c.Block, c.Room), c.Reads);
    if (!c.Reads) return;
    EXPECT_EQ(list.Get420(), c.Is420);
    EXPECT_EQ(list.GetMaxCount(), c.MaxCount);
    EXPECT_EQ(list.GetMaxBytes(), c.MaxCount);
    // A successful read becomes the state that Reset returns to.
    EXPECT_FALSE(list.CanReset());
    EXPECT_EQ(WrittenInItsRoom(list), c.Normalised);
}

INSTANTIATE_TEST_SUITE_P(Cases, TVResolutionListBlock, testing::ValuesIn(BlockCases),
                         [](const testing::TestParamInfo<BlockCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(TVResolutionListClass, WriteFillsTheRoomAndRefusesLessThanTheBlock) {
    TVResolutionListClass list;
    ASSERT_TRUE(ReadBytesInRoom(list, {0xE3, 0x0E, 0x10, 0x04}, 32));
    // The block is four bytes long, so three are too few.
    EXPECT_FALSE(WriteInRoom(list, 3).Ok);
    EXPECT_FALSE(list.Write(nullptr, 6));
    EXPECT_EQ(WrittenRoom(list, 6), (Bytes{0xE3, 0x0E, 0x10, 0x04, 0, 0}));
}

TEST(TVResolutionListClass, AFullListCannotSwitchTo420) {
    TVResolutionListClass list;
    Bytes block{0x5F};
    for (uint8_t b : SVDs(31)) block.push_back(b);
    ASSERT_TRUE(ReadBytesInRoom(list, block, 32));
    EXPECT_EQ(list.GetCount(), 31);
    // 31 entries and the extended tag would make a payload of 32, one more than five bits can
    // express.
    EXPECT_FALSE(list.CanToggle420());
    EXPECT_FALSE(list.Set420(true));
    EXPECT_FALSE(list.Get420());

    ASSERT_TRUE(list.Delete(0));
    EXPECT_TRUE(list.Set420(true));
    EXPECT_EQ(list.GetMaxCount(), 30);
    EXPECT_FALSE(list.CanAdd());
    // Being full does not prevent switching back, which frees a byte.
    EXPECT_TRUE(list.CanToggle420());
    EXPECT_EQ(WrittenInItsRoom(list).front(), 0xFF);
}

TEST(TVResolutionListClass, A420BlockOf32BytesHolds30SVDs) {
    TVResolutionListClass list;
    Bytes block{0xFF, 0x0E};
    for (uint8_t b : SVDs(30)) block.push_back(b);
    ASSERT_TRUE(ReadBytesInRoom(list, block, 32));
    EXPECT_EQ(list.GetCount(), 30);
    EXPECT_FALSE(list.CanAdd());
    EXPECT_EQ(WrittenInItsRoom(list), block);

    ASSERT_TRUE(list.Set420(false));
    EXPECT_EQ(list.GetMaxCount(), 31);
    // The byte of the extended tag has become room for a 31st entry.
    EXPECT_TRUE(list.Add(TVResolutionClass()));
    EXPECT_EQ(WrittenInItsRoom(list).front(), 0x5F);
}

TEST(TVResolutionListClass, ResetRestoresTheFlagAndTheBudget) {
    TVResolutionListClass list;
    ASSERT_TRUE(ReadBytesInRoom(list, {0x42, 0x10, 0x04}, 10));
    EXPECT_EQ(list.GetMaxCount(), 9);

    ASSERT_TRUE(list.Set420(true));
    EXPECT_EQ(list.GetMaxCount(), 8);
    // Setting the flag to the value it has must not take a second byte from the budget.
    ASSERT_TRUE(list.Set420(true));  // no change
    EXPECT_EQ(list.GetMaxCount(), 8);
    EXPECT_TRUE(list.CanReset());
    ASSERT_TRUE(list.Reset());
    EXPECT_FALSE(list.Get420());
    EXPECT_EQ(list.GetMaxCount(), 9);
    EXPECT_EQ(list.GetMaxBytes(), 9);
    EXPECT_FALSE(list.CanReset());

    EXPECT_TRUE(list.CanUndoReset());
    ASSERT_TRUE(list.UndoReset());
    EXPECT_TRUE(list.Get420());
    EXPECT_EQ(list.GetMaxCount(), 8);
    // UndoReset brings back the edited state: the tag and two entries give a length of 3, hence
    // 0xE3.
    EXPECT_EQ(WrittenInItsRoom(list), (Bytes{0xE3, 0x0E, 0x10, 0x04}));
}

TEST(TVResolutionListClass, AFailedResetChangesNothing) {
    TVResolutionListClass list;
    ASSERT_TRUE(ReadBytesInRoom(list, {0x44, 1, 2, 3, 4}, 32));
    ASSERT_TRUE(list.Delete(0));
    ASSERT_TRUE(list.Delete(0));
    ASSERT_TRUE(list.Set420(true));
    ASSERT_TRUE(list.SetMaxCount(2));  // another list took the space: even with the extended tag
    EXPECT_FALSE(list.Reset());        // byte back, the four saved SVDs do not fit
    // The flag and the budget must not have changed before the entries turned out not to fit.
    EXPECT_TRUE(list.Get420());
    EXPECT_EQ(list.GetMaxCount(), 2);
    EXPECT_EQ(list.GetMaxBytes(), 2);
    EXPECT_EQ(WrittenInItsRoom(list), (Bytes{0xE3, 0x0E, 3, 4}));
}

TEST(TVResolutionListClass, APayloadBeyondThe5BitLengthIsNotWritten) {
    TVResolutionListClass list;
    ASSERT_TRUE(list.Set420(true));
    // Raising the budget after the switch allows 31 entries beside the extended tag, a payload of
    // 32. The room of 40 is ample, so it is the length field that makes Write refuse.
    ASSERT_TRUE(list.SetMaxCount(31));
    for (int i = 0; i < 31; i++) ASSERT_TRUE(list.Add(TVResolutionClass()));
    EXPECT_FALSE(WriteInRoom(list, 40).Ok);
}

TEST(TVResolutionListClass, TheBudgetNeverPassesTheSlots) {
    TVResolutionListClass list;
    ASSERT_TRUE(ReadBytesInRoom(list, {0xE1, 0x0E}, 40));  // a room beyond one data block
    // The room alone would allow 40 - 2 = 38 entries, but the list has 31 slots.
    EXPECT_EQ(list.GetMaxCount(), 31);
    // The byte given back must not lift the budget to 32.
    ASSERT_TRUE(list.Set420(false));
    EXPECT_EQ(list.GetMaxCount(), 31);
    EXPECT_EQ(list.GetMaxBytes(), 31);
    for (int i = 0; i < 31; i++) ASSERT_TRUE(list.Add(TVResolutionClass()));
    EXPECT_FALSE(list.Add(TVResolutionClass()));
}
