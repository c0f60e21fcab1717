#include "model/CEADataListClass.h"

#include <gtest/gtest.h>

#include <vector>

#include "DataBlockListCases.h"

using namespace DataBlockBytes;

namespace {

// The qualifier is needed: plain Decoded would find this function itself and not the template of
// the same name.
CEADataListClass Decoded(const Bytes& area) { return DataBlockBytes::Decoded<CEADataListClass>(area); }

}  // namespace

TEST(CEADataListClass, DecodeCollectionSkipsFillerAndCutsLengths) {
    // 0x45 announces 5 bytes where 2 remain, so the block is cut and its header becomes 0x42. A
    // header that is 0x00, read so or cut to it, is filler: the last byte 0x05 has no payload left
    // and vanishes. 0x20 has no payload either but carries tag 1, so it stays as an item.
    const DecodeCase cases[] = {
        {"zero bytes are filler", {0x00, 0x00, 0x41, 0x01, 0x00}, {{0x41, 0x01}}},
        {"one audio block", {0x23, 0x09, 0x7F, 0x07}, {{0x23, 0x09, 0x7F, 0x07}}},
        {"length past the area is cut", {0x45, 0x09, 0x7F}, {{0x42, 0x09, 0x7F}}},
        {"tag code 0 with a payload is kept", {0x02, 0xAA, 0xBB, 0x00}, {{0x02, 0xAA, 0xBB}}},
        {"tag code 0 cut to no payload is filler", {0x00, 0x05}, {}},
        {"empty block of a tag is kept", {0x20, 0x40}, {{0x20}, {0x40}}},
        {"blocks in order", {0x83, 0x01, 0x00, 0x00, 0x41, 0x10}, {{0x83, 0x01, 0x00, 0x00}, {0x41, 0x10}}},
        {"empty area", {}, {}},
    };
    ExpectDecodes<CEADataListClass>(cases);
}

