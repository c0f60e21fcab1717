#include "model/ExtensionBlockListClass.h"

#include <gtest/gtest.h>

#include <vector>

#include "ExtensionBlockTestSupport.h"

namespace {

using Window = std::vector<uint8_t>;

// Bytes 126 and 127 of an EDID image with the extension count, then the blocks.
Window MakeWindow(uint8_t count, const std::vector<Block>& blocks, size_t size = 386) {
    // Blocks that reach past size are cut off. The 0x5A stands where the base block's checksum
    // would be, so a test can tell whether that byte is carried over.
    Window window(size, 0);
    window[0] = count;
    window[1] = 0x5A;
    for (size_t i = 0; i < blocks.size(); i++)
        for (size_t j = 0; j < 128 && 2 + 128 * i + j < size; j++) window[2 + 128 * i + j] = blocks[i][j];
    return window;
}

// Slots lie one after another in the list's data. The index is not checked here, so it must be
// that of an existing slot.
Block SlotOf(const ExtensionBlockListClass& list, int32_t index) {
    Block block;
    std::copy_n(list.GetData() + 128 * index, 128, block.begin());
    return block;
}

// Byte 2 is 4, where the header ends, so there are no data blocks. The last byte is zero because
// slots of this kind carry no checksum.
const Block EmptyCEA = MakeBlock({0x02, 0x03, 0x04, 0x00});
// The nonzero last byte shows that a block of this tag is kept whole, its final byte included.
const Block DIExt = [] {
    Block block = MakeBlock({0x40, 0x01, 0x02, 0x03});
    block[127] = 0x77;
    return block;
}();

}  // namespace

