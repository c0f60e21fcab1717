/*
 * Checks a detailed timing record from its bytes to its texts: reading and writing it as an
 * 18-byte EDID descriptor or a 20-byte DisplayID timing, the limits of both encodings, the
 * captions, the timing clipboard and the reset state. The usual path decodes a byte array or takes
 * a fixture, changes a value through a setter, and looks at what Write, IsValid or a text method
 * then gives. The order of calls matters: an unchanged record writes back details that a changed
 * one drops, and the first successful read fixes the state that ResetTiming restores. The
 * clipboard is shared by the records, so its tests empty it first.
 */
#include "model/DetailedResolutionClass.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "model/TimingFixtures.h"
#include "support/TestCorpus.h"

namespace {

using Record = DetailedResolutionClass;
using Axis = TimingAxisClass;

// A record of DescriptorType is read and written as 18 bytes, one of DisplayIdType as 20; the
// buffers and sizes below must match the type.
constexpr int32_t DescriptorType = Record::DescriptorType;
constexpr int32_t DisplayIdType = Record::DisplayIdType;

// Only the flags in byte 17 differ from the fixture, so the clock, the porches and the sync widths
// keep their known values in each test that uses this.
std::array<uint8_t, 18> Hd1080With(uint8_t byte17) {
    std::array<uint8_t, 18> bytes = Hd1080Descriptor;
    bytes[17] = byte17;
    return bytes;
}

// Uses EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value. A
// refused read is therefore reported, but the test goes on with the record as the read left it.
Record Decoded(const uint8_t* bytes, int32_t size, int32_t type) {
    Record record(type);
    EXPECT_TRUE(record.Read(bytes, size));
    return record;
}

// 1920x1080i at 60 Hz as a DisplayID timing: 74.25 MHz, native, stereo bits 01, aspect nibble 5,
// 88/44/148 horizontally with positive sync, 2/5/15 per field with negative sync.
constexpr std::array<uint8_t, 20> Hd1080iDisplayId = {
    0x00, 0x1D, 0x00, 0xB5, 0x7F, 0x07, 0x17, 0x01, 0x57, 0x80,
    0x2B, 0x00, 0x1B, 0x02, 0x15, 0x00, 0x01, 0x00, 0x04, 0x00,
};

// Turns a refusal into "(none)", so that a test can tell it from the plain "lines" that a
// successful call may give.
std::string LinesText(const Record& record, int32_t which) {
    char out[32];
    return record.GetLinesText(which, out, sizeof out) ? out : "(none)";
}

}  // namespace

// Encodings

TEST(DetailedResolutionClass, DecodesADescriptor) {
    // The values must agree with each other: 88 + 44 + 148 = 280 and 1920 + 280 = 2200
    // horizontally, 4 + 5 + 36 = 45 and 1080 + 45 = 1125 vertically. The clock counts in steps of
    // 10 kHz, so 14850 is 148.5 MHz, and 148500000 / (2200 * 1125) = 60 Hz.
    const Record record = Hd1080();
    EXPECT_EQ(record.GetHActive(), 1920);
    EXPECT_EQ(record.GetHFront(), 88);
    EXPECT_EQ(record.GetHSync(), 44);
    EXPECT_EQ(record.GetHBack(), 148);
    EXPECT_EQ(record.GetHBlank(), 280);
    EXPECT_EQ(record.GetHTotal(), 2200);
    EXPECT_EQ(record.GetVActive(), 1080);
    EXPECT_EQ(record.GetVFront(), 4);
    EXPECT_EQ(record.GetVSync(), 5);
    EXPECT_EQ(record.GetVBack(), 36);
    EXPECT_EQ(record.GetVBlank(), 45);
    EXPECT_EQ(record.GetVTotal(), 1125);
    EXPECT_EQ(record.GetPClock(), 14850);
    EXPECT_TRUE(record.GetHPolarity());
    EXPECT_TRUE(record.GetVPolarity());
    EXPECT_FALSE(record.GetInterlaced());
    EXPECT_FALSE(record.GetNative());
    EXPECT_EQ(record.GetStereo(), 0);
    EXPECT_EQ(TextOf(record), "1920x1080 @ 60.000 Hz (148.50 MHz) [+/+]");
}

