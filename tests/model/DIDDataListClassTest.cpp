#include "model/DIDDataListClass.h"

#include <gtest/gtest.h>

#include "DataBlockListCases.h"

using namespace DataBlockBytes;

namespace {

DIDDataListClass Decoded(const Bytes& area) { return DataBlockBytes::Decoded<DIDDataListClass>(area); }

// A tiled display topology block with the given tile bytes (bytes 4 to 6).
Bytes TiledBlock(uint8_t counts, uint8_t location, uint8_t high, uint8_t length = 22) {
    // Seven bytes are given, four of them payload, so length - 4 more make the block 3 + length
    // bytes long. The length must be at least 4, since the unsigned subtraction would wrap to a
    // huge count.
    return Padded({0x12, 0x00, length, 0x81, counts, location, high}, length - 4u);
}

}  // namespace

TEST(DIDDataListClass, DecodeCollectionSkipsFillerAndCutsLengths) {
    const Bytes tiled = TiledBlock(0x10, 0x00, 0x00);
    Bytes fillerThenTiled = {0x00, 0x00, 0x00};
    fillerThenTiled.insert(fillerThenTiled.end(), tiled.begin(), tiled.end());
    // Filler is a tag 0 block without payload, judged after its length is cut to the area. So 00
    // 00 04 at the very end has its length cut to 0 and vanishes, while tag 0 with two payload
    // bytes stays an item. In the cut case the length 9 becomes 2 because two bytes follow the
    // header.
    const DecodeCase cases[] = {
        {"three zero bytes are filler", fillerThenTiled, {tiled}},
        {"filler ignores the revision byte", {0x00, 0x05, 0x00, 0x7F, 0x00, 0x00}, {{0x7F, 0x00, 0x00}}},
        {"product identification with a payload",
         {0x00, 0x01, 0x02, 0xAA, 0xBB},
         {{0x00, 0x01, 0x02, 0xAA, 0xBB}}},
        {"revision is carried", {0x03, 0x7A, 0x00}, {{0x03, 0x7A, 0x00}}},
        {"length past the area is cut", {0x0B, 0x00, 0x09, 0x41, 0x42}, {{0x0B, 0x00, 0x02, 0x41, 0x42}}},
        {"tag 0 cut to no payload is filler", {0x00, 0x00, 0x04}, {}},
        {"less than a header at the end", {0x7F, 0x00, 0x00, 0x7F, 0x00}, {{0x7F, 0x00, 0x00}}},
        {"empty area", {}, {}},
    };
    ExpectDecodes<DIDDataListClass>(cases);
}

TEST(DIDDataListClass, AnAreaLargerThanASlotKeepsEachBlockInItsSlot) {
    // A block of 203 bytes cannot be held by a 121-byte slot: it is kept cut to one slot, and reading
    // goes on behind the whole block.
    Bytes area = Padded({0x7F, 0x00, 200}, 200, 0x55);
    area.insert(area.end(), {0x0B, 0x00, 0x01, 0x41});
    const DIDDataListClass list = Decoded(area);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItemSize(0), 121);
    // The length byte is rewritten from 200 to 118 along with the cut, so header and payload
    // together fill the 121-byte slot and the item stays consistent.
    EXPECT_EQ(ItemBytes(list, 0), Padded({0x7F, 0x00, 118}, 118, 0x55));
    EXPECT_EQ(ItemBytes(list, 1), (Bytes{0x0B, 0x00, 0x01, 0x41}));
}

TEST(DIDDataListClass, FortyBlocksAtMost) {
    // These 150 zero bytes are fifty filler blocks, more than the limit of forty, and none of them
    // becomes an item.
    const DIDDataListClass list = Decoded(Padded({}, 150));
    EXPECT_EQ(list.GetCount(), 0);
    Bytes area;
    for (int i = 0; i < 41; i++) area.insert(area.end(), {0x7F, 0x00, 0x00});
    EXPECT_EQ(Decoded(area).GetCount(), 40);
}

