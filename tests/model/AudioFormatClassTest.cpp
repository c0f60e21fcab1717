/*
 * Checks how a three-byte audio descriptor becomes fields and turns back into bytes. Bytes enter
 * as hex text through ReadInRoom and leave through WrittenSad, so a case compares readable
 * strings. Most of the expectations rest on one rule: the format code decides whether the third
 * byte carries bit depths, a maximum bit rate or flags. The same choice steers which fields count
 * for validity and what the details text shows.
 */
#include "model/AudioFormatClass.h"

#include <gtest/gtest.h>

#include <string>

#include "DataBlockBytes.h"
#include "model/Blank.h"

using namespace DataBlockBytes;

namespace {

// A snapshot of six getters, so that a case can state its expected fields as one braced list in
// this order.
struct Fields {
    int32_t FormatCode, Channels, SampleRates, BitDepths, MaxBitRate, Flags;
};

Fields FieldsOf(const AudioFormatClass& format) {
    return {format.GetFormatCode(), format.GetChannels(),   format.GetSampleRates(),
            format.GetBitDepths(),  format.GetMaxBitRate(), format.GetFlags()};
}

// Compares one field at a time, so a failure names the field that differs.
void ExpectFields(const AudioFormatClass& format, const Fields& expected) {
    const Fields actual = FieldsOf(format);
    EXPECT_EQ(actual.FormatCode, expected.FormatCode);
    EXPECT_EQ(actual.Channels, expected.Channels);
    EXPECT_EQ(actual.SampleRates, expected.SampleRates);
    EXPECT_EQ(actual.BitDepths, expected.BitDepths);
    EXPECT_EQ(actual.MaxBitRate, expected.MaxBitRate);
    EXPECT_EQ(actual.Flags, expected.Flags);
}

// The buffer starts with a text that no case expects, so a GetDetails that succeeds without
// writing is not mistaken for one that gives an empty string.
std::string Details(const AudioFormatClass& format) {
    char out[64] = "unchanged";
    EXPECT_TRUE(format.GetDetails(out, sizeof out));
    return out;
}

std::string WrittenSad(const AudioFormatClass& format) {
    return Hex(WrittenRoom(format, AudioFormatClass::Size));
}

}  // namespace