// Bytes 12 to 17 of the fixture hold 16x9 mm, borders of 1 and 2, digital separate sync, +/+.
TEST(DetailedResolutionClass, EncodesImageSizeBordersAndDigitalSeparateSync) {
    struct Case {
        const char* Name;
        DetailedResolutionClass Record;
        std::array<uint8_t, 6> Written;  // bytes 12 to 17
    };
    // A slightly lower clock is enough to make the timing count as changed. The image size read
    // from the bytes survives that, the borders do not.
    Record changed = Hd1080();
    ASSERT_TRUE(changed.SetPClock(14835));
    // The size 527x296 is 0x20F by 0x128: the low bytes 0F and 28 go to bytes 12 and 13, and the
    // two high nibbles share byte 14 as 0x21.
    Record sized = ManualTiming(1920, 88, 44, 280, 1080, 4, 5, 45, 14850);
    sized.SetImageSize(527, 296);
    const Case cases[] = {
        {"as read", Hd1080(), {0x10, 0x09, 0x00, 0x01, 0x02, 0x1E}},
        {"changed: image size as read, no borders", changed, {0x10, 0x09, 0x00, 0x00, 0x00, 0x1E}},
        {"new: the size set for it", sized, {0x0F, 0x28, 0x21, 0x00, 0x00, 0x18}},
        {"new without a size, -/-",
         ManualTiming(1920, 88, 44, 280, 1080, 4, 5, 45, 14850),
         {0, 0, 0, 0, 0, 0x18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::array<uint8_t, 18> out;
        // The non-zero filling proves that Write sets the zero bytes of the expected rows itself;
        // with a zeroed buffer a skipped byte would go unnoticed.
        out.fill(0xAA);
        ASSERT_TRUE(c.Record.Write(out.data(), int32_t(out.size())));
        // Bytes 0 and 1 hold the pixel clock, which differs in the changed row, so the comparison
        // starts at byte 2 and covers the ten bytes up to the image size.
        EXPECT_EQ(0, std::memcmp(out.data() + 2, Hd1080Descriptor.data() + 2, 10));
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + 12, out.end()),
                  std::vector<uint8_t>(c.Written.begin(), c.Written.end()));
    }
}

// Bit 7 gives interlacing, bits 6, 5 and 0 together the stereo value, bit 2 the vertical and bit 1
// the horizontal polarity. Bit 0 counts only beside bit 6 or 5: 0x5F gives 0x41, but 0x1F gives 0.
TEST(DetailedResolutionClass, ByteSeventeenGivesInterlacingStereoAndPolarities) {
    struct Case {
        uint8_t Byte17;
        bool Interlaced;
        int32_t Stereo;
        bool HPolarity, VPolarity;
        uint8_t Changed;  // written once the timing changes; as read until then
    };
    const Case cases[] = {
        {0x1E, false, 0x00, true, true, 0x1E},   // no stereo
        {0x1F, false, 0x00, true, true, 0x1E},   // bit 0 alone also means no stereo
        {0x5F, false, 0x41, true, true, 0x5F},   // bits 6 and 0
        {0x3C, false, 0x20, false, true, 0x3C},  // bit 5, horizontal negative
        {0x7B, false, 0x61, true, false, 0x7B},  // all stereo bits, vertical negative
        {0x80, true, 0x00, false, false, 0x80},  // analog sync stays analog
        {0x8E, true, 0x00, true, true, 0x8E},    // digital composite stays composite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte 17 = " << int(c.Byte17));
        const std::array<uint8_t, 18> bytes = Hd1080With(c.Byte17);
        Record record = Decoded(bytes.data(), 18, DescriptorType);
        EXPECT_EQ(record.GetInterlaced(), c.Interlaced);
        EXPECT_EQ(record.GetStereo(), c.Stereo);
        EXPECT_EQ(record.GetHPolarity(), c.HPolarity);
        EXPECT_EQ(record.GetVPolarity(), c.VPolarity);
        std::array<uint8_t, 18> out{};
        ASSERT_TRUE(record.Write(out.data(), 18));
        EXPECT_EQ(out[17], c.Byte17);
        // One clock step marks the timing as changed, so that byte 17 is built from the decoded
        // values instead of being repeated as read. The difference shows for 0x1F, which comes
        // back as 0x1E because its lone bit 0 has no meaning.
        ASSERT_TRUE(record.SetPClock(record.GetPClock() - 1));
        ASSERT_TRUE(record.Write(out.data(), 18));
        EXPECT_EQ(out[17], c.Changed);
    }
}

