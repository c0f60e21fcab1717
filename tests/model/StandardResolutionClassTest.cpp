/*
 * Checks the two-byte standard timing code against the resolution record that decodes, edits and
 * encodes it. The first byte is width / 8 - 31; the second holds the aspect in its top two bits
 * and the rate minus 60 in the low six, and the height follows from width and aspect. A record is
 * either one of 20 common modes, by table index, or an "other" resolution with index 20 and its
 * own typed values. Small helpers turn records into text, so that a refused call shows up as a
 * readable mismatch.
 */
#include "model/StandardResolutionClass.h"

#include <gtest/gtest.h>

#include <string>

#include "model/Blank.h"

namespace {

std::string TextOf(const StandardResolutionClass& r) {
    // The buffer is seeded so that a call which reports success without writing shows up as
    // "unchanged".
    char out[256] = "unchanged";
    return r.GetText(out, sizeof out) ? out : "(invalid)";
}

std::string ModeText(int32_t index) {
    char out[256] = "unchanged";
    return StandardResolutionClass::GetModeText(index, out, sizeof out) ? out : "(none)";
}

// A resolution typed in as "Other resolution".
StandardResolutionClass Other(int32_t width, int32_t height, int32_t rate) {
    // The mode comes first, so that the width and height go into a record that is already in its
    // "other" mode.
    StandardResolutionClass r;
    r.SetModeIndex(StandardResolutionClass::OtherModeIndex);
    r.SetWidth(width);
    r.SetHeight(height);
    r.SetRate(rate);
    return r;
}

struct DecodeCase {
    uint8_t Code[2];
    const char* Text;
    int32_t ModeIndex;
};

// 0xD1 is 209, and (209 + 31) * 8 = 1920; 0xC0 is aspect 3 with rate offset 0, so the height is
// 1920 * 9 / 16 = 1080 at 60 Hz. Sizes missing from the mode table, such as 1400x1050, get index
// 20.
const DecodeCase kDecodeCases[] = {
    {{0xD1, 0xC0}, "1920x1080 (16:9) @ 60 Hz", 16},  {{0x81, 0x80}, "1280x1024 (5:4) @ 60 Hz", 8},
    {{0x81, 0x00}, "1280x800 (16:10) @ 60 Hz", 6},   {{0xA9, 0x40}, "1600x1200 (4:3) @ 60 Hz", 11},
    {{0x31, 0x59}, "640x480 (4:3) @ 85 Hz", 0},      {{0x90, 0x40}, "1400x1050 (4:3) @ 60 Hz", 20},
    {{0xFF, 0xFF}, "2288x1287 (16:9) @ 123 Hz", 20}, {{0x01, 0x00}, "256x160 (16:10) @ 60 Hz", 20},
};

}  // namespace

TEST(StandardResolutionClass, DecodesCodesAndEncodesThemBack) {
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.Text);
        StandardResolutionClass r;
        ASSERT_TRUE(r.Read(c.Code, 2));
        EXPECT_EQ(TextOf(r), c.Text);
        EXPECT_EQ(r.GetModeIndex(), c.ModeIndex);
        EXPECT_EQ(r.IsCommonMode(), c.ModeIndex < 20);
        EXPECT_EQ(r.IsOtherMode(), c.ModeIndex == 20);
        // The third byte is a guard: Write must leave it alone when given a room of 2.
        uint8_t out[3] = {0, 0, 0x55};
        ASSERT_TRUE(r.Write(out, 2));
        EXPECT_EQ(out[0], c.Code[0]);
        EXPECT_EQ(out[1], c.Code[1]);
        EXPECT_EQ(out[2], 0x55);
    }
}

