/*
 * Checks one TV resolution entry: the byte it is read from and written to, the mode and format it
 * selects in TVModeTable, its native flag and its text. A byte passes through Read into a code and
 * a flag, the code is looked up as a mode and format, and Write puts code and flag together again.
 * The editing tests go the other way, choosing a mode first and a format second, because a new
 * mode leaves the code blank until a format is picked.
 */
#include "model/TVResolutionClass.h"

#include <gtest/gtest.h>

#include <string>

#include "model/Blank.h"
#include "model/TVModeTable.h"

namespace {

// A refused text becomes "(fails)", so tests can compare success and failure in the same way.
std::string TextOf(const TVResolutionClass& item) {
    char text[256];
    return item.GetText(text, sizeof text) ? text : "(fails)";
}

uint8_t Written(const TVResolutionClass& item) {
    // The preset value exposes a Write that reports success without storing a byte.
    uint8_t b = 0xEE;
    EXPECT_TRUE(item.Write(&b, 1));
    return b;
}

TVResolutionClass ReadByte(uint8_t b) {
    TVResolutionClass item;
    EXPECT_TRUE(item.Read(&b, 1));
    return item;
}

// Mode and Format are the row and column in TVModeTable; a code without a cell has the mode
// TVOtherMode and format -1. Name becomes part of the test name, so it must be unique and made of
// letters, digits or underscores.
struct SVDCase {
    const char* Name;
    uint8_t Byte;
    int32_t Code;
    bool Native;
    int32_t Mode;
    int32_t Format;
    const char* Text;
    bool Primary;
};

// Bytes 129 to 192 are codes 1 to 64 with the native flag in bit 7: 0x90 is 0x80 + 16. Outside
// that range the byte is the code itself, so 0xC1 is plain 193 and 0x41 is 65. Code 10 shows that
// a code can have a text of its own and still have no cell in the grid.
const SVDCase SVDCases[] = {
    {"NativeCode16", 0x90, 16, true, 5, 5, "1920x1080 (16:9) @ 60 Hz", true},
    {"Code193IsPlain", 0xC1, 193, false, 10, 7, "5120x2160 (21:9) @ 120 Hz", true},
    {"Byte128IsReserved", 0x80, 128, false, 13, -1, "Other (128)", false},
    {"Code0", 0x00, 0, false, 13, -1, "Other (0)", false},
    {"Byte255", 0xFF, 255, false, 13, -1, "Other (255)", false},
    {"NativeCode2", 0x82, 2, true, 1, 3, "720x480 (4:3) @ 60 Hz", false},
    {"NativeCode64", 0xC0, 64, true, 5, 6, "1920x1080 (16:9) @ 100 Hz", true},
    {"Code65HasNoNativeFlag", 0x41, 65, false, 3, 8, "1280x720 (21:9) @ 24 Hz", false},
    {"LastColumnOfAFullRow", 0x47, 71, false, 3, 15, "1280x720 (21:9) @ 120 Hz", false},
    {"Interlaced", 0x05, 5, false, 6, 1, "1920x1080i (16:9) @ 60 Hz", true},
    {"Code39", 0x27, 39, false, 6, 4, "1920x1080i (1250) @ 50 Hz", false},
    {"PixelRepeatedOutsideTheGrid", 0x0A, 10, false, 13, -1, "2880x480i (4:3) @ 60 Hz", false},
};

class TVResolutionSVD : public testing::TestWithParam<SVDCase> {};

}  // namespace

TEST_P(TVResolutionSVD, ReadsItsCodeAndWritesItBack) {
    const SVDCase& c = GetParam();
    const TVResolutionClass item = ReadByte(c.Byte);
    EXPECT_EQ(item.GetCode(), c.Code);
    EXPECT_EQ(item.GetNative(), c.Native);
    EXPECT_EQ(item.GetMode(), c.Mode);
    EXPECT_EQ(item.GetFormat(), c.Format);
    EXPECT_EQ(item.IsOther(), c.Mode == TVOtherMode);
    EXPECT_EQ(TextOf(item), c.Text);
    EXPECT_EQ(item.IsPrimary(), c.Primary);
    EXPECT_EQ(Written(item), c.Byte);
}

INSTANTIATE_TEST_SUITE_P(Cases, TVResolutionSVD, testing::ValuesIn(SVDCases),
                         [](const testing::TestParamInfo<SVDCase>& info) {
                             return std::string(info.param.Name);
                         });

// Includes reserved and unknown codes, so an entry that is merely read and saved never alters the
// data.
TEST(TVResolutionClass, EveryByteWritesBackUnchanged) {
    for (int b = 0; b < 256; b++) EXPECT_EQ(Written(ReadByte(static_cast<uint8_t>(b))), b) << "byte " << b;
}

TEST(TVResolutionClass, EveryGridCodeReadsToItsCell) {
    for (int32_t row = 0; row < TVModeCount; row++) {
        // The loop stops at the first zero, as a row is filled from the left.
        for (int32_t column = 0; column < TVFormatCount && TVModeTable[row][column] != 0; column++) {
            const TVResolutionClass item = ReadByte(TVModeTable[row][column]);
            EXPECT_EQ(item.GetMode(), row) << "code " << int(TVModeTable[row][column]);
            EXPECT_EQ(item.GetFormat(), column) << "code " << int(TVModeTable[row][column]);
        }
    }
}