// Byte 3 is 0xB5: bit 7 is native, bits 6 and 5 are stereo (kept in place, hence 0x20), bit 4 is
// interlaced and the low nibble is the aspect ratio. The vertical values count the lines of one
// field, and the text doubles the active 540 to 1080. A field takes 540 + 22 + 0.5 lines, so
// 74250000 / (2200 * 562.5) = 60 Hz.
TEST(DetailedResolutionClass, DecodesAndEncodesADisplayIdTiming) {
    Record record = Decoded(Hd1080iDisplayId.data(), 20, DisplayIdType);
    EXPECT_EQ(record.GetPClock(), 7425);
    EXPECT_TRUE(record.GetNative());
    EXPECT_EQ(record.GetStereo(), 0x20);
    EXPECT_TRUE(record.GetInterlaced());
    EXPECT_EQ(record.GetHActive(), 1920);
    EXPECT_EQ(record.GetHBlank(), 280);
    EXPECT_EQ(record.GetHFront(), 88);
    EXPECT_EQ(record.GetHSync(), 44);
    EXPECT_TRUE(record.GetHPolarity());
    EXPECT_EQ(record.GetVActive(), 540);
    EXPECT_EQ(record.GetVBlank(), 22);
    EXPECT_EQ(record.GetVFront(), 2);
    EXPECT_EQ(record.GetVSync(), 5);
    EXPECT_FALSE(record.GetVPolarity());
    EXPECT_EQ(TextOf(record), "1920x1080i @ 60.000 Hz (74.25 MHz) [+/-] (3D)*");

    std::array<uint8_t, 20> out{};
    // While nothing has changed, all 20 bytes must come back, including the aspect nibble, which
    // appears in no text or getter checked here.
    ASSERT_TRUE(record.Write(out.data(), 20));
    EXPECT_EQ(out, Hd1080iDisplayId);
    ASSERT_TRUE(record.SetHPolarity(false));
    ASSERT_TRUE(record.Write(out.data(), 20));
    std::array<uint8_t, 20> expected = Hd1080iDisplayId;
    expected[3] = 0xB0;  // a changed timing has no aspect ratio
    expected[9] = 0x00;  // horizontal sync negative
    EXPECT_EQ(out, expected);
}

// The clock is a little-endian number of three bytes: FF FF 00 is 65535 and therefore reads as
// 65536. An area of zeros is no blank timing but the smallest one, with 1 in each value checked.
// Its blanking of 1 cannot hold a front porch and a sync width of 1 each, yet Read accepts it.
TEST(DetailedResolutionClass, DisplayIdCountsAreStoredMinusOne) {
    std::array<uint8_t, 20> bytes = Hd1080iDisplayId;
    bytes[0] = 0xFF;
    bytes[1] = 0xFF;
    bytes[2] = 0x00;
    EXPECT_EQ(Decoded(bytes.data(), 20, DisplayIdType).GetPClock(), 65536);
    bytes.fill(0);
    const Record smallest = Decoded(bytes.data(), 20, DisplayIdType);
    EXPECT_EQ(smallest.GetPClock(), 1);
    EXPECT_EQ(smallest.GetHActive(), 1);
    EXPECT_EQ(smallest.GetVSync(), 1);
}