TEST(DIDDataListClass, CanAddNeedsRoomForAHeader) {
    struct Case {
        int32_t Used;
        bool CanAdd;
    };
    // A header takes 3 of the 121 bytes: 118 used leaves exactly 3, 119 leaves 2. With 0 used the
    // area stays all zero, which decodes as filler and leaves everything free.
    for (const Case c :
         {Case{118, true}, Case{119, false}, Case{120, false}, Case{121, false}, Case{0, true}}) {
        SCOPED_TRACE(c.Used);
        Bytes area = Padded({}, 121);
        if (c.Used > 0) {
            area[0] = 0x7F;
            area[2] = static_cast<uint8_t>(c.Used - 3);
        }
        const DIDDataListClass list = Decoded(area);
        ASSERT_EQ(list.GetUsedBytes(), c.Used);
        EXPECT_EQ(list.CanAdd(), c.CanAdd);
    }
    DIDDataListClass full;
    ASSERT_TRUE(full.SetMaxBytes(121));
    // All 121 bytes are free here, so it is the count limit alone that blocks adding.
    ASSERT_TRUE(full.SetMaxCount(0));
    EXPECT_FALSE(full.CanAdd());
}

TEST(DIDDataListClass, KindsNamesSummariesAndEditors) {
    using L = DIDDataListClass;
    // Tag 0 needs a payload byte here, or it would be filler and leave no item to describe.
    // Resolution counts come from the payload length: 40 bytes of detailed timings are 2, 22 bytes
    // of type 2 are 2, 5 bytes of type 4 are 5. A tiled topology block needs at least 22 payload
    // bytes; with 21 it falls back to Other with its tag in decimal.
    const KindCase cases[] = {
        {{0x00, 0x00, 0x01, 0x00}, L::ProductIdentification, "Product identification", "", false},
        {{0x01, 0x00, 0x00}, L::DisplayParameters, "Display parameters", "", false},
        {{0x02, 0x00, 0x00}, L::ColorCharacteristics, "Color characteristics", "", false},
        {Padded({0x03, 0x00, 0x14}, 20), L::DetailedResolutions, "Detailed resolutions", "1 resolution",
         true},
        {Padded({0x03, 0x00, 0x28}, 40), L::DetailedResolutions, "Detailed resolutions", "2 resolutions",
         true},
        {{0x03, 0x00, 0x00}, L::DetailedResolutions, "Detailed resolutions", "0 resolutions", true},
        {Padded({0x04, 0x00, 0x16}, 22), L::Type2Resolutions, "Type 2 resolutions", "2 resolutions", false},
        {Padded({0x05, 0x00, 0x04}, 4), L::Type3Resolutions, "Type 3 resolutions", "1 resolution", false},
        {Padded({0x06, 0x00, 0x05}, 5), L::Type4Resolutions, "Type 4 resolutions", "5 resolutions", false},
        {Padded({0x07, 0x00, 0x0A}, 10), L::VESAResolutions, "VESA resolutions", "", false},
        {Padded({0x08, 0x00, 0x08}, 8), L::CEAResolutions, "CEA resolutions", "", false},
        {{0x09, 0x00, 0x00}, L::RangeLimits, "Range limits", "", false},
        {{0x0A, 0x00, 0x00}, L::SerialNumber, "Serial number", "", false},
        {{0x0B, 0x00, 0x00}, L::ASCIIString, "ASCII string", "", false},
        {{0x0C, 0x00, 0x00}, L::DisplayDeviceData, "Display device data", "", false},
        {{0x0D, 0x00, 0x00}, L::PowerSequencing, "Power sequencing", "", false},
        {{0x0E, 0x00, 0x00}, L::TransferCharacteristics, "Transfer characteristics", "", false},
        {{0x0F, 0x00, 0x00}, L::DisplayInterface, "Display interface", "", false},
        {{0x10, 0x00, 0x00}, L::StereoDisplayInterface, "Stereo display interface", "", false},
        {Padded({0x11, 0x00, 0x0E}, 14), L::Type5Resolutions, "Type 5 resolutions", "2 resolutions", false},
        {TiledBlock(0x00, 0x00, 0x00), L::TiledDisplayTopology, "Tiled display topology", "1x1", true},
        {TiledBlock(0x00, 0x00, 0x00, 21), L::Other, "Other (18)", "", false},
        {TiledBlock(0x00, 0x00, 0x00, 30), L::TiledDisplayTopology, "Tiled display topology", "1x1", true},
        {Padded({0x13, 0x00, 0x11}, 17), L::Type6Resolutions, "Type 6 resolutions", "", false},
        {{0x7F, 0x00, 0x00}, L::VendorSpecificData, "Vendor-specific data", "", false},
        {{0x14, 0x00, 0x00}, L::Other, "Other (20)", "", false},
        {{0x81, 0x00, 0x00}, L::Other, "Other (129)", "", false},
        {{0xFF, 0x00, 0x00}, L::Other, "Other (255)", "", false},
    };
    ExpectKinds<DIDDataListClass>(cases);
}