TEST(StandardResolutionClass, ReadRemembersOnlyOtherResolutions) {
    StandardResolutionClass other;
    const uint8_t code1400[] = {0x90, 0x40};
    ASSERT_TRUE(other.Read(code1400, 2));
    // Leaving the "other" mode and coming back must restore the size that was read.
    other.SetModeIndex(3);
    EXPECT_EQ(TextOf(other), "1024x768 (4:3) @ 60 Hz");
    other.SetModeIndex(20);
    EXPECT_EQ(TextOf(other), "1400x1050 (4:3) @ 60 Hz");

    StandardResolutionClass common;
    const uint8_t code1920[] = {0xD1, 0xC0};
    ASSERT_TRUE(common.Read(code1920, 2));
    // 1920x1080 is a common mode, so reading it leaves no "other" size behind and the fields come
    // up Blank.
    common.SetModeIndex(20);
    EXPECT_EQ(common.GetWidth(), Blank);
    EXPECT_EQ(common.GetHeight(), Blank);
    EXPECT_EQ(common.GetAspect(), Blank);
}

TEST(StandardResolutionClass, ReadAndWriteRefuseShortOrNullBuffers) {
    StandardResolutionClass r;
    const uint8_t code[] = {0xD1, 0xC0};
    uint8_t out[2];
    EXPECT_FALSE(r.Read(nullptr, 2));
    EXPECT_FALSE(r.Read(code, 1));
    EXPECT_FALSE(r.Write(nullptr, 2));
    EXPECT_FALSE(r.Write(out, 1));
}