// Each size is tried one byte short of its encoding: 17 for a descriptor, 19 for a DisplayID
// timing. The buffer begins as a valid descriptor, so that the size alone causes the first
// refusals.
TEST(DetailedResolutionClass, RefusesWhatIsNotATimingOrDoesNotFit) {
    std::array<uint8_t, 20> bytes{};
    std::memcpy(bytes.data(), Hd1080Descriptor.data(), 18);
    Record descriptor;
    EXPECT_FALSE(descriptor.Read(nullptr, 18));
    EXPECT_FALSE(descriptor.Read(bytes.data(), 17));
    Record displayId(DisplayIdType);
    EXPECT_FALSE(displayId.Read(bytes.data(), 19));
    // A pixel clock of zero marks the 18 bytes as a display descriptor, such as a name or range
    // limits, and not as a timing.
    bytes[0] = 0;
    bytes[1] = 0;  // a display descriptor
    EXPECT_FALSE(descriptor.Read(bytes.data(), 18));
    // None of the refused reads may count as the first read, or ResetTiming would later restore
    // values that never came from a timing.
    EXPECT_FALSE(descriptor.GetResetValid());

    const Record valid = Hd1080();
    EXPECT_FALSE(valid.Write(nullptr, 18));
    EXPECT_FALSE(valid.Write(bytes.data(), 17));
    EXPECT_FALSE(Hd1080(DisplayIdType).Write(bytes.data(), 19));
    // A record that was never read or filled has blank values and cannot be encoded, even though
    // the buffer is large enough.
    EXPECT_FALSE(Record().Write(bytes.data(), 18));
}

// Every writable timing descriptor of the corpus base blocks keeps its timing bytes exactly, and its
// encoding is a fixed point.
TEST(DetailedResolutionClass, CorpusDescriptorsRoundTrip) {
    SKIP_WITHOUT_CORPUS();
    int written = 0;
    for (const CorpusEdid& edid : CorpusEdids()) {
        // A base block has 128 bytes; a shorter corpus entry would make the last descriptor, bytes
        // 108 to 125, reach past its end.
        if (edid.Bytes.size() < 128) continue;
        for (const int offset : {54, 72, 90, 108}) {
            const uint8_t* bytes = edid.Bytes.data() + offset;
            // A zero clock means a display descriptor, which Read refuses, so it must be passed
            // over before the assertion below.
            if (bytes[0] == 0 && bytes[1] == 0) continue;
            SCOPED_TRACE(testing::Message() << edid.Name << " offset " << offset);
            Record first;
            ASSERT_TRUE(first.Read(bytes, 18));
            std::array<uint8_t, 18> once{};
            // Read accepts timings that cannot be encoded, so a refused Write only drops the
            // descriptor from the check. The count at the end notices if that happened to all of
            // them.
            if (!first.Write(once.data(), 18)) continue;
            // Bytes 0 to 11 hold the clock and the timing values and must match exactly. Of byte
            // 17 the mask 0x86 compares just interlacing and the two polarities, since the other
            // bits may be normalised.
            EXPECT_EQ(0, std::memcmp(once.data(), bytes, 12));
            EXPECT_EQ(once[17] & 0x86, bytes[17] & 0x86);
            // Reading the written bytes into a fresh record and writing them again must change
            // nothing more, so whatever is normalised is settled by the first pass.
            Record second;
            ASSERT_TRUE(second.Read(once.data(), 18));
            std::array<uint8_t, 18> twice{};
            ASSERT_TRUE(second.Write(twice.data(), 18));
            EXPECT_EQ(once, twice);
            written++;
        }
    }
    // Without this the test would pass on a corpus in which no descriptor reached the comparisons.
    EXPECT_GT(written, 0) << "no corpus descriptor encoded";
}

// Limits