TEST(TVResolutionClass, NewItemIs640x480At60Hz) {
    const TVResolutionClass item;
    EXPECT_EQ(item.GetMode(), 0);
    EXPECT_EQ(item.GetFormat(), 0);
    EXPECT_EQ(item.GetCode(), 1);
    EXPECT_FALSE(item.GetNative());
    EXPECT_EQ(TextOf(item), "640x480 (4:3) @ 60 Hz");
}

TEST(TVResolutionClass, ANewModeHasNoCodeUntilAFormatIsChosen) {
    TVResolutionClass item;
    item.SetMode(6);
    EXPECT_EQ(item.GetCode(), Blank);
    EXPECT_EQ(item.GetFormat(), -1);
    EXPECT_FALSE(item.IsValid());
    // With no code yet nothing rules the flag out, so it stays available.
    EXPECT_TRUE(item.IsNativeAllowed());
    uint8_t b = 0;
    EXPECT_FALSE(item.Write(&b, 1));
    EXPECT_EQ(TextOf(item), "(fails)");

    item.SetFormat(1);
    EXPECT_EQ(item.GetCode(), 5);
    item.SetMode(6);  // the same mode keeps the format
    EXPECT_EQ(item.GetFormat(), 1);
    EXPECT_EQ(Written(item), 5);

    // Mode 6 has five formats, columns 0 to 4.
    item.SetFormat(5);  // an empty cell
    EXPECT_EQ(item.GetCode(), Blank);
    EXPECT_EQ(item.GetFormat(), -1);
}

TEST(TVResolutionClass, OtherResolutionKeepsTheTypedCode) {
    TVResolutionClass item;
    item.SetMode(TVOtherMode);
    EXPECT_TRUE(item.IsOther());
    EXPECT_EQ(item.GetCode(), Blank);
    // 130 is written as 0x82, the same byte as native code 2, so reading it back gives a different
    // item: a typed code need not survive a save and reload.
    item.SetCode(130);
    EXPECT_EQ(Written(item), 0x82);
    const TVResolutionClass reread = ReadByte(0x82);
    EXPECT_EQ(reread.GetCode(), 2);
    EXPECT_TRUE(reread.GetNative());

    // Leaving the mode hides the typed code without losing it, and coming back restores it.
    item.SetMode(0);
    EXPECT_EQ(item.GetCode(), Blank);
    item.SetMode(TVOtherMode);
    EXPECT_EQ(item.GetCode(), 130);

    // 300 does not fit in a byte.
    item.SetCode(300);
    EXPECT_FALSE(item.IsValid());
    EXPECT_TRUE(item.IsNativeAllowed());
    EXPECT_FALSE(item.IsPrimary());
}

TEST(TVResolutionClass, NativeIsClearedWhenTheCodeCannotCarryIt) {
    TVResolutionClass item = ReadByte(0x90);
    item.SetFormat(6);  // code 64 keeps it
    EXPECT_TRUE(item.GetNative());
    EXPECT_EQ(Written(item), 0xC0);

    item.SetMode(8);
    // The flag waits for the new format, as that decides whether it can be kept.
    EXPECT_TRUE(item.GetNative());  // no code yet
    item.SetFormat(5);              // code 97
    // Code 97 has no flagged form: 0x80 + 97 = 225 would be read as another code, so the flag is
    // dropped, and setting it again has no effect.
    EXPECT_FALSE(item.IsNativeAllowed());
    EXPECT_FALSE(item.GetNative());
    item.SetNative(true);
    EXPECT_FALSE(item.GetNative());
    EXPECT_EQ(Written(item), 97);
}

TEST(TVResolutionClass, TextsFailOutsideTheTableAndAreCutToTheBuffer) {
    TVResolutionClass item = ReadByte(0x90);
    char text[8];
    EXPECT_TRUE(item.GetText(text, sizeof text));
    // Seven characters and the terminating zero fill the buffer; a cut text still counts as
    // success.
    EXPECT_STREQ(text, "1920x10");
    // Mode 5 has a full row of 16 formats, so 15 is its last column and 16 is outside the table.
    EXPECT_TRUE(item.GetFormatText(15, text, sizeof text));
    EXPECT_STREQ(text, "120 Hz ");
    EXPECT_FALSE(item.GetFormatText(16, text, sizeof text));
    EXPECT_FALSE(item.GetFormatText(-1, text, sizeof text));
    EXPECT_FALSE(item.GetText(nullptr, 8));

    item.SetMode(0);
    EXPECT_FALSE(item.GetFormatText(1, text, sizeof text));
    item.SetMode(TVModeCount);
    EXPECT_EQ(item.GetMode(), -1);
    EXPECT_FALSE(item.GetFormatText(0, text, sizeof text));
}

TEST(TVResolutionClass, NullOrEmptyBuffersFail) {
    TVResolutionClass item;
    uint8_t b = 0x10;
    EXPECT_FALSE(item.Read(nullptr, 1));
    EXPECT_FALSE(item.Read(&b, 0));
    EXPECT_FALSE(item.Write(nullptr, 1));
    EXPECT_FALSE(item.Write(&b, 0));
    EXPECT_EQ(b, 0x10);
}