TEST(ExtensionBlockListClass, DecodeBlocksReadsTheCountedBlocksInNormalisedForm) {
    struct Case {
        const char* Name;
        Window Input;
        std::vector<Block> Slots;
    };
    const Block revision1 = MakeBlock({0x02, 0x01, 0x00, 0xF0});
    const Block flagsAsRead = MakeBlock({0x02, 0x03, 0x04, 0xF0});
    const Case cases[] = {
        {"no blocks", MakeWindow(0, {EmptyCEA}), {}},
        {"two blocks", MakeWindow(2, {revision1, DIExt}), {flagsAsRead, DIExt}},
        {"count above three", MakeWindow(5, {DIExt, DIExt, EmptyCEA}), {DIExt, DIExt, EmptyCEA}},
        {"window for one block", MakeWindow(3, {DIExt, DIExt}, 2 + 128 + 127), {DIExt}},
        {"window of the count alone", MakeWindow(3, {}, 2), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExtensionBlockListClass list;
        ASSERT_TRUE(list.DecodeBlocks(c.Input.data(), static_cast<int32_t>(c.Input.size())));
        ASSERT_EQ(list.GetCount(), static_cast<int32_t>(c.Slots.size()));
        EXPECT_EQ(list.GetUsedBytes(), 128 * list.GetCount());
        for (int32_t i = 0; i < list.GetCount(); i++) EXPECT_EQ(SlotOf(list, i), c.Slots[i]) << i;
    }
    ExtensionBlockListClass list;
    EXPECT_FALSE(list.DecodeBlocks(nullptr, 386));
    const uint8_t count = 1;
    EXPECT_FALSE(list.DecodeBlocks(&count, 1));  // no room even for the checksum byte
}

TEST(ExtensionBlockListClass, EachBlockIsDecodedOnItsOwn) {
    // Flags, an audio block, a timing and a serial number descriptor that must not reach the next.
    Block full = MakeBlock({0x02, 0x03, 0x08, 0x40, 0x23, 0x09, 0x7F, 0x07});
    Put(full, 8, NormalDescriptor());
    Put(full, 26,
        {0x00, 0x00, 0x00, 0xFF, 0x00, 'S', 'N', '1', 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
         0x20});
    const Block noOffset = MakeBlock({0x02, 0x03, 0x00, 0x00});
    const Window window = MakeWindow(2, {full, noOffset});
    ExtensionBlockListClass list;
    ASSERT_TRUE(list.DecodeBlocks(window.data(), 386));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(SlotOf(list, 0), full);
    EXPECT_EQ(SlotOf(list, 1), EmptyCEA);

    // Nor does a decoding carry anything over from one of another list before it.
    const Block standard = MakeBlock({0x10, 0x01, 0x00, 0x00, 0x02, 0xD1, 0xC0, 0x81, 0x80});
    const Block noStandard = MakeBlock({0x10, 0x01, 0x00, 0x00, 0x00, 0xD1, 0xC0});
    const Block pairs[][3] = {{standard, noStandard, MakeBlock({0x10, 0x01})}, {full, noOffset, EmptyCEA}};
    for (const auto& pair : pairs) {
        ExtensionBlockListClass earlier;
        ASSERT_TRUE(earlier.DecodeBlocks(MakeWindow(1, {pair[0]}).data(), 386));
        ExtensionBlockListClass later;
        ASSERT_TRUE(later.DecodeBlocks(MakeWindow(1, {pair[1]}).data(), 386));
        ASSERT_EQ(later.GetCount(), 1);
        EXPECT_EQ(SlotOf(later, 0), pair[2]);
    }
}

TEST(ExtensionBlockListClass, EncodeBlocksWritesTheCountAndTheSlots) {
    const Window input = MakeWindow(5, {DIExt, EmptyCEA, DIExt});
    ExtensionBlockListClass list;
    ASSERT_TRUE(list.DecodeBlocks(input.data(), 386));
    // The filler is nonzero so that a byte EncodeBlocks fails to write shows up in the comparison.
    Window out(386, 0xCC);
    ASSERT_TRUE(list.EncodeBlocks(out.data(), 386));
    Window expected = MakeWindow(3, {DIExt, EmptyCEA, DIExt});
    expected[1] = 0;
    EXPECT_EQ(out, expected);

    ASSERT_TRUE(list.Delete(1));
    out.assign(386, 0xCC);
    // Two blocks are left after the deletion and need 2 + 2 * 128 = 258 bytes, one more than
    // given.
    EXPECT_FALSE(list.EncodeBlocks(out.data(), 257));
    EXPECT_FALSE(list.EncodeBlocks(nullptr, 386));
    ASSERT_TRUE(list.EncodeBlocks(out.data(), 386));
    // The third block has moved up into the second slot, and the space behind it is written as
    // zeros.
    expected = MakeWindow(2, {DIExt, DIExt});
    expected[1] = 0;
    EXPECT_EQ(out, expected);
}

// A CEA-861 block whose first data block is the HDMI Forum extension override data block.
Block ExtensionOverride(uint8_t count) { return MakeBlock({0x02, 0x03, 0x07, 0x00, 0xE2, 0x78, count}); }

TEST(ExtensionBlockListClass, TheCountWrittenIsTheBlocksUpToTheLastOneThatIsNotDefault) {
    struct Case {
        const char* Name;
        Window Input;
        int32_t Slots;
        Window Output;
    };
    const Block zero{};
    // Trailing zero blocks take a slot but are not counted in the output. An override data block
    // that comes first in block 1 replaces the count byte unless it holds 0: a count byte of 1
    // with an override of 5 reads three slots, and the override is then written as 3. In a later
    // block it is ignored when reading but still rewritten, as 3 becomes 2 below; behind another
    // data block it is left alone altogether.
    const Case cases[] = {
        {"a Default block alone", MakeWindow(1, {zero}), 1, MakeWindow(0, {})},
        {"a Default block at the end", MakeWindow(2, {DIExt, zero}), 2, MakeWindow(1, {DIExt})},
        {"a Default block between two", MakeWindow(3, {DIExt, zero, EmptyCEA}), 3,
         MakeWindow(3, {DIExt, zero, EmptyCEA})},
        {"a Default block before one", MakeWindow(2, {zero, EmptyCEA}), 2, MakeWindow(2, {zero, EmptyCEA})},
        {"an override data block counting 2", MakeWindow(1, {ExtensionOverride(2), DIExt, DIExt}), 2,
         MakeWindow(2, {ExtensionOverride(2), DIExt})},
        {"one counting 5, three read", MakeWindow(1, {ExtensionOverride(5), DIExt, DIExt}), 3,
         MakeWindow(3, {ExtensionOverride(3), DIExt, DIExt})},
        {"one counting 1 of 2 counted", MakeWindow(2, {ExtensionOverride(1), DIExt}), 1,
         MakeWindow(1, {ExtensionOverride(1)})},
        {"one counting 0 is ignored", MakeWindow(2, {ExtensionOverride(0), DIExt}), 2,
         MakeWindow(2, {ExtensionOverride(2), DIExt})},
        {"one in a later block is not read", MakeWindow(2, {DIExt, ExtensionOverride(3), DIExt}), 2,
         MakeWindow(2, {DIExt, ExtensionOverride(2)})},
        {"one behind another data block is none",
         MakeWindow(1, {MakeBlock({0x02, 0x03, 0x09, 0x00, 0x41, 0x10, 0xE2, 0x78, 0x02}), DIExt}), 1,
         MakeWindow(1, {MakeBlock({0x02, 0x03, 0x09, 0x00, 0x41, 0x10, 0xE2, 0x78, 0x02})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExtensionBlockListClass list;
        ASSERT_TRUE(list.DecodeBlocks(c.Input.data(), 386));
        EXPECT_EQ(list.GetCount(), c.Slots);
        Window out(386, 0xCC);
        ASSERT_TRUE(list.EncodeBlocks(out.data(), 386));
        Window expected = c.Output;
        // MakeWindow puts 0x5A here, but EncodeBlocks writes zero.
        expected[1] = 0;
        EXPECT_EQ(out, expected);
    }
}

TEST(ExtensionBlockListClass, TheOverrideDataBlockCountsTheBlocksLeftAfterADeletion) {
    ExtensionBlockListClass list;
    ASSERT_TRUE(list.DecodeBlocks(MakeWindow(1, {ExtensionOverride(3), DIExt, EmptyCEA}).data(), 386));
    ASSERT_EQ(list.GetCount(), 3);
    ASSERT_TRUE(list.Delete(2));
    Window out(386, 0);
    ASSERT_TRUE(list.EncodeBlocks(out.data(), 386));
    EXPECT_EQ(out[0], 2);
    // The blocks start at byte 2 of the window, and the override keeps its count in byte 6 of its
    // block.
    EXPECT_EQ(out[2 + 6], 2);
    // The slot keeps the block as it was read; only what is written counts.
    EXPECT_EQ(SlotOf(list, 0), ExtensionOverride(3));
}

TEST(ExtensionBlockListClass, WriteEmptyBlock) {
    const ExtensionBlockListClass list;
    std::vector<uint8_t> out(130, 0xCC);
    EXPECT_FALSE(list.WriteEmptyBlock(nullptr, 128));
    EXPECT_FALSE(list.WriteEmptyBlock(out.data(), 127));
    ASSERT_TRUE(list.WriteEmptyBlock(out.data(), 130));
    std::vector<uint8_t> expected(130, 0);
    expected[0] = 0x02;
    expected[1] = 0x03;
    // 0x02 + 0x03 + 0xFB is 0x100, so the block sums to zero modulo 256. The two bytes behind the
    // block are expected to be zero too, as the whole size passed in is cleared.
    expected[127] = 0xFB;
    EXPECT_EQ(out, expected);
    uint8_t sum = 0;
    for (int i = 0; i < 128; i++) sum = static_cast<uint8_t>(sum + out[i]);
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ExtensionBlockListClass, OnlyBlocksOfAKindCanBeOpened) {
    // Tag 0x40 has no kind to edit, while 0x00 and 0x70 do. Index 3 equals the count and is
    // therefore already out of range.
    const Window input = MakeWindow(3, {DIExt, MakeBlock({0x00, 0x01}), MakeBlock({0x70, 0x12})});
    ExtensionBlockListClass list;
    ASSERT_TRUE(list.DecodeBlocks(input.data(), 386));
    EXPECT_FALSE(list.CanEdit(0));
    EXPECT_TRUE(list.CanEdit(1));
    EXPECT_TRUE(list.CanEdit(2));
    EXPECT_FALSE(list.CanEdit(3));
    EXPECT_FALSE(list.CanEdit(-1));
    // The 0x01 that followed the zero tag is dropped on decoding.
    EXPECT_EQ(SlotOf(list, 1), Block{});
}

TEST(ExtensionBlockListClass, AddAndSetStoreTheNormalisedBlock) {
    ExtensionBlockListClass list;
    ExtensionBlockClass added;
    ASSERT_TRUE(added.GetDetailedList().Add(Hd1080()));
    ASSERT_TRUE(list.Add(added));
    Block expected = MakeBlock({0x02, 0x03, 0x04, 0x00});
    Put(expected, 4, NormalDescriptor());
    EXPECT_EQ(SlotOf(list, 0), expected);

    ExtensionBlockClass edited;
    ASSERT_TRUE(list.Get(0, edited));
    ASSERT_TRUE(edited.SetKind(ExtensionBlockClass::VTBEXT));
    ASSERT_TRUE(list.Set(0, edited));
    // The timing survives the change of kind. It moves from byte 4 to byte 5 because this header
    // is five bytes long, with the number of detailed timings, here 1, in byte 2.
    expected = MakeBlock({0x10, 0x01, 0x01, 0x00, 0x00});
    Put(expected, 5, NormalDescriptor());
    EXPECT_EQ(SlotOf(list, 0), expected);
}