TEST(DetailedResolutionClass, LimitsDependOnTheType) {
    // The setters accept values beyond the limits and return true; the limits show later in
    // IsCalculable, IsValid and Write. A value that cannot be calculated is invalid for both
    // types, while one that merely overflows the fields of a descriptor may still fit a DisplayID
    // timing.
    struct Case {
        const char* Name;
        bool (*Change)(Record&);
        bool Calculable;
        bool ValidAsDescriptor;
        bool ValidAsDisplayId;
    };
    // Most rows stand one step past a limit. A descriptor has 12 bits for the active pixels
    // (4095), 10 for horizontal front porch and sync (1023), 6 for the vertical ones (63) and 16
    // for the clock (65535). In the last row 1000 + 1000 + 2096 = 4096 exceeds the 4095 of the
    // blanking, though each part fits.
    const Case cases[] = {
        {"unchanged", [](Record&) { return true; }, true, true, true},
        {"HActive 4096", [](Record& r) { return r.SetHActive(4096); }, true, false, true},
        {"HActive 65537", [](Record& r) { return r.SetHActive(65537); }, false, false, false},
        {"HFront 1024", [](Record& r) { return r.SetHFront(1024); }, true, false, true},
        {"HSync 1024", [](Record& r) { return r.SetHSync(1024); }, true, false, true},
        {"VFront 64", [](Record& r) { return r.SetVFront(64); }, true, false, true},
        {"VSync 64", [](Record& r) { return r.SetVSync(64); }, true, false, true},
        {"VFront 32769", [](Record& r) { return r.SetVFront(32769); }, false, false, false},
        {"HBack 0", [](Record& r) { return r.SetHBack(0); }, true, true, true},
        {"PClock 65536", [](Record& r) { return r.SetPClock(65536); }, true, false, true},
        {"PClock 16777217", [](Record& r) { return r.SetPClock(16777217); }, false, false, false},
        {"VRate 10000.001 Hz", [](Record& r) { return r.SetVRate(10000001); }, false, false, false},
        {"total past active plus the blanking maximum", [](Record& r) { return r.SetHTotal(1920 + 4096); },
         true, false, true},
        {"back porch past the blanking maximum less front porch and sync",
         [](Record& r) { return r.SetHFront(1000) && r.SetHSync(1000) && r.SetHBack(2096); }, true, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Record record = Hd1080();
        ASSERT_TRUE(c.Change(record));
        std::array<uint8_t, 20> out{};
        EXPECT_EQ(record.IsCalculable(), c.Calculable);
        EXPECT_EQ(record.IsValid(), c.ValidAsDescriptor);
        EXPECT_EQ(record.Write(out.data(), 18), c.ValidAsDescriptor);
        // Changing the type keeps the timing values, so the same record is judged again by the
        // limits of the other encoding.
        ASSERT_TRUE(record.SetType(DisplayIdType));
        EXPECT_EQ(record.IsValid(), c.ValidAsDisplayId);
        EXPECT_EQ(record.Write(out.data(), 20), c.ValidAsDisplayId);
    }
}

TEST(DetailedResolutionClass, BackPorchBlankingAndTotalRangesFollowTheOtherValues) {
    Record record = Hd1080();
    // One pixel too much blanking makes back porch, blanking and total invalid together, because
    // each is limited by the values it is derived from; active and front porch stay valid.
    record.SetHTotal(1920 + 4096);  // back porch 3964, blanking 4096
    EXPECT_TRUE(record.IsHValueValid(Axis::ActiveValue));
    EXPECT_TRUE(record.IsHValueValid(Axis::FrontValue));
    EXPECT_FALSE(record.IsHValueValid(Axis::BackValue));      // at most 4095 - 88 - 44
    EXPECT_FALSE(record.IsHValueValid(Axis::BlankingValue));  // at most 4095
    EXPECT_FALSE(record.IsHValueValid(Axis::TotalValue));     // at most 1920 + 4095
    // ValueCount is one past the last selector, so it names no value and is never valid.
    EXPECT_FALSE(record.IsHValueValid(Axis::ValueCount));
    record.SetHTotal(1920 + 4095);
    for (int32_t which = 0; which < Axis::ValueCount; which++)
        EXPECT_TRUE(record.IsHValueValid(which)) << which;

    // The blanking must hold front porch and sync width; a blank front porch counts as 1.
    record.SetVBlank(4 + 5 - 1);
    // A blanking of 8 is less than 4 + 5. The back porch then becomes Blank rather than -1.
    EXPECT_FALSE(record.IsVValueValid(Axis::BlankingValue));
    EXPECT_EQ(record.GetVBack(), Blank);
    record.SetVFront(Blank);
    record.SetVBlank(1 + 5);
    // With the front porch blank, 6 is the least blanking allowed: 1 for the porch plus 5 for the
    // sync. The blank porch itself remains invalid.
    EXPECT_TRUE(record.IsVValueValid(Axis::BlankingValue));
    EXPECT_FALSE(record.IsVValueValid(Axis::FrontValue));
}

TEST(DetailedResolutionClass, TypesAllowInterlacingAndOnlyDisplayIdHasNative) {
    EXPECT_TRUE(Record(DescriptorType).IsInterlaceAllowed());
    EXPECT_TRUE(Record(DisplayIdType).IsInterlaceAllowed());
    EXPECT_FALSE(Record(DescriptorType).IsNativeAllowed());
    EXPECT_TRUE(Record(DisplayIdType).IsNativeAllowed());
    // The constructor replaces an unknown type with DescriptorType, whereas SetType refuses it and
    // leaves the type as it was.
    EXPECT_EQ(Record(7).GetType(), DescriptorType);
    Record record;
    EXPECT_FALSE(record.SetType(2));
    EXPECT_FALSE(record.SetType(-1));
    EXPECT_EQ(record.GetType(), DescriptorType);
}

// Texts

TEST(DetailedResolutionClass, TextShowsScanPolaritiesStereoAndNative) {
    Record negative = Hd1080();
    negative.SetHPolarity(false);
    negative.SetVPolarity(false);
    // The caller chooses the text used for a negative polarity; without one it is a plain hyphen.
    EXPECT_EQ(TextOf(negative, "\x96"), "1920x1080 @ 60.000 Hz (148.50 MHz) [\x96/\x96]");
    negative.SetVPolarity(true);
    EXPECT_EQ(TextOf(negative), "1920x1080 @ 60.000 Hz (148.50 MHz) [-/+]");

    // 0x5E sets stereo bit 6 and keeps the polarities positive, so only "(3D)" is added to the
    // text.
    const std::array<uint8_t, 18> stereo = Hd1080With(0x5E);
    EXPECT_EQ(TextOf(Decoded(stereo.data(), 18, DescriptorType)),
              "1920x1080 @ 60.000 Hz (148.50 MHz) [+/+] (3D)");

    // Ten bytes hold the nine characters of "1920x1080" and the terminator. Text that does not fit
    // is cut and still counts as success; a null buffer, a size of 0 or a blank record does not.
    char small[10];
    ASSERT_TRUE(Hd1080().GetText(small, sizeof small, "-"));
    EXPECT_STREQ(small, "1920x1080");
    EXPECT_FALSE(Hd1080().GetText(nullptr, 10, "-"));
    EXPECT_FALSE(Hd1080().GetText(small, 0, "-"));
    EXPECT_FALSE(Record().GetText(small, sizeof small, "-"));
}

TEST(DetailedResolutionClass, ModeTexts) {
    // The position in this array is the index passed to GetModeText, so the order is tested along
    // with the words.
    const char* const captions[] = {
        "Manual",
        "Automatic - LCD standard",
        "Automatic - LCD native",
        "Automatic - LCD reduced",
        "Automatic - CRT standard",
        "Automatic - Old standard",
    };
    char out[64];
    for (int32_t index = 0; index < 6; index++) {
        ASSERT_TRUE(Record::GetModeText(index, out, sizeof out));
        EXPECT_STREQ(out, captions[index]);
    }
    EXPECT_FALSE(Record::GetModeText(6, out, sizeof out));
    EXPECT_FALSE(Record::GetModeText(-1, out, sizeof out));
}

TEST(DetailedResolutionClass, LinesTextsShowFrameLinesOfAnInterlacedTiming) {
    // Field lines are turned into frame lines: active 540 * 2 = 1080 and sync 5 * 2 = 10. The
    // extra line of a frame is split between the porches, giving 2 * 2 + 0.5 = 4.5 and 15 * 2 +
    // 0.5 = 30.5, so the blanking is 45 and the total 1125.
    const Record interlaced = Decoded(Hd1080iDisplayId.data(), 20, DisplayIdType);  // 540, 2/5/15
    const char* const expected[] = {"lines = 1080", "lines = 4.5", "lines = 10",
                                    "lines = 30.5", "lines = 45",  "lines = 1125"};
    for (int32_t which = 0; which < Axis::ValueCount; which++) {
        EXPECT_EQ(LinesText(interlaced, which), expected[which]);
        // A progressive timing has no separate frame count to show, so its caption stays bare.
        EXPECT_EQ(LinesText(Hd1080(), which), "lines");
    }
    EXPECT_EQ(LinesText(interlaced, Axis::ValueCount), "(none)");

    // A front porch past 32768 cannot be calculated and loses its number, but the active lines do
    // not depend on it and keep theirs.
    Record uncalculable = interlaced;
    uncalculable.SetVFront(32769);
    EXPECT_EQ(LinesText(uncalculable, Axis::FrontValue), "lines");
    EXPECT_EQ(LinesText(uncalculable, Axis::ActiveValue), "lines = 1080");
}

TEST(DetailedResolutionClass, ActualRateTexts) {
    char out[32];
    // The horizontal rate is 148500 kHz / 2200 = 67.5 kHz, and dividing that by 1125 lines gives
    // 60 Hz.
    const Record record = Hd1080();
    ASSERT_TRUE(record.GetActualVRateText(out, sizeof out, "-"));
    EXPECT_STREQ(out, "Actual: 60.000 Hz");
    ASSERT_TRUE(record.GetActualHRateText(out, sizeof out, "-"));
    EXPECT_STREQ(out, "Actual: 67.500 kHz");

    // Blank rates are no failure: the call succeeds and puts the caller's text where the number
    // would stand.
    const Record blank;
    ASSERT_TRUE(blank.GetActualVRateText(out, sizeof out, "\x96"));
    EXPECT_STREQ(out, "Actual: \x96 Hz");
    ASSERT_TRUE(blank.GetActualHRateText(out, sizeof out, "-"));
    EXPECT_STREQ(out, "Actual: - kHz");
    EXPECT_FALSE(blank.GetActualHRateText(nullptr, 32, "-"));
}

// Timing clipboard

class TimingClipboard : public ::testing::Test {
protected:
    // The clipboard is static and outlives each test; without the reset a timing copied by an
    // earlier test could still be pasted here.
    void SetUp() override { Record::ResetClipboard(); }
};

TEST_F(TimingClipboard, BeforeTheFirstCopyNothingIsPasted) {
    Record target = Hd1080();
    EXPECT_TRUE(target.CanCopy());
    EXPECT_FALSE(target.CanPaste());
    // A refused paste must leave the target as it was, which the back porch of 148 confirms.
    EXPECT_FALSE(target.PasteTiming());
    EXPECT_EQ(target.GetHBack(), 148);
}

TEST_F(TimingClipboard, PastingTakesTheTimingAndKeepsTheEditingState) {
    const Record source = Hd1080();
    ASSERT_TRUE(source.CopyTiming());
    // CanCopy and CanPaste also tell whether the action would change anything. Once the clipboard
    // equals the record, both are false.
    EXPECT_FALSE(source.CanCopy());
    EXPECT_FALSE(source.CanPaste());

    // The target differs from the source in timing, mode, last edited value and last edited rate,
    // so the checks below can tell what a paste replaces from what it keeps.
    Record target = AutomaticTiming(Record::CrtStandardMode, 1280, 1024, 75000);
    target.SetLastRate(Record::HRateFixed);
    target.SetLast(Axis::TotalFixed);
    target.SetMode(Record::CrtStandardMode);
    EXPECT_TRUE(target.CanCopy());
    ASSERT_TRUE(target.CanPaste());
    ASSERT_TRUE(target.PasteTiming());
    // The pasted values would not follow from an automatic mode, so the mode becomes manual while
    // the two last-edited markers stay.
    EXPECT_EQ(target.GetMode(), Record::ManualMode);
    EXPECT_EQ(target.GetLast(), Axis::TotalFixed);
    EXPECT_EQ(target.GetLastRate(), Record::HRateFixed);
    EXPECT_EQ(TextOf(target), TextOf(source));
    EXPECT_EQ(target.GetHBack(), 148);
    EXPECT_EQ(target.GetVRate(), 60000);
    EXPECT_FALSE(target.CanPaste());
    EXPECT_FALSE(target.CanCopy());

    // Any difference from the clipboard, here interlacing alone, makes both actions available
    // again.
    target.SetInterlaced(true);
    EXPECT_TRUE(target.CanPaste());
    EXPECT_TRUE(target.CanCopy());
}

TEST_F(TimingClipboard, StereoAndNativeDoNotCrossIntoADescriptor) {
    const Record displayId = Decoded(Hd1080iDisplayId.data(), 20, DisplayIdType);
    ASSERT_TRUE(displayId.CopyTiming());
    Record descriptor = Hd1080();
    ASSERT_TRUE(descriptor.CanPaste());
    ASSERT_TRUE(descriptor.PasteTiming());
    EXPECT_EQ(descriptor.GetStereo(), 0);
    EXPECT_FALSE(descriptor.GetNative());
    EXPECT_TRUE(descriptor.GetInterlaced());
    EXPECT_EQ(descriptor.GetVActive(), 540);
    EXPECT_FALSE(descriptor.CanPaste());  // only stereo and native differ, and neither crosses
    EXPECT_TRUE(descriptor.CanCopy());    // but copying would change them
}

TEST_F(TimingClipboard, PastingAcrossEncodingsMayClearStereo) {
    // The clipboard holds the same timing without stereo, so the stereo bits 0x41 are the only
    // thing a paste can change in the descriptor. Stereo from another encoding is not taken over,
    // but the target's own is cleared.
    ASSERT_TRUE(Hd1080(DisplayIdType).CopyTiming());
    const std::array<uint8_t, 18> stereo = Hd1080With(0x5F);
    Record descriptor = Decoded(stereo.data(), 18, DescriptorType);
    ASSERT_EQ(descriptor.GetStereo(), 0x41);
    ASSERT_TRUE(descriptor.CanPaste());
    ASSERT_TRUE(descriptor.PasteTiming());
    EXPECT_EQ(descriptor.GetStereo(), 0);
    EXPECT_FALSE(descriptor.CanPaste());
}

TEST_F(TimingClipboard, OnlyACalculableTimingIsCopied) {
    Record record = Hd1080();
    // 65537 is one past the largest active width that can be calculated; a blank record is refused
    // as well.
    record.SetHActive(65537);
    EXPECT_FALSE(record.CanCopy());
    EXPECT_FALSE(record.CopyTiming());
    EXPECT_FALSE(Record().CopyTiming());
}

// Reset state

TEST(DetailedResolutionClass, FirstReadSavesTheResetState) {
    EXPECT_FALSE(Record().CanResetTiming());
    Record unread;
    EXPECT_FALSE(unread.ResetTiming());

    // The fixture arrives with its reset state saved. CanResetTiming is still false because the
    // values equal that state, and turns true with the first difference.
    Record record = Hd1080();
    EXPECT_TRUE(record.GetResetValid());
    EXPECT_FALSE(record.CanResetTiming());
    record.SetHFront(100);
    EXPECT_TRUE(record.CanResetTiming());

    // A later read does not replace the saved state.
    const std::array<uint8_t, 18> interlaced = Hd1080With(0x9E);
    // 0x9E adds the interlaced bit. If this read replaced the saved state, the reset below would
    // give an interlaced timing instead of the progressive one.
    ASSERT_TRUE(record.Read(interlaced.data(), 18));
    EXPECT_TRUE(record.CanResetTiming());
    record.SetMode(Record::CrtStandardMode);
    ASSERT_TRUE(record.ResetTiming());
    EXPECT_EQ(record.GetMode(), Record::ManualMode);
    EXPECT_EQ(TextOf(record), "1920x1080 @ 60.000 Hz (148.50 MHz) [+/+]");
    EXPECT_EQ(record.GetHBack(), 148);
    EXPECT_FALSE(record.CanResetTiming());
}
