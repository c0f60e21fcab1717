/*
 * Builds small EDID images in memory, runs the checker over them and compares the reported lines
 * with the exact texts expected. EDIDBuilder lays out blocks in call order, Finish adds the
 * extension count and the block checksums, and Patch then changes a byte where a case needs a
 * malformed image. The rows of Cases pair such images with their expected lines, and one
 * parameterised test runs them all. The remaining tests cover the problem list and the description
 * of the first limit that a single timing exceeds.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PropertiesTestBlocks.h"
#include "TimingFixtures.h"
#include "model/EDIDCheckerClass.h"

namespace {

using EDIDLayout::BlockSize;
using Image = std::array<uint8_t, EDIDLayout::ImageSize>;

// Timings of the cases: sizes, porches and sync widths, blanking and the clock in 10 kHz units.
DetailedResolutionClass Uhd60(int32_t type) {
    // The totals are 3840 + 560 = 4400 pixels and 2160 + 90 = 2250 lines, so 594 MHz gives 60 Hz
    // and 135 kHz, the numbers that the expected warnings quote.
    return ManualTiming(3840, 176, 88, 560, 2160, 8, 10, 90, 59400, type);
}
DetailedResolutionClass Uhd120(int32_t type) {
    return ManualTiming(3840, 176, 88, 560, 2160, 8, 10, 90, 118800, type);
}
DetailedResolutionClass Hd720(int32_t type) {
    return ManualTiming(1280, 110, 40, 370, 720, 5, 5, 30, 7425, type);
}

constexpr int32_t Descriptor = DetailedResolutionClass::DescriptorType;
constexpr int32_t DisplayId = DetailedResolutionClass::DisplayIdType;

// An EDID built block by block; Finish gives every block its checksum and byte 126 its count.
class EDIDBuilder {
public:
    EDIDBuilder() {
        const EDIDLayout::BlockBytes base = BaseBlock();
        std::memcpy(Bytes.data(), base.data(), BlockSize);
        Bytes[20] = 0x80;
    }

    // The next free descriptor slot of the base block.
    EDIDBuilder& BaseTiming(const DetailedResolutionClass& timing) {
        // Slots start at bytes 54, 72, 90 and 108 and are shared with RangeLimits, so at most four
        // may be taken: a fifth would start on the extension count at byte 126. The first one
        // becomes the preferred timing, so call order matters.
        timing.Write(&Bytes[static_cast<size_t>(54 + 18 * BaseSlots++)], 18);
        return *this;
    }
    EDIDBuilder& RangeLimits(uint8_t minV, uint8_t maxV, uint8_t minH, uint8_t maxH, uint8_t clock) {
        uint8_t* slot = &Bytes[static_cast<size_t>(54 + 18 * BaseSlots++)];
        // Three zero bytes followed by 0xFD mark range limits instead of a timing. The rates are
        // in Hz and kHz, the clock is in units of 10 MHz: 17 means 170 MHz.
        const uint8_t descriptor[18] = {0,     0, 0,    0xFD, 0,    minV, maxV, minH, maxH,
                                        clock, 0, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
        std::memcpy(slot, descriptor, sizeof descriptor);
        return *this;
    }
    // A CEA-861 block of revision 3 with these data blocks and timings.
    EDIDBuilder& CEA(const std::vector<uint8_t>& dataBlocks,
                     const std::vector<DetailedResolutionClass>& timings = {}) {
        uint8_t* block = NextBlock();
        block[0] = 0x02;
        block[1] = 0x03;
        // Byte 2 is the offset of the first timing, directly after the data blocks: four data
        // bytes give 8. Data blocks and timings together must end by byte 126, as Finish puts the
        // checksum into byte 127.
        block[2] = static_cast<uint8_t>(4 + dataBlocks.size());
        std::copy(dataBlocks.begin(), dataBlocks.end(), block + 4);
        for (size_t i = 0; i < timings.size(); i++) timings[i].Write(block + block[2] + 18 * i, 18);
        return *this;
    }
    // A DisplayID 1.2 block with the data blocks given and one type I timing data block after
    // them, the section checksum included.
    EDIDBuilder& DisplayID(const std::vector<DetailedResolutionClass>& timings,
                           const std::vector<uint8_t>& before = {}) {
        uint8_t* block = NextBlock();
        block[0] = 0x70;
        block[1] = 0x12;
        const int32_t first = 5 + static_cast<int32_t>(before.size());
        std::copy(before.begin(), before.end(), block + 5);
        const int32_t payload = static_cast<int32_t>(20 * timings.size());
        block[2] = static_cast<uint8_t>(first - 5 + 3 + payload);
        block[first] = 0x03;
        block[first + 2] = static_cast<uint8_t>(payload);
        for (size_t i = 0; i < timings.size(); i++) timings[i].Write(block + first + 3 + 20 * i, 20);
        // The section's bytes from 1 on, its checksum included, must add up to 0 modulo 256; the
        // tag in byte 0 does not count. Without blocks or timings the sum is 0x12 + 3 + 3 = 0x18,
        // which puts 0xE8 at byte 8.
        uint32_t sum = 0;
        for (int32_t i = 1; i < 5 + block[2]; i++) sum += block[i];
        block[5 + block[2]] = static_cast<uint8_t>(0x100 - (sum & 0xFF));
        return *this;
    }
    Image Finish() {
        // The count has to be set before the loop, because the base block's checksum covers byte
        // 126.
        Bytes[EDIDLayout::ExtensionCountByte] = static_cast<uint8_t>(Blocks - 1);
        for (int32_t i = 0; i < Blocks; i++)
            Bytes[static_cast<size_t>(i * BlockSize + 127)] =
                EDIDLayout::BlockChecksum(&Bytes[static_cast<size_t>(i * BlockSize)]);
        return Bytes;
    }

private:
    // Block 0 is the base block, so the first extension starts at byte 128. The increment also
    // counts it for Finish.
    uint8_t* NextBlock() { return &Bytes[static_cast<size_t>(BlockSize * Blocks++)]; }

    Image Bytes{};
    int32_t BaseSlots = 0;
    int32_t Blocks = 1;
};

// Vendor-specific data blocks: HDMI with a maximum TMDS clock in 5 MHz units (0: not given), HDMI
// Forum with a maximum TMDS character rate and an FRL rate, FreeSync with a range.
std::vector<uint8_t> HDMIBlock(uint8_t clock) { return {0x67, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, clock}; }
// The rate is in units of 5 MHz, so 120 means 600 MHz. The FRL rate goes into the high four bits
// of the last byte, and 0 declares none.
std::vector<uint8_t> HDMIForumBlock(uint8_t rate, uint8_t frl = 0) {
    return {0x67, 0xD8, 0x5D, 0xC4, 0x01, rate, 0x80, static_cast<uint8_t>(frl << 4)};
}
std::vector<uint8_t> FreeSyncBlock(uint8_t min, uint8_t max) {
    return {0x68, 0x1A, 0x00, 0x00, 0x01, 0x01, min, max, 0x00};
}
// A YCbCr 4:2:0 video data block with VIC 97, 3840x2160 at 60 Hz.
const std::vector<uint8_t> YCbCr420Video97 = {0xE2, 0x0E, 97};
// An HDMI Forum extension override data block counting n extension blocks.
std::vector<uint8_t> OverrideBlock(uint8_t n) { return {0xE2, 0x78, n}; }

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> joined;
    for (const std::vector<uint8_t>& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Sets a byte after the checksums were made, then mends or keeps the checksum of its block.
Image Patch(Image image, size_t offset, uint8_t value, bool mendChecksum = true) {
    image[offset] = value;
    // Rounds down to the start of the block: offset 130 gives 128, so the checksum mended is byte
    // 255. If offset is itself a checksum byte, mendChecksum must be false, or the new value is
    // overwritten at once.
    const size_t block = offset / BlockSize * BlockSize;
    if (mendChecksum) image[block + 127] = EDIDLayout::BlockChecksum(&image[block]);
    return image;
}

// Build runs inside the test, not while the table is made. Expected lists full lines in the order
// reported; an empty list means that the checker must stay silent.
struct CheckCase {
    const char* Name;
    std::function<Image()> Build;
    std::vector<std::string> Expected;
};

// Must stay above Cases: globals of one source file are initialised in order, and the table reads
// this image through SoundChecksum while it is built. The 1920x1080 timing, at 60 Hz, 68 kHz and
// 148.5 MHz, lies within the limits of 56-76 Hz, 30-83 kHz and 170 MHz.
const Image Sound = EDIDBuilder().BaseTiming(Hd1080()).RangeLimits(56, 76, 30, 83, 17).Finish();

std::string SoundChecksum() {
    char hex[3];
    snprintf(hex, sizeof hex, "%02X", EDIDLayout::BlockChecksum(Sound.data()));
    return hex;
}

// The rows up to the override counts disturb the structure and expect at most one error, so a
// broken byte must not set off follow-up problems. From the pixel clock row on, the structure is
// intact and the rows expect warnings or nothing.
const CheckCase Cases[] = {
    {"SoundEDIDHasNoProblem", [] { return Sound; }, {}},
    {"BlockChecksum",
     [] { return Patch(Sound, 127, 0x00, false); },
     {"error: block 0 (base block), checksum: byte 127 is 0x00 but the block needs 0x" + SoundChecksum() +
      ", so a driver will reject it"}},
    {"ExtensionCountWithoutBlock",
     [] { return Patch(Sound, 126, 1); },
     {"error: block 0 (base block), extension count: byte 126 counts 1 extension block but the EDID holds "
      "0"}},
    {"BlockBeyondExtensionCount",
     [] { return Patch(EDIDBuilder().BaseTiming(Hd1080()).CEA({}).Finish(), 126, 0); },
     {"error: block 0 (base block), extension count: byte 126 counts 0 extension blocks but the EDID holds "
      "1"}},
    {"CEAOffsetPastTheBlock",
     [] { return Patch(EDIDBuilder().BaseTiming(Hd1080()).CEA({}).Finish(), 130, 200); },
     {"error: block 1 (CEA-861), detailed timing offset: byte 2 is 200, outside 4 to 127, so the data blocks "
      "and "
      "timings cannot be found"}},
    {"CEADataBlockPastTheOffset",
     [] {
         // 0x43 announces 3 bytes and ends at byte 7, just before the offset of 8. Patched to 0x45
         // it announces 5 and runs to byte 9.
         return Patch(EDIDBuilder().BaseTiming(Hd1080()).CEA({0x43, 1, 2, 3}).Finish(), 132, 0x45);
     },
     {"error: block 1 (CEA-861), data blocks: the data block at byte 4 runs to byte 9, past the detailed "
      "timings at "
      "byte 8"}},
    {"DisplayIDSectionTooLong",
     [] { return Patch(EDIDBuilder().BaseTiming(Hd1080()).DisplayID({}).Finish(), 130, 122); },
     {"error: block 1 (DisplayID), section length: byte 2 is 122, more than the 121 bytes that fit"}},
    {"DisplayIDSectionChecksum",
     [] { return Patch(EDIDBuilder().BaseTiming(Hd1080()).DisplayID({}).Finish(), 128 + 8, 0x00); },
     {"error: block 1 (DisplayID), section checksum: byte 8 is 0x00 but the section needs 0xE8"}},
    {"DisplayIDDataBlockPastTheSection",
     [] {
         Image image = EDIDBuilder().BaseTiming(Hd1080()).DisplayID({Hd720(DisplayId)}).Finish();
         // The timing data block's length grows from 20 to 40, so it would end at 5 + 3 + 40 - 1 =
         // 47, while the section of 23 bytes ends at byte 27.
         image = Patch(image, 128 + 7, 40);
         // The patch above raised the section's sum by 20. Lowering the section checksum by 20
         // keeps it valid, so that the data block's length is the one problem left to report.
         return Patch(image, 128 + 28, static_cast<uint8_t>(image[128 + 28] - 20));
     },
     {"error: block 1 (DisplayID), data blocks: the data block at byte 5 runs to byte 47, past the section's "
      "end at "
      "byte 27"}},
    {"OverrideCountAgainstBlocks",
     [] { return EDIDBuilder().BaseTiming(Hd1080()).CEA(OverrideBlock(2)).Finish(); },
     {"error: block 1 (CEA-861), HDMI Forum extension override: it counts 2 extension blocks but the EDID "
      "holds 1"}},
    {"OverrideCountReplacesByte126",
     [] {
         // Two extension blocks follow, but byte 126 says 1. The override's count of 2 takes its
         // place, so nothing is reported.
         return Patch(EDIDBuilder().BaseTiming(Hd1080()).CEA(OverrideBlock(2)).DisplayID({}).Finish(), 126,
                      1);
     },
     {}},
    {"PixelClockAboveRangeLimits",
     [] { return EDIDBuilder().BaseTiming(Hd1080()).RangeLimits(56, 76, 30, 83, 14).Finish(); },
     {"warning: block 0 (base block), detailed timing 1, 1920x1080 @ 60 Hz: the pixel clock of 148.5 MHz is "
      "above "
      "the 140 MHz that the range limits allow"}},
    {"RefreshRateOutsideRangeLimits",
     [] { return EDIDBuilder().BaseTiming(Hd1080()).RangeLimits(50, 59, 30, 83, 17).Finish(); },
     {"warning: block 0 (base block), detailed timing 1, 1920x1080 @ 60 Hz: the refresh rate of 60 Hz is "
      "outside "
      "the 50-59 Hz that the range limits allow"}},
    {"HorizontalRateOutsideRangeLimits",
     [] { return EDIDBuilder().BaseTiming(Hd1080()).RangeLimits(56, 76, 30, 60, 17).Finish(); },
     {"warning: block 0 (base block), detailed timing 1, 1920x1080 @ 60 Hz: the horizontal rate of 68 kHz is "
      "outside the 30-60 kHz that the range limits allow"}},
    {"AddedTimingOutsideRangeLimits",
     [] {
         // 1280x720 runs at 74.25 MHz and 45 kHz and passes. 3840x2160 breaks two limits, 594 over
         // 170 MHz and 135 over 83 kHz, and gets a line for each. The preferred timing's line
         // comes last although it names block 0, so the expected order is not by block number.
         return EDIDBuilder()
             .BaseTiming(Hd1080())
             .RangeLimits(56, 76, 30, 83, 17)
             .CEA({}, {Hd720(Descriptor), Uhd60(Descriptor)})
             .Finish();
     },
     {"warning: block 1 (CEA-861), detailed timing 2, 3840x2160 @ 60 Hz: the pixel clock of 594 MHz is above "
      "the "
      "170 MHz that the range limits allow",
      "warning: block 1 (CEA-861), detailed timing 2, 3840x2160 @ 60 Hz: the horizontal rate of 135 kHz is "
      "outside "
      "the 30-83 kHz that the range limits allow",
      "warning: block 0 (base block), detailed timing 1, 1920x1080 @ 60 Hz: the preferred timing is smaller "
      "than "
      "3840x2160 @ 60 Hz, detailed timing 2 of block 1, the largest this monitor lists"}},
    {"HDMIBlockMaxTMDSClock",
     [] { return EDIDBuilder().BaseTiming(Hd1080()).CEA(HDMIBlock(20)).Finish(); },
     {"warning: block 0 (base block), detailed timing 1, 1920x1080 @ 60 Hz: 148.5 MHz needs more than the "
      "100 MHz "
      "that this monitor's HDMI block allows"}},
    {"HDMI1xOnly",
     [] { return EDIDBuilder().BaseTiming(Uhd60(Descriptor)).CEA(HDMIBlock(0)).Finish(); },
     {"warning: block 0 (base block), detailed timing 1, 3840x2160 @ 60 Hz: 594 MHz needs more than the 340 "
      "MHz of "
      "HDMI 1.4, the most that a monitor with only an HDMI 1.x block takes"}},
    {"HDMIForumMaxCharacterRate",
     [] {
         // 120 x 5 = 600 MHz lets the 594 MHz timing pass and stops the one of 1,188 MHz. The 340
         // MHz of an HDMI 1.x block no longer applies once an HDMI Forum block is present.
         return EDIDBuilder()
             .BaseTiming(Uhd60(Descriptor))
             .CEA(Join({HDMIBlock(0), HDMIForumBlock(120)}))
             .DisplayID({Uhd120(DisplayId)})
             .Finish();
     },
     {"warning: block 2 (DisplayID), DisplayID timing 1, 3840x2160 @ 120 Hz: 1,188 MHz needs more than the "
      "600 MHz "
      "that this monitor's HDMI Forum block allows"}},
    {"HDMIForumWithFRLGoesBeyondTMDS",
     [] {
         return EDIDBuilder()
             .BaseTiming(Uhd60(Descriptor))
             .CEA(Join({HDMIBlock(0), HDMIForumBlock(120, 3)}))
             .DisplayID({Uhd120(DisplayId)})
             .Finish();
     },
     {}},
    {"YCbCr420HalvesTheRate",
     [] {
         // 4:2:0 halves the rate needed from 594 to 297 MHz, just under the 60 x 5 = 300 MHz
         // allowed.
         return EDIDBuilder()
             .BaseTiming(Uhd60(Descriptor))
             .CEA(Join({HDMIBlock(60), YCbCr420Video97}))
             .Finish();
     },
     {}},
    {"YCbCr420BeyondTheRate",
     [] {
         return EDIDBuilder()
             .BaseTiming(Uhd60(Descriptor))
             .CEA(Join({HDMIBlock(40), YCbCr420Video97}))
             .Finish();
     },
     {"warning: block 0 (base block), detailed timing 1, 3840x2160 @ 60 Hz: 297 MHz in YCbCr 4:2:0 needs "
      "more than "
      "the 200 MHz that this monitor's HDMI block allows"}},
    {"PreferredNotNative",
     [] {
         // The native timing is smaller than the preferred one, so the rule about the largest
         // timing stays quiet and the native mark alone causes the line.
         DetailedResolutionClass native = Hd720(DisplayId);
         native.SetNative(true);
         return EDIDBuilder().BaseTiming(Hd1080()).DisplayID({native}).Finish();
     },
     {"warning: block 0 (base block), detailed timing 1, 1920x1080 @ 60 Hz: the preferred timing differs "
      "from "
      "1280x720 @ 60 Hz, DisplayID timing 1 of block 1, which is marked native"}},
    {"DuplicatedTiming",
     [] {
         return EDIDBuilder().BaseTiming(Hd1080()).CEA({}, {Hd720(Descriptor), Hd720(Descriptor)}).Finish();
     },
     {"warning: block 1 (CEA-861), detailed timing 2, 1280x720 @ 60 Hz: the same timing as detailed timing "
      "1"}},
    {"TimingRepeatedInAnotherBlock",
     [] { return EDIDBuilder().BaseTiming(Hd1080()).CEA({}, {Hd1080()}).Finish(); },
     {}},
    // DisplayID 1.x numbers its product identification block 0: a data block, not filler.
    {"DisplayIDDuplicateAfterTheProductBlock",
     [] {
         // Three header bytes and 12 of payload. A reader that stopped at the tag 0 would find no
         // timings and miss the duplicate.
         const std::vector<uint8_t> product = {0x00, 0x01, 0x0C, 'V', 'L', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0};
         return EDIDBuilder()
             .BaseTiming(Hd1080())
             .DisplayID({Hd720(DisplayId), Hd720(DisplayId)}, product)
             .Finish();
     },
     {"warning: block 1 (DisplayID), DisplayID timing 2, 1280x720 @ 60 Hz: the same timing as DisplayID "
      "timing 1"}},
    {"FreeSyncBeyondRangeLimits",
     [] {
         // Just the lower end is outside, 40 below 48, while 75 is within 76. One end is enough
         // for the warning.
         return EDIDBuilder()
             .BaseTiming(Hd1080())
             .RangeLimits(48, 76, 30, 83, 17)
             .CEA(FreeSyncBlock(40, 75))
             .Finish();
     },
     {"warning: block 1 (CEA-861), FreeSync range: 40-75 Hz reaches beyond the 48-76 Hz that the range "
      "limits allow"}},
};

class EDIDCheckerCases : public testing::TestWithParam<CheckCase> {};

TEST_P(EDIDCheckerCases, ReportsExactlyTheExpectedLines) {
    const Image image = GetParam().Build();
    EDIDCheckerClass checker;
    // The rows with a wrong byte 126 need a block count that does not rest on that byte alone.
    checker.Check(image.data(), EDIDCheckerClass::CountBlocks(image.data()));
    std::vector<std::string> lines;
    for (int32_t i = 0; i < checker.GetProblems().GetCount(); i++)
        lines.emplace_back(checker.GetProblems().Get(i).GetText());
    EXPECT_EQ(lines, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, EDIDCheckerCases, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<CheckCase>& info) {
                             return std::string(info.param.Name);
                         });

// The window asks only about what an edit adds.
TEST(EDIDProblemListClass, NewProblemsAreThoseTheOtherListLacks) {
    EDIDCheckerClass saved, edited;
    // The 60 kHz limit lies below the timing's 68 kHz in both images, so both carry that warning.
    // Lowering the clock limit from 170 to 140 MHz adds the second one.
    const Image before = EDIDBuilder().BaseTiming(Hd1080()).RangeLimits(56, 76, 30, 60, 17).Finish();
    const Image after = EDIDBuilder().BaseTiming(Hd1080()).RangeLimits(56, 76, 30, 60, 14).Finish();
    saved.Check(before.data(), 1);
    edited.Check(after.data(), 1);
    ASSERT_EQ(edited.GetProblems().GetCount(), 2);
    // The index counts new problems, not positions in the list: 0 finds the pixel clock, and 1 is
    // past the last new one and gives null.
    const EDIDProblemClass* added = edited.GetProblems().GetNew(saved.GetProblems(), 0);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(std::string(added->GetText()).find("the pixel clock of 148.5 MHz"), std::string::npos);
    EXPECT_EQ(edited.GetProblems().GetNew(saved.GetProblems(), 1), nullptr);
    EXPECT_EQ(saved.GetProblems().GetNew(saved.GetProblems(), 0), nullptr);
}

// More problems than slots are counted, never written past the list.
TEST(EDIDProblemListClass, CountsWhatDoesNotFit) {
    EDIDProblemListClass list;
    // Three more than fit: the first ones stay in the list and the last three merely raise the
    // dropped count.
    for (int32_t i = 0; i < EDIDProblemListClass::MaxProblems + 3; i++)
        list.Add(EDIDProblemClass::Severity::Warning, 0, "field", "problem %d", static_cast<int>(i));
    EXPECT_EQ(list.GetCount(), EDIDProblemListClass::MaxProblems);
    EXPECT_EQ(list.GetDropped(), 3);
    EXPECT_STREQ(list.Get(0).GetText(), "warning: block 0 (base block), field: problem 0");
    EXPECT_STREQ(list.Get(EDIDProblemListClass::MaxProblems).GetText(), "");
}

}  // namespace

namespace {

// The detailed resolution dialog's line: the first limit the timing goes beyond, the link first.
TEST(MonitorLimitsClass, DescribesTheFirstLimitATimingGoesBeyond) {
    struct Row {
        Image EDID;
        DetailedResolutionClass Timing;
        const char* Expected;
    };
    // In the second row the timing exceeds both 170 MHz and 83 kHz, and the clock is named. In the
    // last row it exceeds the link's 340 MHz as well, and that goes before both.
    const Row rows[] = {
        {Sound, Hd1080(), nullptr},
        {Sound, Uhd60(Descriptor), "Above the range limits' 170 MHz"},
        {EDIDBuilder().BaseTiming(Hd1080()).RangeLimits(56, 59, 30, 83, 17).Finish(), Hd1080(),
         "Outside the range limits' 56-59 Hz"},
        {EDIDBuilder().BaseTiming(Hd1080()).RangeLimits(56, 76, 30, 60, 17).Finish(), Hd1080(),
         "Outside the range limits' 30-60 kHz"},
        {EDIDBuilder().BaseTiming(Hd1080()).RangeLimits(56, 76, 30, 83, 17).CEA(HDMIBlock(0)).Finish(),
         Uhd60(Descriptor), "Beyond the HDMI link's 340 MHz"},
    };
    for (const Row& row : rows) {
        MonitorLimitsClass limits;
        limits.Read(row.EDID.data(), EDIDCheckerClass::CountBlocks(row.EDID.data()));
        // The preset text shows that a timing within the limits leaves the buffer untouched.
        char text[64] = "unchanged";
        EXPECT_EQ(limits.DescribeExcess(row.Timing, text, sizeof text), row.Expected != nullptr);
        EXPECT_STREQ(text, row.Expected != nullptr ? row.Expected : "unchanged");
    }
}

}  // namespace
