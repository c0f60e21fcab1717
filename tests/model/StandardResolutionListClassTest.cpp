/*
 * Checks how a list of two-byte standard timing codes is read from and written to a 128-byte EDID
 * base block, and to a plain run of codes. BaseBlock builds the bytes by hand and hands out a
 * pointer to byte 38; the list reaches the descriptor slots behind the eight entries through that
 * same pointer. ListOfCodes makes a list with known codes, while CodesIn and FirstCodes turn
 * actual and expected contents into vectors, so one comparison covers count, values and order.
 */
#include "model/StandardResolutionListClass.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "model/StandardResolutionClass.h"

namespace {

using Code = std::array<uint8_t, 2>;

// A distinct valid code for each i < 64: 4:3, width 640 + 8 i, 60 + i Hz.
Code CodeOf(int32_t i) { return {static_cast<uint8_t>(0x31 + i), static_cast<uint8_t>(0x40 + i)}; }

// Offsets of the four 18-byte descriptors; the last one covers bytes 108 to 125.
constexpr int32_t kSlots[] = {54, 72, 90, 108};

// A base block as the display prepares it for writing: eight empty entries and four dummy slots.
struct BaseBlock {
    uint8_t Bytes[128] = {};
    BaseBlock() {
        // Two 0x01 bytes mark an unused entry, so 16 of them make eight.
        std::memset(Bytes + 38, 0x01, 16);
        // The rest of the slot stays zero from the initialiser; the tag 0x10 in byte 3 is what
        // lets a write take the slot over.
        for (int32_t slot : kSlots) Bytes[slot + 3] = 0x10;
    }
    uint8_t* Codes() { return Bytes + 38; }
    void PutCode(int32_t offset, Code code) { std::memcpy(Bytes + offset, code.data(), 2); }
    // A standard-timing descriptor holding the given codes, the rest of its entries empty.
    void PutStandardTimingDescriptor(int32_t slot, std::vector<Code> codes) {
        const uint8_t header[] = {0x00, 0x00, 0x00, 0xFA, 0x00};
        std::memcpy(Bytes + slot, header, 5);
        std::memset(Bytes + slot + 5, 0x01, 12);
        Bytes[slot + 17] = 0x0A;
        // At most six codes fit: a seventh would start at byte 17 of the slot, over the closing
        // 0x0A, and run into the byte after it.
        for (size_t i = 0; i < codes.size(); i++) PutCode(slot + 5 + 2 * static_cast<int32_t>(i), codes[i]);
    }
    // Something that is not a dummy: the start of a detailed timing.
    void PutTiming(int32_t slot) {
        // Clearing the slot removes the dummy tag, and the non-zero pair at its start then marks a
        // timing that a write must leave alone.
        std::memset(Bytes + slot, 0, 18);
        Bytes[slot] = 0x01;
        Bytes[slot + 1] = 0x1D;
    }
};

// Needs n <= maxCount, since a refused Add fails the test. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value.
StandardResolutionListClass ListOfCodes(int32_t n, int32_t maxCount = 32) {
    StandardResolutionListClass list(maxCount);
    for (int32_t i = 0; i < n; i++) {
        StandardResolutionClass r;
        const Code code = CodeOf(i);
        EXPECT_TRUE(r.Read(code.data(), 2));
        EXPECT_TRUE(list.Add(r));
    }
    return list;
}

// GetCount counts codes but GetData points at bytes, hence the factor of two: code 3 sits in bytes
// 6 and 7.
std::vector<Code> CodesIn(const StandardResolutionListClass& list) {
    std::vector<Code> codes;
    for (int32_t i = 0; i < list.GetCount(); i++)
        codes.push_back({list.GetData()[2 * i], list.GetData()[2 * i + 1]});
    return codes;
}

std::vector<Code> FirstCodes(int32_t n) {
    std::vector<Code> codes;
    for (int32_t i = 0; i < n; i++) codes.push_back(CodeOf(i));
    return codes;
}

}  // namespace