// Fields that the format code does not select keep the defaults of a new item (depths 7, bit
// rate 640, flags 0).
TEST(AudioFormatClass, ReadsAndWritesDescriptors) {
    // The first byte holds the format code in bits 3 to 6 and the channel count less one in bits 0
    // to 2. For AC-3, 15 hex is 2 x 8 + 5, so code 2 with 6 channels, and the third byte 50 hex is
    // 80, in steps of 8 kbit/s: 640. Reserved bits are lost on writing, so 89 FF FF comes back as
    // 09 7F 07.
    struct Case {
        const char* Name;
        const char* Sad;
        Fields Expected;
        const char* Written;
        const char* Details;
    } cases[] = {
        {"LPCM stereo", "09 07 07", {1, 2, 0x07, 7, 640, 0}, "09 07 07", ""},
        {"AC-3 5.1", "15 07 50", {2, 6, 0x07, 7, 640, 0}, "15 07 50", "Max: 640 kbit/s"},
        {"ATRAC, largest rate", "47 01 FF", {8, 8, 0x01, 7, 2040, 0}, "47 01 FF", "Max: 2040 kbit/s"},
        {"extension", "7F 7F FF", {15, 8, 0x7F, 7, 640, 255}, "7F 7F FF", "Flags: 255"},
        {"DSD without flags", "49 7F 00", {9, 2, 0x7F, 7, 640, 0}, "49 7F 00", ""},
        {"code 0", "00 01 05", {0, 1, 0x01, 7, 640, 5}, "00 01 05", "Flags: 5"},
        {"reserved bits cleared", "89 FF FF", {1, 2, 0x7F, 7, 640, 0}, "09 7F 07", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AudioFormatClass format;
        ASSERT_TRUE(ReadInRoom(format, c.Sad));
        ExpectFields(format, c.Expected);
        EXPECT_EQ(WrittenSad(format), c.Written);
        EXPECT_EQ(Details(format), c.Details);
    }
}

// A descriptor needs its three bytes in both directions: two are refused, and so is a null pointer
// that comes with a sufficient length.
TEST(AudioFormatClass, RefusesShortOrMissingBytes) {
    AudioFormatClass format;
    EXPECT_FALSE(ReadInRoom(format, "09 07"));
    EXPECT_FALSE(format.Read(nullptr, 3));
    EXPECT_FALSE(format.Write(nullptr, 3));
    EXPECT_FALSE(WriteInRoom(format, 2).Ok);
}

TEST(AudioFormatClass, NewItemIsLpcmWithEverything) {
    AudioFormatClass format;
    ExpectFields(format, {1, 8, 127, 7, 640, 0});
    // 0F is code 1 x 8 plus 8 channels less one. The third byte shows the depths 7, since LPCM
    // does not use the default bit rate of 640.
    EXPECT_EQ(WrittenSad(format), "0F 7F 07");
    char text[32];
    ASSERT_TRUE(AudioFormatClass::GetChannelsText(format.GetChannels(), text, sizeof text));
    EXPECT_STREQ(text, "8 (7.1)");
}

// Only the field that the format code selects goes into the third byte; the others are kept, so
// switching the format and back restores them.
TEST(AudioFormatClass, ThirdByteFollowsTheFormatCode) {
    AudioFormatClass format;
    ASSERT_TRUE(ReadInRoom(format, "15 07 50"));
    format.SetFlags(200);
    format.SetBitDepths(3);
    // Code 2 selects the bit rate, so the new flags and depths stay hidden and 640 / 8 is still 50
    // hex.
    EXPECT_EQ(WrittenSad(format), "15 07 50");
    // Six channels stay, so the first byte is 1 x 8 + 5 = 0D, and the depths set above appear as
    // 03.
    format.SetFormatCode(1);
    EXPECT_EQ(WrittenSad(format), "0D 07 03");
    // Now the first byte is 10 x 8 + 5 = 85, or 55 hex, and the flags 200 appear as C8.
    format.SetFormatCode(10);
    EXPECT_EQ(WrittenSad(format), "55 07 C8");
    format.SetFormatCode(2);
    EXPECT_EQ(WrittenSad(format), "15 07 50");
}

TEST(AudioFormatClass, Validity) {
    // The bit rate has to fit one byte in steps of 8, so it may be 0 up to 255 x 8 = 2040. A field
    // counts only if the format code selects it: 650 fails with code 2 but passes with code 1, and
    // flags of 256 fail with code 9 but pass with code 2. The format code and the channel count
    // are checked in either case.
    struct Case {
        const char* Name;
        int32_t FormatCode, Channels, MaxBitRate, Flags;
        bool Valid;
    } cases[] = {
        {"new", 1, 8, 640, 0, true},
        {"bit rate not a multiple of 8", 2, 8, 650, 0, false},
        {"bit rate above 2040", 2, 8, 2048, 0, false},
        {"bit rate 2040", 8, 8, 2040, 0, true},
        {"bit rate 0", 2, 8, 0, 0, true},
        {"negative bit rate", 2, 8, -8, 0, false},
        {"empty bit rate", 2, 8, Blank, 0, false},
        {"bit rate unused by LPCM", 1, 8, 650, 0, true},
        {"flags 256", 9, 8, 640, 256, false},
        {"negative flags", 0, 8, 640, -1, false},
        {"flags 255", 15, 8, 640, 255, true},
        {"flags unused by AC-3", 2, 8, 640, 256, true},
        {"format code 16", 16, 8, 640, 0, false},
        {"format code -1", -1, 8, 640, 0, false},
        {"no channels", 1, 0, 640, 0, false},
        {"nine channels", 1, 9, 640, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AudioFormatClass format;
        format.SetFormatCode(c.FormatCode);
        format.SetChannels(c.Channels);
        format.SetMaxBitRate(c.MaxBitRate);
        format.SetFlags(c.Flags);
        EXPECT_EQ(format.IsValid(), c.Valid);
        // Write and GetDetails have to agree with IsValid: an item that is not valid is neither
        // written nor described.
        const Written written = WriteInRoom(format, 3);
        EXPECT_EQ(written.Ok, c.Valid);
        char details[32];
        EXPECT_EQ(format.GetDetails(details, sizeof details), c.Valid);
    }
    AudioFormatClass format;
    // The rate is set while code 1 ignores it and takes effect with code 2: the first byte is 2 x
    // 8 + 7 = 17 hex, the last 2040 / 8 = FF.
    format.SetMaxBitRate(2040);
    format.SetFormatCode(2);
    EXPECT_EQ(WrittenSad(format), "17 7F FF");
}

// The getters report an out-of-range code or channel count as -1 instead of clamping it. Code 0 is
// in range and reads back as 0, yet it is not a known format, while 15 is.
TEST(AudioFormatClass, OutOfRangeValuesReadAsMinusOne) {
    AudioFormatClass format;
    format.SetFormatCode(16);
    format.SetChannels(0);
    EXPECT_EQ(format.GetFormatCode(), -1);
    EXPECT_EQ(format.GetChannels(), -1);
    EXPECT_FALSE(format.IsKnownFormat());
    format.SetFormatCode(0);
    EXPECT_EQ(format.GetFormatCode(), 0);
    EXPECT_FALSE(format.IsKnownFormat());
    format.SetFormatCode(15);
    EXPECT_TRUE(format.IsKnownFormat());
}

// Bits count from the least significant one, and a new item has them all set. Rates have bits 0 to
// 6, so clearing bit 1 turns 7F into 7D; depths have bits 0 to 2, so clearing bit 2 turns 7 into
// 3.
TEST(AudioFormatClass, SampleRateAndBitDepthBitsStayInTheirMasks) {
    AudioFormatClass format;
    EXPECT_TRUE(format.GetSampleRate(6));
    EXPECT_FALSE(format.GetSampleRate(7));
    EXPECT_FALSE(format.SetSampleRate(7, true));
    EXPECT_FALSE(format.SetSampleRate(-1, true));
    EXPECT_TRUE(format.SetSampleRate(1, false));
    EXPECT_EQ(format.GetSampleRates(), 0x7D);

    EXPECT_TRUE(format.GetBitDepth(2));
    EXPECT_FALSE(format.SetBitDepth(3, true));
    EXPECT_TRUE(format.SetBitDepth(2, false));
    EXPECT_EQ(format.GetBitDepths(), 3);
    EXPECT_FALSE(format.GetBitDepth(2));

    format.SetSampleRates(0xFF);  // a bit above the mask is stored but never read or written
    EXPECT_FALSE(format.GetSampleRate(7));
    EXPECT_EQ(WrittenSad(format), "0F 7F 03");
}

TEST(AudioFormatClass, NamesAndTexts) {
    // Value serves both functions, as a format code for the name and as a channel count for the
    // text. Row 6 therefore expects both AAC and 5.1, and rows above 8 have no channel text.
    struct Case {
        int32_t Value;
        const char* FormatName;  // nullptr: none
        const char* ChannelsText;
    } cases[] = {
        {-1, nullptr, nullptr},     {0, "Other (0)", nullptr}, {1, "LPCM", "1"},    {2, "AC-3", "2 (Stereo)"},
        {6, "AAC", "6 (5.1)"},      {8, "ATRAC", "8 (7.1)"},   {9, "DSD", nullptr}, {14, "WMA Pro", nullptr},
        {15, "Extension", nullptr}, {16, nullptr, nullptr},
    };
    // Turns a refusal into a text of its own, so it cannot be confused with a name that is empty.
    const auto text = [](bool (*get)(int32_t, char*, int32_t), int32_t value) {
        char out[32];
        return get(value, out, sizeof out) ? std::string(out) : std::string("(none)");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(text(AudioFormatClass::GetFormatName, c.Value), c.FormatName ? c.FormatName : "(none)");
        EXPECT_EQ(text(AudioFormatClass::GetChannelsText, c.Value),
                  c.ChannelsText ? c.ChannelsText : "(none)");
    }
    // Four bytes hold three characters and the terminator. A name that does not fit is cut, and
    // the call still succeeds.
    char small[4];
    ASSERT_TRUE(AudioFormatClass::GetFormatName(15, small, sizeof small));
    EXPECT_STREQ(small, "Ext");
    EXPECT_FALSE(AudioFormatClass::GetFormatName(1, nullptr, 4));
}
