/*
 * Checks the list of 18-byte timing descriptors taken from an EDID block. ReadRun fills a list
 * from a run of bytes, leaving out display descriptors and timings that are not valid, and
 * WriteRun copies the kept items out without gaps. The size of the run and the count limit given
 * to the constructor together decide how many items the list may hold. Slots below that limit
 * which other data occupies are described by captions, and SaveState keeps a copy that GetFirst
 * can use once the list is empty.
 */
#include "model/DetailedResolutionListClass.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "model/DetailedResolutionClass.h"

namespace {

using Descriptor = std::array<uint8_t, 18>;
using Variant = DetailedResolutionListClass::TakenSlotVariant;

// 1920x1080 at 60 Hz, 148.5 MHz: image size 480x270 mm, no borders, digital separate sync, both
// polarities positive.
constexpr Descriptor kFullHD = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                                0x2C, 0x45, 0x00, 0xE0, 0x0E, 0x11, 0x00, 0x00, 0x1E};

// 1280x720 at 60 Hz, 74.25 MHz, 320x180 mm.
constexpr Descriptor kHD = {0x01, 0x1D, 0x00, 0x72, 0x51, 0xD0, 0x1E, 0x20, 0x6E,
                            0x28, 0x55, 0x00, 0x40, 0xB4, 0x10, 0x00, 0x00, 0x1E};

// The zero clock in bytes 0 and 1 makes this and the next two display descriptors, which ReadRun
// must pass over; byte 3 tells their kind.
constexpr Descriptor kName = {0x00, 0x00, 0x00, 0xFC, 0x00, 'M',  'o',  'n',  'i',
                              't',  'o',  'r',  0x0A, 0x20, 0x20, 0x20, 0x20, 0x20};
constexpr Descriptor kRangeLimits = {0x00, 0x00, 0x00, 0xFD, 0x00, 0x38, 0x4C, 0x1E, 0x53,
                                     0x11, 0x00, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
// The bytes not listed are zero, as in any partly initialised array of this kind.
constexpr Descriptor kDummy = {0x00, 0x00, 0x00, 0x10};

// Works on its own copy, so the constants stay usable for comparison.
Descriptor WithBytes(Descriptor d, std::initializer_list<std::pair<int, uint8_t>> changes) {
    for (const auto& [offset, value] : changes) d[offset] = value;
    return d;
}

std::vector<uint8_t> RunOf(std::initializer_list<Descriptor> descriptors) {
    std::vector<uint8_t> bytes;
    for (const Descriptor& d : descriptors) bytes.insert(bytes.end(), d.begin(), d.end());
    return bytes;
}

// Expects the items to lie 18 bytes apart without gaps from GetData on.
std::vector<Descriptor> ItemsOf(const ListClass& list) {
    std::vector<Descriptor> items(static_cast<size_t>(list.GetCount()));
    for (size_t i = 0; i < items.size(); i++) std::memcpy(items[i].data(), list.GetData() + 18 * i, 18);
    return items;
}

// The caller must give at least countLimit descriptors, because ReadRun is told that the run has
// 18 * countLimit bytes; tests fill up with kDummy.
DetailedResolutionListClass ListOf(std::initializer_list<Descriptor> descriptors, int32_t countLimit = 4) {
    DetailedResolutionListClass list(countLimit);
    const std::vector<uint8_t> run = RunOf(descriptors);
    EXPECT_TRUE(list.ReadRun(run.data(), 18 * countLimit));
    return list;
}

}  // namespace