TEST(StandardResolutionListClass, EmptyEntriesReadAsAnEmptyListAndAreWrittenBack) {
    BaseBlock block;
    StandardResolutionListClass list(32);
    // The second argument is a budget in bytes: 64 allows 32 codes.
    ASSERT_TRUE(list.ReadBaseBlock(block.Codes(), 64));
    EXPECT_EQ(list.GetCount(), 0);

    BaseBlock written;
    // Filled with something other than 0x01, so the check fails if the write leaves unused entries
    // as they were.
    std::memset(written.Codes(), 0x77, 16);
    const BaseBlock before = written;
    ASSERT_TRUE(list.WriteBaseBlock(written.Codes()));
    for (int32_t i = 38; i < 54; i++) EXPECT_EQ(written.Bytes[i], 0x01) << "byte " << i;
    EXPECT_EQ(std::memcmp(written.Bytes + 54, before.Bytes + 54, 74), 0);
}

TEST(StandardResolutionListClass, CodesBeyondEightOverflowIntoTheFirstDummySlot) {
    const StandardResolutionListClass list = ListOfCodes(10);
    BaseBlock block;
    ASSERT_TRUE(list.WriteBaseBlock(block.Codes()));
    for (int32_t i = 0; i < 8; i++) {
        EXPECT_EQ(block.Bytes[38 + 2 * i], CodeOf(i)[0]);
        EXPECT_EQ(block.Bytes[39 + 2 * i], CodeOf(i)[1]);
    }
    // Codes 8 and 9 take bytes 5 to 8 of the slot, four empty entries fill bytes 9 to 16, and 0x0A
    // closes it.
    const uint8_t slot[18] = {0x00,         0x00,         0x00,         0xFA, 0x00, CodeOf(8)[0],
                              CodeOf(8)[1], CodeOf(9)[0], CodeOf(9)[1], 0x01, 0x01, 0x01,
                              0x01,         0x01,         0x01,         0x01, 0x01, 0x0A};
    EXPECT_EQ(std::memcmp(block.Bytes + 54, slot, 18), 0);
    const BaseBlock untouched;
    // The 54 bytes from 72 are the three other slots, which stay dummies because two extra codes
    // need one slot.
    EXPECT_EQ(std::memcmp(block.Bytes + 72, untouched.Bytes + 72, 54), 0);

    StandardResolutionListClass back(32);
    ASSERT_TRUE(back.ReadBaseBlock(block.Codes(), 64));
    EXPECT_EQ(CodesIn(back), FirstCodes(10));
}

TEST(StandardResolutionListClass, ReadDropsInvalidEntriesAndSkipsOtherDescriptors) {
    // Empty and zero entries, the timing at 54 and the altered descriptor at 90 must neither add a
    // code nor end the read, so codes 0 to 4 come out in block order.
    BaseBlock block;
    block.PutCode(38, CodeOf(0));
    block.PutCode(42, {0x00, 0x00});
    block.PutCode(44, CodeOf(1));
    block.PutTiming(54);
    block.PutStandardTimingDescriptor(72, {CodeOf(2), {0x01, 0x01}, CodeOf(3)});
    block.PutStandardTimingDescriptor(90, {CodeOf(9)});
    block.Bytes[90 + 4] = 0x01;  // not a standard-timing descriptor any more
    block.PutStandardTimingDescriptor(108, {CodeOf(4)});
    StandardResolutionListClass list(32);
    ASSERT_TRUE(list.ReadBaseBlock(block.Codes(), 64));
    EXPECT_EQ(CodesIn(list), FirstCodes(5));
    EXPECT_FALSE(list.ReadBaseBlock(nullptr, 64));
}

TEST(StandardResolutionListClass, ReadStopsWhenTheBudgetIsFull) {
    BaseBlock block;
    for (int32_t i = 0; i < 8; i++) block.PutCode(38 + 2 * i, CodeOf(i));
    // Codes 8 to 31 go six to a slot; with the eight entries that makes 32.
    for (int32_t s = 0; s < 4; s++) {
        std::vector<Code> codes;
        for (int32_t j = 0; j < 6; j++) codes.push_back(CodeOf(8 + 6 * s + j));
        block.PutStandardTimingDescriptor(kSlots[s], codes);
    }
    StandardResolutionListClass list(32);
    ASSERT_TRUE(list.ReadBaseBlock(block.Codes(), 64));
    EXPECT_EQ(CodesIn(list), FirstCodes(32));
    // 22 bytes leave room for 11 codes: eight from the entries and three from the first slot.
    // Reading into the used list also shows that its old codes are replaced.
    ASSERT_TRUE(list.ReadBaseBlock(block.Codes(), 22));
    EXPECT_EQ(list.GetMaxCount(), 11);
    EXPECT_EQ(CodesIn(list), FirstCodes(11));
}

