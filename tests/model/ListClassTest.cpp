/*
 * Exercises a list that keeps its items as encoded bytes in fixed-size slots, bounded by a count
 * limit and the matching byte limit. Items enter through Add and Set, which call the item's Write
 * on a slot, and leave through Get, which calls its Read. The tests use items that fill a slot
 * with one repeated value, so the raw buffer shows where each item went after deletes, exchanges
 * and failed writes. SaveState, Reset and UndoReset swap whole states, and that works only while
 * the saved state fits the current limits.
 */
#include "model/ListClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A test item: a fixed-size block of one repeated byte value; value 0 does not encode.
class ByteItem : public ItemClass {
public:
    explicit ByteItem(uint8_t value = 0, int32_t size = 4) : Value(value), Size(size) {}
    // Takes the value from the first byte alone and ignores the rest of the slot, so the bytes 5,
    // 0 read as value 5, which Write then turns into 5, 5.
    bool Read(const uint8_t* data, int32_t size) override {
        Reads++;
        if (data == nullptr || size < Size) return false;
        Value = data[0];
        return true;
    }
    // Counts the call before any check, so a count of 0 proves that the list did not call it at
    // all. The counter is mutable because Write is const.
    bool Write(uint8_t* data, int32_t size) const override {
        Writes++;
        if (data == nullptr || size < Size || Value == 0) return false;
        std::memset(data, Value, static_cast<size_t>(Size));
        return true;
    }
    uint8_t Value;
    int32_t Size;
    mutable int Reads = 0;
    mutable int Writes = 0;
};

// Exposes the protected helpers of lists that are items.
class ItemListForTest : public ListClass {
public:
    using ListClass::ListClass;
    using ListClass::ReadItems;
    using ListClass::WriteItems;
};

std::string SlotsCaption(const ListClass& list) {
    char out[256];
    list.GetSlotsCaption(" Detailed resolutions ", out, sizeof out);
    return out;
}

ListClass ListOf(std::initializer_list<uint8_t> values, int32_t maxCount = 4, int32_t size = 4) {
    ListClass list(maxCount, size);
    // EXPECT_TRUE is used because the ASSERT macros return without a value and so do not compile
    // in a function that returns a list.
    for (uint8_t v : values) EXPECT_TRUE(list.Add(ByteItem(v, size)));
    return list;
}

uint8_t SlotByte(const ListClass& list, int32_t index) {
    return list.GetData()[index * list.GetItemSlotSize()];
}

}  // namespace

TEST(ListClass, SlotCaptionsFollowTheFreeSlots) {
    ListClass list(4, 18);
    EXPECT_EQ(SlotsCaption(list), " Detailed resolutions (4 slots left) ");
    for (int i = 0; i < 3; i++) ASSERT_TRUE(list.Add(ByteItem(7, 18)));
    EXPECT_EQ(SlotsCaption(list), " Detailed resolutions (1 slot left) ");
    ASSERT_TRUE(list.Add(ByteItem(7, 18)));
    EXPECT_EQ(SlotsCaption(list), " Detailed resolutions (0 slots left) ");

    ListClass empty(4, 18);
    // A limit of 0 has its own wording, whereas a full list with a limit above 0 reports "0 slots
    // left".
    ASSERT_TRUE(empty.SetMaxCount(0));
    EXPECT_EQ(SlotsCaption(empty), " Detailed resolutions (no space left) ");
}

TEST(ListClass, BytesCaptionAndShortBuffers) {
    ListClass list(2, 1);
    char out[256];
    list.GetBytesCaption(" Data blocks ", out, sizeof out);
    EXPECT_STREQ(out, " Data blocks (2 bytes left) ");
    ASSERT_TRUE(list.Add(ByteItem(1, 1)));
    list.GetBytesCaption(" Data blocks ", out, sizeof out);
    EXPECT_STREQ(out, " Data blocks (1 byte left) ");

    // With a size of 5 the caption is cut to four characters and a terminator, and the call still
    // succeeds. The 'x' at index 5 shows that nothing is written beyond the given size.
    char small[8];
    std::memset(small, 'x', sizeof small);
    EXPECT_TRUE(list.GetSlotsCaption(" Detailed resolutions ", small, 5));
    EXPECT_STREQ(small, " Det");
    EXPECT_EQ(small[5], 'x');
}

TEST(ListClass, SetMaxCountKeepsTheInvariants) {
    ListClass list = ListOf({1, 2, 3});
    // Three items do not fit a limit of 2, so the call is refused and both limits stay as they
    // were: 4 slots of 4 bytes, 16 bytes.
    EXPECT_FALSE(list.SetMaxCount(2));
    EXPECT_EQ(list.GetMaxCount(), 4);
    EXPECT_EQ(list.GetMaxBytes(), 16);
    // A request above the 4 slots given at construction succeeds but is cut to 4.
    EXPECT_TRUE(list.SetMaxCount(10));
    EXPECT_EQ(list.GetMaxCount(), 4);
    EXPECT_TRUE(list.SetMaxCount(3));
    EXPECT_EQ(list.GetMaxBytes(), 12);
    EXPECT_FALSE(list.CanAdd());
    EXPECT_TRUE(list.SetMaxBytes(17));  // 17 / 4 = 4 slots
    EXPECT_EQ(list.GetMaxCount(), 4);
    // 11 / 4 gives 2 whole slots, fewer than the three items held, so the limit is refused.
    EXPECT_FALSE(list.SetMaxBytes(11));
}

