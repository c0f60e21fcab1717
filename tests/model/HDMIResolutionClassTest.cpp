/*
 * Checks the one-byte HDMI video codes, first as single items and then as a list. An item
 * translates its code into a mode row and a format column, and the same pair set by hand leads
 * back to a code. The list reads a run of codes, limits how many it keeps and writes them out
 * again.
 */
#include "model/HDMIResolutionClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/HDMIResolutionListClass.h"

namespace {

// Mode is a row of the mode table and Format a column of the refresh rates. Codes outside 1 to 4
// fall into row 2, where Format is -1 because no column applies.
struct HDMIVICCase {
    uint8_t Code;
    int32_t Mode;
    int32_t Format;
    const char* Text;
    bool Primary;
};

// Columns follow rising refresh rates while codes 1 to 3 fall from 30 to 24 Hz, so code 1 is
// column 2 and code 3 is column 0.
const HDMIVICCase HDMIVICCases[] = {
    {1, 0, 2, "3840x2160 (16:9) @ 30 Hz", true},
    {2, 0, 1, "3840x2160 (16:9) @ 25 Hz", true},
    {3, 0, 0, "3840x2160 (16:9) @ 24 Hz", true},
    {4, 1, 0, "4096x2160 (17:9) @ 24 Hz", true},
    {0, 2, -1, "Other (0)", false},
    {5, 2, -1, "Other (5)", false},
    {255, 2, -1, "Other (255)", false},
};

std::string TextOf(const HDMIResolutionClass& item) {
    char text[256];
    return item.GetText(text, sizeof text) ? text : "(fails)";
}

}  // namespace

TEST(HDMIResolutionClass, ReadsEachCodeToItsModeAndWritesItBack) {
    for (const HDMIVICCase& c : HDMIVICCases) {
        SCOPED_TRACE("HDMI VIC " + std::to_string(c.Code));
        HDMIResolutionClass item;
        ASSERT_TRUE(item.Read(&c.Code, 1));
        EXPECT_EQ(item.GetMode(), c.Mode);
        EXPECT_EQ(item.GetFormat(), c.Format);
        EXPECT_EQ(item.IsOther(), c.Mode == 2);
        EXPECT_EQ(TextOf(item), c.Text);
        EXPECT_EQ(item.IsPrimary(), c.Primary);
        // The preset 0xEE is not a code in the table, so a Write that succeeds without storing
        // anything is noticed.
        uint8_t b = 0xEE;
        ASSERT_TRUE(item.Write(&b, 1));
        EXPECT_EQ(b, c.Code);
    }
}

TEST(HDMIResolutionClass, NewItemIs3840x2160At24HzAndTheTablesAreItsOwn) {
    HDMIResolutionClass item;
    EXPECT_EQ(item.GetCode(), 3);
    EXPECT_EQ(item.GetMode(), 0);
    EXPECT_EQ(item.GetFormat(), 0);

    std::vector<std::string> modes;
    char text[256];
    // The text getter returns false past the last row, which ends the loop and gives the table's
    // size.
    for (int32_t row = 0; item.GetModeText(row, text, sizeof text); row++) modes.push_back(text);
    EXPECT_EQ(modes, (std::vector<std::string>{"3840x2160", "4096x2160", "Other resolution"}));

    std::vector<std::string> formats;
    for (int32_t column = 0; item.GetFormatText(column, text, sizeof text); column++) formats.push_back(text);
    EXPECT_EQ(formats, (std::vector<std::string>{"24 Hz (16:9)", "25 Hz (16:9)", "30 Hz (16:9)"}));

    item.SetMode(1);
    item.SetFormat(0);
    EXPECT_EQ(item.GetCode(), 4);
    // An Other item can hold a code above 255, but 300 does not fit the single byte, so Write
    // refuses it.
    item.SetMode(2);
    item.SetCode(300);
    uint8_t b = 0;
    EXPECT_FALSE(item.Write(&b, 1));
}

TEST(HDMIResolutionListClass, ReadsAtMostSevenCodesAndWritesThemBack) {
    const uint8_t codes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    HDMIResolutionListClass list;
    // Eight codes are accepted but the eighth is dropped. After a read of three, the maximum count
    // falls to three as well.
    ASSERT_TRUE(list.Read(codes, 8));
    EXPECT_EQ(list.GetCount(), 7);
    EXPECT_EQ(list.GetMaxCount(), 7);

    ASSERT_TRUE(list.Read(codes, 3));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetMaxCount(), 3);
    EXPECT_FALSE(list.CanReset());
    EXPECT_FALSE(list.Read(nullptr, 0));

    std::vector<uint8_t> out(4, 0xEE);
    EXPECT_FALSE(list.Write(out.data(), 2));
    // A room larger than the list is fine, and the fourth byte must keep its 0xEE.
    ASSERT_TRUE(list.Write(out.data(), 4));
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 0xEE}));
}