// Only a null pointer or a negative size makes decoding fail. An area of size 0 succeeds with no
// items, as the empty case of the table above shows.
TEST(CEADataListClass, DecodeCollectionFailsOnlyWithoutDataOrBudget) {
    CEADataListClass list;
    const uint8_t area[] = {0x41, 0x01};
    EXPECT_FALSE(list.DecodeCollection(nullptr, 2));
    EXPECT_FALSE(list.DecodeCollection(area, -1));
    EXPECT_TRUE(list.DecodeCollection(area, 2));
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(CEADataListClass, CountLimitAndByteBudget) {
    // 123 empty blocks fill the list by count and by bytes.
    const CEADataListClass full = Decoded(Bytes(123, 0x20));
    EXPECT_EQ(full.GetCount(), 123);
    EXPECT_EQ(full.GetUsedBytes(), 123);
    EXPECT_FALSE(full.CanAdd());

    // Blocks beyond 123 are dropped even when the area holds them.
    const CEADataListClass more = Decoded(Bytes(130, 0x20));
    EXPECT_EQ(more.GetCount(), 123);
    EXPECT_FALSE(more.CanAdd());

    // One free byte is enough to add.
    CEADataListClass list = Decoded({0x41, 0x01});
    ASSERT_TRUE(list.SetMaxBytes(3));
    // Two of three bytes are used. CanAdd asks for a single free byte, so its answer is no promise
    // for a given block: the next one needs 3 bytes and is refused, while a bare header fits.
    EXPECT_TRUE(list.CanAdd());
    EXPECT_FALSE(list.Add(RawItem({0x42, 0x01, 0x02})));
    EXPECT_TRUE(list.Add(RawItem({0x20})));
    EXPECT_FALSE(list.CanAdd());
}

TEST(CEADataListClass, BudgetMovesIndependentlyOfTheCount) {
    CEADataListClass list = Decoded({0x23, 0x09, 0x7F, 0x07, 0x41, 0x01});
    // After decoding, the budget equals the bytes in use, here 4 + 2, and a refused change leaves
    // it there.
    EXPECT_FALSE(list.SetMaxBytes(5));  // below the 6 used bytes
    EXPECT_EQ(list.GetMaxBytes(), 6);
    // A budget that is too large is not refused but lowered to the limit.
    EXPECT_TRUE(list.SetMaxBytes(100000));
    EXPECT_EQ(list.GetMaxBytes(), list.GetByteLimit());
    EXPECT_TRUE(list.SetMaxBytes(20));

    // The list already holds two items, so a limit of one is refused.
    EXPECT_FALSE(list.SetMaxCount(1));
    EXPECT_TRUE(list.SetMaxCount(2));
    EXPECT_EQ(list.GetMaxBytes(), 20);  // the count does not move the budget
    // 14 bytes are free here, but the count has reached its limit, and either limit alone stops an
    // addition.
    EXPECT_FALSE(list.CanAdd());
}

TEST(CEADataListClass, EditedBlocksGrowIntoFreeBytesAndKeepTheCountRight) {
    CEADataListClass list = Decoded({0x41, 0x01, 0x23, 0x09, 0x7F, 0x07});
    ASSERT_TRUE(list.SetMaxBytes(10));
    // An item may grow by the 4 free bytes: 2 + 4.
    EXPECT_EQ(list.GetItemRoom(0), 6);
    // This block has 7 bytes, one more than the room. The next one has 6 and uses up the budget of
    // 10.
    EXPECT_FALSE(list.Set(0, RawItem({0x46, 1, 2, 3, 4, 5, 6})));
    EXPECT_TRUE(list.Set(0, RawItem({0x45, 1, 2, 3, 4, 5})));
    EXPECT_EQ(list.GetUsedBytes(), 10);
    // With no byte free, an item can have only its own 4 bytes.
    EXPECT_EQ(list.GetItemRoom(1), 4);
    // The room never exceeds one slot.
    ASSERT_TRUE(list.SetMaxBytes(123));
    // Index 2 is one past the last item, so this is the room for a new one. 113 bytes are free,
    // but a slot holds one header and at most 31 payload bytes.
    EXPECT_EQ(list.GetItemRoom(2), 32);

    // The second item moves down to index 0, and its 4 bytes are all that remains in use.
    EXPECT_TRUE(list.Delete(0));
    EXPECT_EQ(AllItems(list), (std::vector<Bytes>{{0x23, 0x09, 0x7F, 0x07}}));
    EXPECT_EQ(list.GetUsedBytes(), 4);
}

TEST(CEADataListClass, EncodeCollectionWritesTheItemsInOrder) {
    // The fifth byte is filler and does not become an item, so the three items need 9 bytes and
    // not 10.
    const Bytes area = {0x83, 0x01, 0x00, 0x00, 0x00, 0x41, 0x10, 0xE2, 0x0F, 0x01};
    CEADataListClass list = Decoded(area);
    ASSERT_TRUE(list.Exchange(0, 2));
    Bytes out(12, 0xCC);
    EXPECT_FALSE(list.EncodeCollection(nullptr, 12));
    // One byte too few refuses the whole write, and the fill value 0xCC shows that nothing was
    // written before the refusal.
    EXPECT_FALSE(list.EncodeCollection(out.data(), 8));
    EXPECT_EQ(out, Bytes(12, 0xCC));
    ASSERT_TRUE(list.EncodeCollection(out.data(), 9));
    // The exchange swapped the first and the last item, and the bytes after the ninth keep their
    // fill value.
    EXPECT_EQ(out, (Bytes{0xE2, 0x0F, 0x01, 0x41, 0x10, 0x83, 0x01, 0x00, 0x00, 0xCC, 0xCC, 0xCC}));
}

// A block needs the right tag or identifier and also enough payload to count as a specific kind.
// Otherwise it falls back to a general one: vendor-specific data if a three-byte identifier is
// there, Extended with its extended code, or Other with its tag. 0x62 has tag 3 but only two
// payload bytes, too few for an identifier, so it is Other (3).
TEST(CEADataListClass, KindsNamesSummariesAndEditors) {
    using L = CEADataListClass;
    // Vendor identifiers are stored with the low byte first, so 03 0C 00 reads as 0x000C03. HDMI
    // support needs 5 payload bytes and HDMI 2.0 needs 7. Their maximum is stored in steps of 5:
    // 0x3C is 60 and gives 300 MHz, 0x78 is 120 and gives 600 Mcsc, and 0 gives no summary. A
    // FreeSync range needs 8 payload bytes and two rates above 0 with the minimum not above the
    // maximum; 75-75 is accepted, 80-75 is not.
    const KindCase cases[] = {
        {{0x23, 0x09, 0x7F, 0x07}, L::AudioFormats, "Audio formats", "1 format", true},
        {{0x26, 0x09, 0x7F, 0x07, 0x0F, 0x7F, 0x07}, L::AudioFormats, "Audio formats", "2 formats", true},
        {{0x20}, L::AudioFormats, "Audio formats", "0 formats", true},
        {{0x41, 0x10}, L::TVResolutions, "TV resolutions", "1 resolution", true},
        {{0x43, 0x10, 0x04, 0x03}, L::TVResolutions, "TV resolutions", "3 resolutions", true},
        {{0x65, 0x03, 0x0C, 0x00, 0x10, 0x00}, L::HDMISupport, "HDMI support", "", true},
        {{0x67, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x3C},
         L::HDMISupport,
         "HDMI support",
         "Max: 300 MHz",
         true},
        {{0x67, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00}, L::HDMISupport, "HDMI support", "", true},
        {{0x64, 0x03, 0x0C, 0x00, 0x10},
         L::VendorSpecificData,
         "Vendor-specific data",
         "ID: 0x000C03",
         false},
        {{0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x00, 0x00},
         L::HDMI2Support,
         "HDMI 2.0 support",
         "Max: 600 Mcsc",
         true},
        {{0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x00, 0x00, 0x00}, L::HDMI2Support, "HDMI 2.0 support", "", true},
        {{0x66, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x00},
         L::VendorSpecificData,
         "Vendor-specific data",
         "ID: 0xC45DD8",
         false},
        {{0x68, 0x1A, 0x00, 0x00, 0x01, 0x00, 0x30, 0x4B, 0x00},
         L::FreeSyncRange,
         "FreeSync range",
         "48-75 Hz",
         true},
        {{0x68, 0x1A, 0x00, 0x00, 0x01, 0x00, 0x4B, 0x4B, 0x00},
         L::FreeSyncRange,
         "FreeSync range",
         "75-75 Hz",
         true},
        {{0x68, 0x1A, 0x00, 0x00, 0x01, 0x00, 0x50, 0x4B, 0x00},
         L::VendorSpecificData,
         "Vendor-specific data",
         "ID: 0x00001A",
         false},
        {{0x68, 0x1A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x4B, 0x00},
         L::VendorSpecificData,
         "Vendor-specific data",
         "ID: 0x00001A",
         false},
        {{0x68, 0x1A, 0x00, 0x00, 0x01, 0x00, 0x30, 0x00, 0x00},
         L::VendorSpecificData,
         "Vendor-specific data",
         "ID: 0x00001A",
         false},
        {{0x67, 0x1A, 0x00, 0x00, 0x01, 0x00, 0x30, 0x4B},
         L::VendorSpecificData,
         "Vendor-specific data",
         "ID: 0x00001A",
         false},
        {{0x62, 0x03, 0x0C}, L::Other, "Other (3)", "", false},
        {{0x83, 0x01, 0x00, 0x00}, L::SpeakerSetup, "Speaker setup", "Stereo", true},
        {{0x83, 0x0F, 0x00, 0x00}, L::SpeakerSetup, "Speaker setup", "5.1 surround", true},
        {{0x83, 0x4F, 0x00, 0x00}, L::SpeakerSetup, "Speaker setup", "7.1 surround", true},
        {{0x83, 0x07, 0x00, 0x00}, L::SpeakerSetup, "Speaker setup", "", true},
        {{0x83, 0x01, 0x01, 0x00}, L::SpeakerSetup, "Speaker setup", "", true},
        {{0x82, 0x01, 0x00}, L::Other, "Other (4)", "", false},
        {{0x01, 0x00}, L::Other, "Other (0)", "", false},
        {{0xA1, 0x00}, L::Other, "Other (5)", "", false},
        {{0xC1, 0x00}, L::Other, "Other (6)", "", false},
        {{0xE0}, L::Other, "Other (7)", "", false},
        {{0xE1, 0x00}, L::Extended, "Extended (0)", "", false},
        {{0xE2, 0x00, 0x0A}, L::VideoCapability, "Video capability", "", true},
        {{0xE3, 0x01, 0x00, 0x00}, L::Extended, "Extended (1)", "", false},
        {{0xE4, 0x01, 0x46, 0xD0, 0x00},
         L::VendorSpecificVideo,
         "Vendor-specific video",
         "ID: 0x00D046",
         false},
        {{0xE1, 0x04}, L::HDMIVideo, "HDMI video", "", false},
        {{0xE2, 0x05, 0xC0}, L::Extended, "Extended (5)", "", false},
        {{0xE3, 0x05, 0xC0, 0x00}, L::Colorimetry, "Colorimetry", "", true},
        {{0xE2, 0x06, 0x05}, L::Extended, "Extended (6)", "", false},
        {{0xE3, 0x06, 0x05, 0x01}, L::HDRStaticMetadata, "HDR static metadata", "", true},
        {{0xE1, 0x07}, L::HDRDynamicMetadata, "HDR dynamic metadata", "", false},
        {{0xE2, 0x0D, 0x01}, L::VideoPreference, "Video preference", "", false},
        {{0xE3, 0x0E, 0x10, 0x04}, L::YCbCr420Resolutions, "4:2:0 resolutions", "2 resolutions", true},
        {{0xE2, 0x0E, 0x10}, L::YCbCr420Resolutions, "4:2:0 resolutions", "1 resolution", true},
        {{0xE2, 0x0F, 0x01}, L::YCbCr420CapabilityMap, "4:2:0 capability map", "", false},
        {{0xE4, 0x11, 0x46, 0xD0, 0x00},
         L::VendorSpecificAudio,
         "Vendor-specific audio",
         "ID: 0x00D046",
         false},
        {{0xE3, 0x11, 0x46, 0xD0}, L::Extended, "Extended (17)", "", false},
        {{0xE2, 0x12, 0x01}, L::HDMIAudio, "HDMI audio", "", false},
        {{0xE2, 0x13, 0x01}, L::RoomConfiguration, "Room configuration", "", false},
        {{0xE2, 0x14, 0x01}, L::SpeakerLocation, "Speaker location", "", false},
        {{0xE2, 0x02, 0x01}, L::Extended, "Extended (2)", "", false},
        {{0xE2, 0x10, 0x01}, L::Extended, "Extended (16)", "", false},
        {{0xE2, 0xFF, 0x01}, L::Extended, "Extended (255)", "", false},
    };
    // For tag 7 the first payload byte is the extended code and counts towards the length. 0xE3
    // 0x0E therefore has two resolutions after the code, and 0xE2 0x06 is one byte too short for
    // HDR static metadata. A speaker block gets a summary only for certain layouts: 0x01, 0x0F and
    // 0x4F have one, but 0x07 has none, nor has 0x01 with a bit in the second byte.
    ExpectKinds<CEADataListClass>(cases);
}

TEST(CEADataListClass, InvalidIndicesAndShortBuffers) {
    const CEADataListClass list = Decoded({0x23, 0x09, 0x7F, 0x07});
    // With one item in the list, these are the nearest indices outside it on either side.
    ExpectNoItemsAt(list, {-1, 1});
    char out[8];
    EXPECT_FALSE(list.GetItemName(0, nullptr, 8));
    // The size includes the terminator, so 6 bytes hold five characters. A cut text still counts
    // as success, while a null buffer is refused.
    ASSERT_TRUE(list.GetItemName(0, out, 6));
    EXPECT_STREQ(out, "Audio");
    ASSERT_TRUE(list.GetItemSummary(0, out, 4));
    EXPECT_STREQ(out, "1 f");
}

namespace {

// The four flags are the expected answers in the order in which the test asks for them.
struct HeaderCase {
    const char* Name;
    Bytes Area;
    bool HDMI, HDMI2, Audio, Underscan;
};

}  // namespace

TEST(CEADataListClass, HeaderQuestions) {
    // Underscan is read from bits 2 and 3 of a video capability block, and only the value 0x08 in
    // them counts: 0x04 and 0x0C do not, while 0x3B does, as 0x3B & 0x0C is 0x08. The same bits
    // behind extended code 5 mean nothing here. An audio block or a speaker block is enough for
    // audio, and the last case shows that even an empty audio block, 0x20, will do.
    const HeaderCase cases[] = {
        {"empty", {}, false, false, false, false},
        {"HDMI", {0x65, 0x03, 0x0C, 0x00, 0x10, 0x00}, true, false, false, false},
        {"HDMI 2.0 alone", {0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x00, 0x00}, false, true, false, false},
        {"audio", {0x23, 0x09, 0x7F, 0x07}, false, false, true, false},
        {"speaker setup", {0x83, 0x01, 0x00, 0x00}, false, false, true, false},
        {"short speaker block", {0x82, 0x01, 0x00}, false, false, false, false},
        {"always underscanned", {0xE2, 0x00, 0x08}, false, false, false, true},
        {"always overscanned", {0xE2, 0x00, 0x04}, false, false, false, false},
        {"both", {0xE2, 0x00, 0x0C}, false, false, false, false},
        {"underscan bits of another block", {0xE2, 0x05, 0x08}, false, false, false, false},
        {"all",
         {0x65, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x00, 0x00, 0x20, 0xE2,
          0x00, 0x3B},
         true,
         true,
         true,
         true},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const CEADataListClass list = Decoded(c.Area);
        EXPECT_EQ(list.HasHDMISupport(), c.HDMI);
        EXPECT_EQ(list.HasHDMI2Support(), c.HDMI2);
        EXPECT_EQ(list.HasAudio(), c.Audio);
        EXPECT_EQ(list.HasUnderscan(), c.Underscan);
    }
}

TEST(CEADataListClass, KindFollowsTheBytesWrittenBack) {
    CEADataListClass list = Decoded(Padded({0x65, 0x03, 0x0C, 0x00, 0x10, 0x00}, 10));
    ASSERT_TRUE(list.HasHDMISupport());
    // One changed identifier byte, 03 to 04, is enough to turn the item into general vendor data.
    // The kind, the header question and CanEdit all follow at once, so a caller has to ask for the
    // kind again after Set.
    ASSERT_TRUE(list.Set(0, RawItem({0x65, 0x04, 0x0C, 0x00, 0x10, 0x00})));
    EXPECT_EQ(list.GetItemKind(0), CEADataListClass::VendorSpecificData);
    EXPECT_FALSE(list.HasHDMISupport());
    EXPECT_FALSE(list.CanEdit(0));
}

namespace {

// The bytes after the header that make a block of a kind, before the zeros that fill it up.
struct MinimumSizeCase {
    int32_t Kind;
    int32_t TagCode;
    Bytes Payload;
    int32_t MinimumSize;
};

// A block of tagCode of size bytes: payload cut or filled with zeros.
Bytes BlockOfSize(int32_t tagCode, Bytes payload, int32_t size) {
    payload.resize(static_cast<size_t>(size - 1), 0);
    payload.insert(payload.begin(), static_cast<uint8_t>(tagCode << 5 | (size - 1)));
    return payload;
}

}  // namespace

// The add-data-block dialog offers a kind while its minimum size fits: a block of that size is of
// the kind, and one a byte shorter is not.
TEST(CEADataListClass, KindMinimumSizeIsTheSmallestBlockOfTheKind) {
    using L = CEADataListClass;
    const MinimumSizeCase cases[] = {
        {L::AudioFormats, 1, {}, 1},
        {L::TVResolutions, 2, {}, 1},
        {L::HDMISupport, 3, {0x03, 0x0C, 0x00}, 6},
        {L::HDMI2Support, 3, {0xD8, 0x5D, 0xC4}, 8},
        {L::FreeSyncRange, 3, {0x1A, 0x00, 0x00, 0x01, 0x00, 0x30, 0x4B}, 9},
        {L::SpeakerSetup, 4, {0x01}, 4},
        {L::VideoCapability, 7, {0x00}, 3},
        {L::Colorimetry, 7, {0x05}, 4},
        {L::HDRStaticMetadata, 7, {0x06}, 4},
        {L::VendorSpecificAudio, 7, {0x11}, 5},
    };
    for (const MinimumSizeCase& c : cases) {
        SCOPED_TRACE(L::GetKindName(c.Kind));
        EXPECT_EQ(L::GetKindMinimumSize(c.Kind), c.MinimumSize);
        EXPECT_EQ(Decoded(BlockOfSize(c.TagCode, c.Payload, c.MinimumSize)).GetItemKind(0), c.Kind);
        if (c.MinimumSize > 1) {
            EXPECT_NE(Decoded(BlockOfSize(c.TagCode, c.Payload, c.MinimumSize - 1)).GetItemKind(0), c.Kind);
        }
    }
}

TEST(CEADataListClass, KindEditors) {
    using L = CEADataListClass;
    const struct {
        int32_t Kind, Editor;
    } cases[] = {
        {L::TVResolutions, L::TVResolutions},
        {L::YCbCr420Resolutions, L::TVResolutions},
        {L::HDMISupport, L::HDMISupport},
        {L::HDRStaticMetadata, L::HDRStaticMetadata},
        {L::VendorSpecificData, L::Invalid},
        {L::Extended, L::Invalid},
        {L::Other, L::Invalid},
        {L::KindCount, L::Invalid},
        {-1, L::Invalid},
    };
    for (const auto& c : cases) EXPECT_EQ(L::GetKindEditor(c.Kind), c.Editor) << c.Kind;
    EXPECT_STREQ(L::GetKindName(L::KindCount), "Invalid");
}