TEST(ListClass, AddOnAFullListCallsNoItemOperation) {
    ListClass list = ListOf({1, 2, 3, 4});
    ByteItem item(5);
    EXPECT_FALSE(list.CanAdd());
    EXPECT_FALSE(list.Add(item));
    EXPECT_EQ(item.Writes, 0);
    EXPECT_EQ(list.GetCount(), 4);
}

TEST(ListClass, FailedWritesCountNothing) {
    ListClass list = ListOf({1});
    EXPECT_FALSE(list.Add(ByteItem(0)));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE(list.Set(0, ByteItem(0, 4)));
    // Index 1 equals the count, so Set refuses it even though the item would encode: Set replaces
    // items and does not append.
    EXPECT_FALSE(list.Set(1, ByteItem(9)));
    EXPECT_TRUE(list.Set(0, ByteItem(9)));
    EXPECT_EQ(SlotByte(list, 0), 9);
    ByteItem read;
    EXPECT_FALSE(list.Get(1, read));
    EXPECT_TRUE(list.Get(0, read));
    EXPECT_EQ(read.Value, 9);
}

TEST(ListClass, DeleteMovesTheRestForwardAndZeroesTheLastSlot) {
    ListClass list = ListOf({1, 2, 3});
    ASSERT_TRUE(list.Delete(0));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetUsedBytes(), 8);
    EXPECT_EQ(SlotByte(list, 0), 2);
    EXPECT_EQ(SlotByte(list, 1), 3);
    // Two items use bytes 0 to 7. Bytes 8 to 11 are the slot that the move vacated, which would
    // still hold 3 if Delete did not clear it.
    for (int i = 8; i < 16; i++) EXPECT_EQ(list.GetData()[i], 0) << i;
    EXPECT_FALSE(list.Delete(2));
    EXPECT_FALSE(list.Delete(-1));
}

TEST(ListClass, ResetRestoresTheSavedStateAndUndoResetTheReplacedOne) {
    ListClass list = ListOf({1, 2, 3});
    EXPECT_TRUE(list.CanReset());  // the saved state is still the empty list
    list.SaveState();
    EXPECT_FALSE(list.CanReset());
    ASSERT_TRUE(list.Delete(0));
    EXPECT_TRUE(list.CanReset());
    ASSERT_TRUE(list.Reset());
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(SlotByte(list, 0), 1);
    EXPECT_EQ(SlotByte(list, 1), 2);
    EXPECT_FALSE(list.CanReset());

    EXPECT_TRUE(list.CanUndoReset());
    ASSERT_TRUE(list.UndoReset());
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(SlotByte(list, 0), 2);
}

