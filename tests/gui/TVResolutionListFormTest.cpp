/*
 * Tests the TV resolution list dialog and the dialog that edits one of its resolutions, from the
 * data block they start with to the block they produce. A host program opens the list on blocks
 * given in hex; steps then work the list, and ClickToOpen leads from it to the dialog for a single
 * resolution. After Accept the resulting blocks are compared in hex, so the order of rows, the
 * native mark and the switch to 4:2:0 show in the bytes. Further tests cover the limits, with an
 * empty list, no room and a full list.
 */
#include <gtest/gtest.h>

#include <string>

#include "BlockHostClass.h"
#include "ui/DataBlockDialogIds.h"

namespace {

using namespace TVResolutionListIds;
using namespace VICResolutionIds;
using enum DriverAction;

// Both are rows of the mode list, counted from 0; 13 is the last of its 14 rows.
constexpr int32_t Mode1920x1080i = 6;
constexpr int32_t OtherMode = 13;

TEST(TVResolutionListForm, ResolutionsAreEditedMovedAddedAndSwitchedTo420) {
    BlockHostClass host;
    // 1920x1080 @ 60 Hz native, 1280x720 @ 60 Hz, 720x480 (16:9) @ 60 Hz.
    HWND list = host.Open("tv", "edit", "00", {"43900403"});
    ASSERT_NE(list, nullptr);
    // The block has 3 codes and a block takes up to 31, hence 28 slots left. Edit needs a selected
    // row and stays disabled until one is chosen.
    const DriverStep start[] = {
        {ExpectText, TVGroupBox, " TV resolutions (28 slots left) "},
        {ExpectRowCount, TVListBox, "", 3},
        {ExpectRowText, TVListBox, "1920x1080 (16:9) @ 60 Hz", 0},
        {ExpectRowText, TVListBox, "1280x720 (16:9) @ 60 Hz", 1},
        {ExpectEnabled, TVEditButton, "", 0},
        {ExpectChecked, YCbCr420, "", 0},
        {ExpectEnabled, YCbCr420, "", 1},
        {SelectRow, TVListBox, "", 1},
        {ExpectEnabled, TVEditButton, "", 1},
    };
    EXPECT_EQ(host.Driver.RunSteps(list, start), "");

    HWND dialog = host.Driver.ClickToOpen(list, TVEditButton);
    ASSERT_NE(dialog, nullptr);
    // The edit changes row 1 from 1280x720 to 1920x1080i. OK has to wait for a format, because the
    // mode alone does not settle the resolution.
    const DriverStep edit[] = {
        {ExpectItem, ModeComboBox, "", 3},
        {ExpectItemCount, ModeComboBox, "", 14},
        {ExpectItemText, ModeComboBox, "Other resolution", OtherMode},
        {ExpectVisible, FormatComboBox, "", 1},
        {ExpectVisible, Code, "", 0},
        {SelectItem, ModeComboBox, "", Mode1920x1080i},
        // A new mode has no format until one is chosen.
        {ExpectItem, FormatComboBox, "", -1},
        {ExpectEnabled, IDOK, "", 0},
        {ExpectItemCount, FormatComboBox, "", 5},
        {ExpectItemText, FormatComboBox, "50 Hz (16:9)", 0},
        {ExpectItemText, FormatComboBox, "60 Hz (16:9)", 1},
        {ExpectItemText, FormatComboBox, "100 Hz (16:9)", 2},
        {ExpectItemText, FormatComboBox, "120 Hz (16:9)", 3},
        {ExpectItemText, FormatComboBox, "50 Hz (1250)", 4},
        {SelectItem, FormatComboBox, "", 1},
        {ExpectEnabled, IDOK, "", 1},
        {ExpectEnabled, Native, "", 1},
        {Click, IDOK},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, edit), "");
    // The last step clicked OK, so the dialog must be gone before the list is read.
    EXPECT_TRUE(host.Driver.WaitForClose(dialog));

    // Moving row 1 up puts 1920x1080i in front of 1920x1080. Deleting row 2 then removes 720x480,
    // leaving two rows and no selection.
    const DriverStep moved[] = {
        {ExpectRowText, TVListBox, "1920x1080i (16:9) @ 60 Hz", 1},
        {ExpectSelection, TVListBox, "", 1},
        {Click, TVUpButton},
        {ExpectRowText, TVListBox, "1920x1080i (16:9) @ 60 Hz", 0},
        {ExpectSelection, TVListBox, "", 0},
        {ExpectEnabled, TVUpButton, "", 0},
        // The disabled glyph is grey, the focused one black.
        {ExpectColour, TVUpButton, "", Grey},
        {Focus, TVDownButton},
        {ExpectColour, TVDownButton, "", Normal},
        {SelectRow, TVListBox, "", 2},
        {Click, TVDeleteButton},
        {ExpectRowCount, TVListBox, "", 2},
        {ExpectSelection, TVListBox, "", -1},
    };
    EXPECT_EQ(host.Driver.RunSteps(list, moved), "");