TEST(DIDDataListClass, TileLayoutSummaries) {
    struct Case {
        uint8_t Counts, Location, High;
        const char* Summary;
    };
    // The upper nibble of Counts and Location is horizontal and the lower one vertical, each
    // stored minus one. High adds two upper bits to each value, from bit 7 down: horizontal count,
    // vertical count, horizontal location, vertical location. So 0xC0 gives 3 * 16 + 0 + 1 = 49
    // tiles across. Words are used for a position inside a single row or column of two or three
    // tiles; other positions show as (column,row), such as the third tile of a 2x1 layout.
    const Case cases[] = {
        {0x00, 0x00, 0x00, "1x1"},           {0x10, 0x00, 0x00, "2x1 (left)"},
        {0x10, 0x10, 0x00, "2x1 (right)"},   {0x20, 0x00, 0x00, "3x1 (left)"},
        {0x20, 0x10, 0x00, "3x1 (center)"},  {0x20, 0x20, 0x00, "3x1 (right)"},
        {0x01, 0x00, 0x00, "1x2 (top)"},     {0x01, 0x01, 0x00, "1x2 (bottom)"},
        {0x02, 0x00, 0x00, "1x3 (top)"},     {0x02, 0x01, 0x00, "1x3 (middle)"},
        {0x02, 0x02, 0x00, "1x3 (bottom)"},  {0x00, 0x00, 0xC0, "49x1 (1,1)"},
        {0x11, 0x11, 0x00, "2x2 (2,2)"},     {0x10, 0x20, 0x00, "2x1 (3,1)"},
        {0xFF, 0xFF, 0xFF, "64x64 (64,64)"}, {0x00, 0x00, 0x30, "1x49 (1,1)"},
        {0x00, 0x00, 0x0C, "1x1 (49,1)"},    {0x00, 0x00, 0x03, "1x1 (1,49)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Summary);
        const DIDDataListClass list = Decoded(TiledBlock(c.Counts, c.Location, c.High));
        EXPECT_EQ(ItemSummary(list, 0), c.Summary);
    }
}

TEST(DIDDataListClass, InvalidIndicesAndEncoding) {
    // Blocks of 4 and 5 bytes with filler between them: the filler is not kept, so encoding needs
    // 9 bytes, not 12.
    const Bytes area = {0x7F, 0x01, 0x01, 0xAA, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x02, 0x41, 0x42};
    DIDDataListClass list = Decoded(area);
    ExpectNoItemsAt(list, {-1, 2});

    ASSERT_TRUE(list.Exchange(0, 1));
    Bytes encoded(11, 0xCC);
    EXPECT_FALSE(list.EncodeCollection(encoded.data(), 8));
    EXPECT_FALSE(list.EncodeCollection(nullptr, 9));
    ASSERT_TRUE(list.EncodeCollection(encoded.data(), 9));
    // The exchanged items come out packed in their new order, and the 0xCC bytes show that nothing
    // is written past the given size.
    EXPECT_EQ(encoded, (Bytes{0x0B, 0x00, 0x02, 0x41, 0x42, 0x7F, 0x01, 0x01, 0xAA, 0xCC, 0xCC}));
}

// The add-data-block dialog offers a kind while its minimum size fits: at least a header, and the
// whole block for a kind of a fixed size.
TEST(DIDDataListClass, KindMinimumSizes) {
    using L = DIDDataListClass;
    EXPECT_EQ(L::GetKindMinimumSize(L::DetailedResolutions), 3);
    EXPECT_EQ(L::GetKindMinimumSize(L::TiledDisplayTopology), 25);
    EXPECT_STREQ(L::GetKindName(L::TiledDisplayTopology), "Tiled display topology");
    EXPECT_STREQ(L::GetKindName(-1), "Invalid");
}