TEST(ListClass, ResetWaitsUntilTheSavedStateFitsTheLimits) {
    ListClass list = ListOf({1, 2, 3});
    list.SaveState();
    ASSERT_TRUE(list.DeleteAll());
    // The three saved items exceed a limit of 2, so Reset refuses and leaves the list empty. The
    // refusal keeps the saved state, and raising the limit to 3 lets the same Reset succeed.
    ASSERT_TRUE(list.SetMaxCount(2));
    EXPECT_FALSE(list.CanReset());
    EXPECT_FALSE(list.Reset());
    EXPECT_EQ(list.GetCount(), 0);
    ASSERT_TRUE(list.SetMaxCount(3));
    EXPECT_TRUE(list.Reset());
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(ListClass, ExchangeNeedsTwoValidIndices) {
    ListClass list = ListOf({1, 2, 3});
    EXPECT_TRUE(list.Exchange(0, 0));
    EXPECT_EQ(SlotByte(list, 0), 1);
    EXPECT_FALSE(list.Exchange(0, 3));
    EXPECT_FALSE(list.CanExchange(-1, 0));
    EXPECT_TRUE(list.Exchange(0, 2));
    EXPECT_EQ(SlotByte(list, 0), 3);
    EXPECT_EQ(SlotByte(list, 2), 1);
}

TEST(ListClass, DeleteAllKeepsTheLimits) {
    ListClass list = ListOf({1, 2});
    ASSERT_TRUE(list.SetMaxCount(3));
    EXPECT_TRUE(list.CanDeleteAll());
    ASSERT_TRUE(list.DeleteAll());
    EXPECT_FALSE(list.CanDeleteAll());
    EXPECT_EQ(list.GetMaxCount(), 3);
    EXPECT_EQ(list.GetUsedBytes(), 0);
    // The room at slot 0 is the size of one item, 4 bytes, not the 12 bytes that the limit of
    // three slots leaves.
    EXPECT_EQ(list.GetItemRoom(0), 4);
}

TEST(ListClass, ReadItemsKeepsOnlyItemsThatEncodeAgain) {
    ItemListForTest list(3, 2);
    const uint8_t payload[] = {5, 0, 0, 0, 7, 0, 8, 0, 9, 0};  // the zero item does not encode
    ByteItem scratch(0, 2);
    ASSERT_TRUE(list.ReadItems(payload, sizeof payload, sizeof payload, scratch));
    EXPECT_EQ(list.GetCount(), 3);  // 5, 7, 8: the count limit stops before 9
    // The list stores what the item writes, not the payload bytes: 5, 0 comes back as 5, 5.
    const uint8_t expected[] = {5, 5, 7, 7, 8, 8};
    EXPECT_EQ(0, std::memcmp(list.GetData(), expected, sizeof expected));
    EXPECT_FALSE(list.CanReset());  // the state read is the saved state

    uint8_t out[9];
    // The items need 6 bytes after the offset of 1, so 7 in all, and a size of 6 is refused.
    EXPECT_FALSE(list.WriteItems(out, 6, 1));
    ASSERT_TRUE(list.WriteItems(out, sizeof out, 1));
    // The buffer starts uninitialised, so the zeros before the offset and after the last item must
    // come from WriteItems.
    const uint8_t written[] = {0, 5, 5, 7, 7, 8, 8, 0, 0};
    EXPECT_EQ(0, std::memcmp(out, written, sizeof written));
}

TEST(ListClass, ReadItemsReadsNoFurtherThanTheRoom) {
    ItemListForTest list(3, 2);
    const uint8_t payload[] = {5, 0, 7, 0};
    ByteItem scratch(0, 2);
    // The smaller of the claimed size and the room counts: 4 bytes hold two items of 2 bytes, and
    // the byte limit becomes 4 as well.
    ASSERT_TRUE(list.ReadItems(payload, 30, 4, scratch));  // a header claiming 30 bytes
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetMaxBytes(), 4);
    EXPECT_FALSE(list.ReadItems(payload, 4, -1, scratch));
}

namespace {

// Writes its bytes and then reports failure, as a write is allowed to.
class FailingWriteItem : public ByteItem {
public:
    using ByteItem::ByteItem;
    bool Write(uint8_t* data, int32_t size) const override {
        ByteItem::Write(data, size);
        return false;
    }
};

std::vector<uint8_t> AllBytes(const ListClass& list) {
    // Covers the slots up to the byte limit, not just the used ones, so leftovers in free slots
    // show up in a comparison with Slots.
    return {list.GetData(), list.GetData() + list.GetByteLimit()};
}

std::vector<uint8_t> Slots(std::initializer_list<uint8_t> values, int32_t maxCount = 4, int32_t size = 4) {
    std::vector<uint8_t> bytes(static_cast<size_t>(maxCount * size), 0);
    size_t slot = 0;
    for (uint8_t v : values) std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(slot++ * size), size, v);
    return bytes;
}

}  // namespace

// Every operation leaves the whole buffer as it describes it, however many slots earlier states or
// failed writes used.
TEST(ListClass, WholeBuffersFollowStatesOfEveryLength) {
    ListClass list = ListOf({1, 2, 3});
    EXPECT_FALSE(list.Add(FailingWriteItem(9)));
    EXPECT_EQ(list.GetData()[12], 9);  // the failed write's bytes stay until the slot is cleared
    // The save includes the free slot with its leftover 9s. That is why the buffer expected after
    // Reset has 9 in bytes 12 to 15.
    list.SaveState();
    ASSERT_TRUE(list.DeleteAll());
    EXPECT_EQ(AllBytes(list), Slots({}));
    EXPECT_TRUE(list.CanReset());
    ASSERT_TRUE(list.Add(ByteItem(5)));
    ASSERT_TRUE(list.Reset());
    std::vector<uint8_t> saved = Slots({1, 2, 3});
    saved[12] = saved[13] = saved[14] = saved[15] = 9;
    EXPECT_EQ(AllBytes(list), saved);
    ASSERT_TRUE(list.UndoReset());
    EXPECT_EQ(AllBytes(list), Slots({5}));
    EXPECT_TRUE(list.CanReset());  // the saved state is now the one that UndoReset replaced
    list.SaveState();
    EXPECT_FALSE(list.CanReset());
    ASSERT_TRUE(list.Add(ByteItem(6)));
    // Removing the item just added zeroes its slot, which makes the buffer equal to the saved
    // state again.
    ASSERT_TRUE(list.Delete(1));
    EXPECT_FALSE(list.CanReset());  // the same bytes again, though slot 1 was written meanwhile
    ASSERT_TRUE(list.Reset());
    EXPECT_EQ(AllBytes(list), Slots({5}));
}