TEST(StandardResolutionClass, EncodesEditedResolutions) {
    struct Case {
        const char* Name;
        StandardResolutionClass Resolution;
        uint8_t Code[2];
    };
    StandardResolutionClass faster;
    const uint8_t code1600[] = {0xA9, 0x40};
    faster.Read(code1600, 2);
    faster.SetRate(85);
    StandardResolutionClass fhd;
    fhd.SetModeIndex(16);
    fhd.SetRate(120);
    // The rate is added to the aspect bits: 85 Hz is 25, so 4:3 gives 0x40 + 0x19 = 0x59. For 1368
    // wide, 1368 * 9 / 16 is 769.5, which integer division cuts to 769; that is the height a 16:9
    // code has to match. A new record encodes as 640x480 at 60 Hz.
    const Case cases[] = {
        {"1600x1200 at 85 Hz", faster, {0xA9, 0x59}},
        {"1920x1080 at 120 Hz", fhd, {0xD1, 0xFC}},
        {"widest", Other(2288, 1716, 60), {0xFF, 0x40}},
        {"narrowest", Other(256, 192, 60), {0x01, 0x40}},
        {"16:9 by integer arithmetic", Other(1368, 769, 75), {0x8C, 0xCF}},
        {"new record", StandardResolutionClass(), {0x31, 0x40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        uint8_t out[2] = {0, 0};
        ASSERT_TRUE(c.Resolution.Write(out, 2));
        EXPECT_EQ(out[0], c.Code[0]);
        EXPECT_EQ(out[1], c.Code[1]);
    }
}

TEST(StandardResolutionClass, RefusesResolutionsOutsideTheLimits) {
    StandardResolutionClass beyondTable;
    beyondTable.SetModeIndex(21);
    StandardResolutionClass zeroCode;
    const uint8_t zero[] = {0x00, 0x00};
    zeroCode.Read(zero, 2);
    StandardResolutionClass emptyEntry;
    const uint8_t empty[] = {0x01, 0x01};
    emptyEntry.Read(empty, 2);
    struct Case {
        const char* Name;
        StandardResolutionClass Resolution;
    };
    // The limits come from the code's fields. A width of 2296 would need 256 in the first byte,
    // and 124 Hz would need 64 in six bits. A width of 248 would need 0, which is also why code 00
    // 00 is refused. For 1368 wide the four aspects give 855, 1026, 1094 and 769, but not 768.
    const Case cases[] = {
        {"width not a multiple of 8", Other(1366, 768, 60)},
        {"no aspect gives the height", Other(1368, 768, 60)},
        {"width above 2288", Other(2296, 1722, 60)},
        {"width below 256", Other(248, 186, 60)},
        {"rate below 60", Other(1024, 768, 59)},
        {"rate above 123", Other(1024, 768, 124)},
        {"256x160 at 61 Hz", Other(256, 160, 61)},
        {"mode index outside the table", beyondTable},
        {"code 00 00", zeroCode},
        {"code 01 01", emptyEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(c.Resolution.IsValid());
        uint8_t out[2] = {0xAA, 0xBB};
        EXPECT_FALSE(c.Resolution.Write(out, 2));
        EXPECT_EQ(TextOf(c.Resolution), "(invalid)");
    }
    EXPECT_EQ(beyondTable.GetModeIndex(), -1);
    EXPECT_EQ(beyondTable.GetWidth(), Blank);
    // 256x160 at 61 Hz encodes as 01 01, the EDID mark for an unused entry, so just that rate is
    // refused while its neighbours 60 and 62 are valid.
    EXPECT_TRUE(Other(256, 160, 60).IsValid());
    EXPECT_TRUE(Other(256, 160, 62).IsValid());
}

TEST(StandardResolutionClass, FindsTheAspectFromWidthAndHeight) {
    StandardResolutionClass r;
    r.SetModeIndex(20);
    EXPECT_EQ(r.GetWidth(), Blank);  // a new record has no other values yet
    // The aspect needs both dimensions, so it stays Blank until the height is set too. It is found
    // even for 2560, which is too wide to encode. Its numbers are those of the code's top two
    // bits: 3 is 16:9 and 2 is 5:4.
    r.SetWidth(2560);
    EXPECT_EQ(r.GetAspect(), Blank);
    r.SetHeight(1440);
    EXPECT_EQ(r.GetAspect(), 3);
    r.SetHeight(1000);
    EXPECT_EQ(r.GetAspect(), Blank);
    r.SetWidth(1280);
    r.SetHeight(1024);
    EXPECT_EQ(r.GetAspect(), 2);
    // A trip through a common mode must not overwrite the typed size.
    r.SetModeIndex(0);
    r.SetModeIndex(20);
    EXPECT_EQ(r.GetWidth(), 1280);
    EXPECT_EQ(r.GetHeight(), 1024);
    EXPECT_EQ(r.GetAspect(), 2);
}

TEST(StandardResolutionClass, ModeListRows) {
    const char* const rows[] = {
        "640x480 (4:3)",    "720x576 (5:4)",    "800x600 (4:3)",     "1024x768 (4:3)",  "1152x864 (4:3)",
        "1280x720 (16:9)",  "1280x800 (16:10)", "1280x960 (4:3)",    "1280x1024 (5:4)", "1440x900 (16:10)",
        "1600x900 (16:9)",  "1600x1200 (4:3)",  "1680x1050 (16:10)", "1792x1344 (4:3)", "1800x1440 (5:4)",
        "1856x1392 (4:3)",  "1920x1080 (16:9)", "1920x1200 (16:10)", "1920x1440 (4:3)", "2048x1536 (4:3)",
        "Other resolution",
    };
    // Row numbers are the mode indexes, with the entry for other resolutions last at 20.
    for (int32_t i = 0; i <= 20; i++) EXPECT_EQ(ModeText(i), rows[i]) << "row " << i;
    EXPECT_EQ(ModeText(-1), "(none)");
    EXPECT_EQ(ModeText(21), "(none)");

    // Text that doesn't fit is cut to 7 characters plus the terminator, and the call still
    // succeeds.
    char small[8];
    ASSERT_TRUE(StandardResolutionClass::GetModeText(16, small, sizeof small));
    EXPECT_STREQ(small, "1920x10");
}

// Guards the mode table: a row has to be encodable, and two rows with the same width and aspect
// would share a code at the same rate, so one of them would decode to the other's index.
TEST(StandardResolutionClass, CommonModesDecodeToTheirOwnIndex) {
    for (int32_t i = 0; i < 20; i++) {
        StandardResolutionClass r;
        r.SetModeIndex(i);
        uint8_t code[2];
        ASSERT_TRUE(r.Write(code, 2)) << "row " << i;
        StandardResolutionClass back;
        ASSERT_TRUE(back.Read(code, 2));
        EXPECT_EQ(back.GetModeIndex(), i);
        EXPECT_EQ(back.GetHeight(), r.GetHeight());
    }
}