    dialog = host.Driver.ClickToOpen(list, TVAddButton);
    ASSERT_NE(dialog, nullptr);
    // The code is a single byte, so 300 is refused. 97 cannot be native, whereas 16 can; "16x" is
    // read as 16, so the trailing letter does no harm.
    const DriverStep add[] = {
        // A new resolution is 640x480 @ 60 Hz.
        {ExpectItem, ModeComboBox, "", 0},
        {ExpectItem, FormatComboBox, "", 0},
        {SelectItem, ModeComboBox, "", OtherMode},
        {ExpectVisible, FormatComboBox, "", 0},
        {ExpectVisible, Code, "", 1},
        {ExpectVisible, CodeRangeLabel, "", 1},
        {ExpectText, CodeRangeLabel, "(0-255)"},
        {Type, Code, "300"},
        {ExpectColour, Code, "", Red},
        {ExpectEnabled, IDOK, "", 0},
        {Type, Code, "97"},
        {ExpectColour, Code, "", Normal},
        {ExpectEnabled, IDOK, "", 1},
        {ExpectEnabled, Native, "", 0},
        {ExpectChecked, Native, "", 0},
        {Type, Code, "16x"},
        {ExpectEnabled, Native, "", 1},
        {Click, Native},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, add), "");
    EXPECT_TRUE(host.Driver.Screenshot(dialog, "tv-resolution"));
    // OK is clicked apart from the steps, so that the picture above still finds the dialog open.
    ASSERT_TRUE(host.Driver.Click(dialog, IDOK));
    EXPECT_TRUE(host.Driver.WaitForClose(dialog));

    const DriverStep added[] = {
        {ExpectRowCount, TVListBox, "", 3},
        {ExpectRowText, TVListBox, "1920x1080 (16:9) @ 60 Hz", 2},
        {ExpectSelection, TVListBox, "", 2},
        {Click, YCbCr420},
        // The extended tag byte of the 4:2:0 block takes a slot.
        {ExpectText, TVGroupBox, " TV resolutions (27 slots left) "},
    };
    EXPECT_EQ(host.Driver.RunSteps(list, added), "");
    EXPECT_TRUE(host.Driver.Screenshot(list, "tv-resolution-list"));
    ASSERT_EQ(host.Accept(list), 0);
    // E4 is the header with a length of 4: the extended tag 0E and three codes. 05 is the edited
    // 1920x1080i, the first 90 the original native 1920x1080 (16 + 128), and the second 90 the
    // added native code 16.
    EXPECT_EQ(host.GetDataBlocks(), "E40E059090");
}

struct EmptyListCase {
    const char* Name;
    // Holds pointers only, so the strings behind them must outlive the case.
    std::initializer_list<const char*> Blocks;
    bool ListEnabled;
    bool AddEnabled;
};

TEST(TVResolutionListForm, AnEmptyListShowsItsPlaceholderAndAListWithoutRoomIsDisabled) {
    // One free byte in a block of no resolutions.
    const std::string filler[] = {BlockHostClass::Filler(32), BlockHostClass::Filler(26)};
    // The fillers add up to 3 x 32 + 26 = 122 bytes. The cases point into these strings, so filler
    // has to be declared before them and stay unchanged.
    const EmptyListCase cases[] = {
        {"room", {}, true, true},
        {"no room",
         {filler[0].c_str(), filler[0].c_str(), filler[0].c_str(), filler[1].c_str()},
         false,
         false},
    };
    for (const EmptyListCase& c : cases) {
        SCOPED_TRACE(c.Name);
        BlockHostClass host;
        HWND list = host.Open("tv", "add", "00", c.Blocks);
        ASSERT_NE(list, nullptr);
        // The placeholder is a row but not a resolution: pressing it must not enable Edit, whether
        // or not the list has room.
        const DriverStep steps[] = {
            {ExpectRowCount, TVListBox, "", 1},
            {ExpectRowText, TVListBox, "No TV resolutions", 0},
            {ExpectEnabled, TVListBox, "", c.ListEnabled},
            {ExpectEnabled, TVAddButton, "", c.AddEnabled},
            {ExpectEnabled, TVEditButton, "", 0},
            {ExpectEnabled, TVDeleteButton, "", 0},
            {ExpectEnabled, TVDeleteAllButton, "", 0},
            {PressRow, TVListBox, "", 0},
            {ExpectEnabled, TVEditButton, "", 0},
            {Click, IDCANCEL},
        };
        EXPECT_EQ(host.Driver.RunSteps(list, steps), "");
        // The steps end with Cancel, which the host reports as exit code 1, where an accepted
        // dialog gives 0.
        EXPECT_EQ(host.Driver.WaitForExit(20000), 1);
    }
}

TEST(TVResolutionListForm, AFullListCanNeitherGrowNorSwitchTo420) {
    // 5F is the header of a block with 31 codes, the most its five length bits can hold; the loop
    // appends the codes 01 to 1F.
    std::string full = "5F";
    for (int code = 1; code <= 31; code++) {
        // Two hex digits and the terminating null.
        char hex[3];
        snprintf(hex, sizeof(hex), "%02X", code);
        full += hex;
    }
    BlockHostClass host;
    HWND list = host.Open("tv", "edit", "00", {full.c_str()});
    ASSERT_NE(list, nullptr);
    // 4:2:0 takes one more byte for the extended tag, so it is refused at 31 codes and offered
    // again once the list is empty. Reset brings the 31 rows back.
    const DriverStep steps[] = {
        {ExpectText, TVGroupBox, " TV resolutions (0 slots left) "},
        {ExpectRowCount, TVListBox, "", 31},
        {ExpectEnabled, TVAddButton, "", 0},
        {ExpectEnabled, YCbCr420, "", 0},
        {ExpectEnabled, TVDeleteAllButton, "", 1},
        {Click, TVDeleteAllButton},
        {ExpectRowText, TVListBox, "No TV resolutions", 0},
        {ExpectEnabled, YCbCr420, "", 1},
        {ExpectEnabled, TVResetButton, "", 1},
        {Click, TVResetButton},
        {ExpectRowCount, TVListBox, "", 31},
    };
    EXPECT_EQ(host.Driver.RunSteps(list, steps), "");
    ASSERT_EQ(host.Accept(list), 0);
    // Deleting and resetting must leave no trace: the accepted block equals the one the dialog was
    // opened on.
    EXPECT_EQ(host.GetDataBlocks(), full);
}

}  // namespace