TEST(DetailedResolutionListClass, ReadRunKeepsOnlyValidTimingsInNormalisedForm) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> Run;
        std::vector<Descriptor> Items;
    };
    // The blanking of 280 leaves a back porch of 280 - 300 = -20, so the timing is dropped
    // although its clock is not zero.
    const Descriptor negativeBackPorch = WithBytes(kFullHD, {{8, 0xC8}, {9, 0x64}});  // 200 + 100 > 280
    // Bytes 12 to 17 carry no timing values except the flags; the item must equal them byte for
    // byte, not take on default values.
    const Descriptor noSizeBorderAnalog =
        WithBytes(kFullHD, {{12, 0x00}, {13, 0x00}, {14, 0x00}, {15, 0x02}, {17, 0x06}});
    const Case cases[] = {
        {"one timing and three display descriptors",
         RunOf({kFullHD, kName, kRangeLimits, kDummy}),
         {kFullHD}},
        {"display descriptors before timings", RunOf({kName, kHD, kDummy, kFullHD}), {kHD, kFullHD}},
        {"negative back porch", RunOf({negativeBackPorch, kHD, kDummy, kDummy}), {kHD}},
        {"image size, borders and sync type kept",
         RunOf({noSizeBorderAnalog, kDummy, kDummy, kDummy}),
         {noSizeBorderAnalog}},
        {"all zero", std::vector<uint8_t>(72, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DetailedResolutionListClass list(4);
        ASSERT_TRUE(list.ReadRun(c.Run.data(), 72));
        EXPECT_EQ(ItemsOf(list), c.Items);
        // The skipped descriptors do not lower the maximum: their slots remain usable for timings.
        EXPECT_EQ(list.GetMaxCount(), 4);
    }
}

TEST(DetailedResolutionListClass, ReadRunStopsAtTheRoom) {
    const std::vector<uint8_t> run = RunOf({kHD, kFullHD, kHD, kFullHD, kHD, kFullHD});
    DetailedResolutionListClass base(4);
    // 108 bytes hold six timings, but the count limit of 4 wins and the rest is ignored.
    ASSERT_TRUE(base.ReadRun(run.data(), 108));
    EXPECT_EQ(base.GetMaxCount(), 4);
    EXPECT_EQ(base.GetCount(), 4);

    DetailedResolutionListClass extension(6);
    ASSERT_TRUE(extension.ReadRun(run.data(), 53));  // room for two descriptors and a part
    // 53 / 18 is 2 with 17 bytes over, and the partial descriptor is not read. The smaller room,
    // not the limit of 6, sets the maximum here.
    EXPECT_EQ(extension.GetMaxCount(), 2);
    EXPECT_EQ(ItemsOf(extension), (std::vector<Descriptor>{kHD, kFullHD}));
    // A run too short for one descriptor is a success that empties the list; only the null pointer
    // is refused.
    ASSERT_TRUE(extension.ReadRun(run.data(), 17));
    EXPECT_EQ(extension.GetMaxCount(), 0);
    EXPECT_EQ(extension.GetCount(), 0);
    EXPECT_FALSE(extension.ReadRun(nullptr, 72));
}

TEST(DetailedResolutionListClass, WriteRunCopiesTheUsedBytesOnly) {
    const DetailedResolutionListClass list = ListOf({kHD, kFullHD, kName, kDummy});
    std::vector<uint8_t> out(72, 0x55);
    // Two items need 36 bytes. With 35 nothing at all is written, not even the first item, which
    // would have fitted.
    EXPECT_FALSE(list.WriteRun(out.data(), 35));
    EXPECT_EQ(out, std::vector<uint8_t>(72, 0x55));
    EXPECT_FALSE(list.WriteRun(nullptr, 72));
    ASSERT_TRUE(list.WriteRun(out.data(), 36));
    std::vector<uint8_t> expected = RunOf({kHD, kFullHD});
    // Bytes after the last item keep their old content, so filling the unused slots is left to the
    // caller.
    expected.resize(72, 0x55);
    EXPECT_EQ(out, expected);
}

TEST(DetailedResolutionListClass, GetFirstFallsBackToTheSavedState) {
    DetailedResolutionClass record(0);
    DetailedResolutionListClass list = ListOf({kHD, kFullHD, kDummy, kDummy});
    list.SaveState();
    // With 1280x720 deleted, the first current item is 1920x1080. The saved list is used only when
    // the current one is empty, and its first item is 1280x720.
    list.Delete(0);
    ASSERT_TRUE(list.GetFirst(record));
    EXPECT_EQ(record.GetHActive(), 1920);
    list.DeleteAll();
    ASSERT_TRUE(list.GetFirst(record));
    EXPECT_EQ(record.GetHActive(), 1280);

    DetailedResolutionListClass empty(4);
    EXPECT_FALSE(empty.GetFirst(record));
    // Saving an empty list gives nothing to fall back on, so GetFirst still fails.
    empty.SaveState();
    EXPECT_FALSE(empty.GetFirst(record));
}

TEST(DetailedResolutionListClass, CaptionsOfTakenSlots) {
    struct Case {
        const char* Name;
        Variant Kind;
        int32_t CountLimit;
        int32_t MaxCount;
        int32_t Free;
        std::vector<std::string> Captions;
    };
    // The number of captions is the limit less the maximum, such as 4 - 1 = 3. The last one fits
    // what is left in a partly used slot: with 6 resolutions to a slot, 10 free leave 4 open and 2
    // used; with 18 bytes to a slot, 83 = 4 * 18 + 11 leaves 7 used; with 9 resolutions to a slot,
    // 51 = 5 * 9 + 6 leaves 3 used.
    const Case cases[] = {
        {"10 standard with 2 detailed",
         Variant::BaseBlock,
         4,
         3,
         10,
         {"Standard resolutions (2 resolutions)"}},
        {"9 standard", Variant::BaseBlock, 4, 3, 23, {"Standard resolutions (1 resolution)"}},
        {"26 standard",
         Variant::BaseBlock,
         4,
         1,
         6,
         {"Standard resolutions (6 resolutions)", "Standard resolutions (6 resolutions)",
          "Standard resolutions (6 resolutions)"}},
        {"40 data block bytes",
         Variant::CEABlock,
         6,
         4,
         83,
         {"Data blocks (18 bytes)", "Data blocks (7 bytes)"}},
        {"one byte over", Variant::CEABlock, 6, 5, 89, {"Data blocks (1 byte)"}},
        {"10 VTB-EXT standard", Variant::VTBBlock, 6, 5, 51, {"Standard resolutions (3 resolutions)"}},
        {"nothing taken", Variant::BaseBlock, 4, 4, 32, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DetailedResolutionListClass list(c.CountLimit);
        ASSERT_TRUE(list.SetMaxCount(c.MaxCount));
        std::vector<std::string> captions;
        char out[256];
        // The first index without a caption ends the loop, so the number of captions is checked
        // along with their text.
        for (int32_t i = 0; list.GetTakenSlotCaption(i, out, sizeof out, c.Free, c.Kind); i++)
            captions.push_back(out);
        EXPECT_EQ(captions, c.Captions);
        EXPECT_FALSE(list.GetTakenSlotCaption(-1, out, sizeof out, c.Free, c.Kind));
    }

    DetailedResolutionListClass list(4);
    list.SetMaxCount(3);
    char small[12];
    // Twelve bytes take eleven characters and the terminator; a cut caption still counts as
    // success.
    ASSERT_TRUE(list.GetTakenSlotCaption(0, small, sizeof small, 10));
    EXPECT_STREQ(small, "Standard re");
    EXPECT_FALSE(list.GetTakenSlotCaption(0, nullptr, 12, 10));
}