TEST(StandardResolutionListClass, WriteUsesOnlyDummySlotsAndFailsWhenTheyRunOut) {
    struct Case {
        int32_t Codes;
        bool Fits;
    };
    // The timing occupies one slot, so 8 + 3 * 6 = 26 codes fit. 14 exactly fills the first free
    // slot, and 27 is one too many.
    for (const Case c : {Case{14, true}, Case{26, true}, Case{27, false}}) {
        SCOPED_TRACE(c.Codes);
        BaseBlock block;
        block.PutTiming(54);
        const BaseBlock before = block;
        EXPECT_EQ(ListOfCodes(c.Codes).WriteBaseBlock(block.Codes()), c.Fits);
        EXPECT_EQ(std::memcmp(block.Bytes + 54, before.Bytes + 54, 18), 0);
        // This holds for 27 codes too: a write that fails for lack of slots has already filled the
        // ones it found.
        EXPECT_EQ(block.Bytes[72 + 3], 0xFA);
        EXPECT_EQ(block.Bytes[90 + 3], c.Codes > 14 ? 0xFA : 0x10);
        if (c.Fits) {
            StandardResolutionListClass back(32);
            ASSERT_TRUE(back.ReadBaseBlock(block.Codes(), 64));
            EXPECT_EQ(CodesIn(back), FirstCodes(c.Codes));
        }
    }
    EXPECT_FALSE(ListOfCodes(1).WriteBaseBlock(nullptr));
}

TEST(StandardResolutionListClass, RunsOfCodes) {
    const Code run[] = {CodeOf(0), {0x00, 0x00}, CodeOf(1), CodeOf(2), CodeOf(3)};
    const uint8_t* bytes = run[0].data();
    StandardResolutionListClass list(61);
    ASSERT_TRUE(list.ReadRun(bytes, 10));
    // The zero pair counts towards the room, 10 / 2 = 5, but is dropped from the codes.
    EXPECT_EQ(list.GetMaxCount(), 5);
    EXPECT_EQ(CodesIn(list), FirstCodes(4));
    ASSERT_TRUE(list.ReadRun(bytes, 7));
    // The seventh byte is half a code and is ignored; of the three whole codes the second is zero
    // and dropped.
    EXPECT_EQ(list.GetMaxCount(), 3);
    EXPECT_EQ(CodesIn(list), FirstCodes(2));
    EXPECT_FALSE(list.ReadRun(nullptr, 10));

    StandardResolutionListClass small(3);
    ASSERT_TRUE(small.ReadRun(bytes, 10));
    // The run has room for five, yet a list made for three keeps its own smaller limit.
    EXPECT_EQ(small.GetMaxCount(), 3);
    EXPECT_EQ(small.GetCount(), 3);

    // Three codes need six bytes; the seventh is there to show a write that goes too far.
    uint8_t out[7];
    std::memset(out, 0x55, sizeof out);
    EXPECT_FALSE(small.WriteRun(out, 5));
    EXPECT_FALSE(small.WriteRun(nullptr, 6));
    for (uint8_t b : out) EXPECT_EQ(b, 0x55);
    ASSERT_TRUE(small.WriteRun(out, 6));
    EXPECT_EQ(std::memcmp(out, small.GetData(), 6), 0);
    EXPECT_EQ(out[6], 0x55);
}

TEST(StandardResolutionListClass, ReadingKeepsTheSavedState) {
    StandardResolutionListClass list = ListOfCodes(3, 61);
    list.SaveState();
    const Code other[] = {CodeOf(7)};
    ASSERT_TRUE(list.ReadRun(other[0].data(), 2));
    // The short read cut the budget to one code, so it is raised again to give the three saved
    // codes room.
    ASSERT_TRUE(list.SetMaxCount(61));
    EXPECT_TRUE(list.CanReset());
    ASSERT_TRUE(list.Reset());
    EXPECT_EQ(CodesIn(list), FirstCodes(3));
}
