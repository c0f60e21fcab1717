/*
 * Checks how the standard resolution dialog turns a mode, or a typed width and height, and a rate
 * into a two-byte entry, and how it reads such an entry back. A test first calls Open with the
 * entry in hex, or with an empty string for the default 640x480 at 60 Hz, then sends steps and
 * closes the dialog. Close reports the result code, the resolution as text and its bytes, so the
 * encoding is checked together with the controls. Some tests also compare window positions and the
 * tab order, since the choice of mode shows and hides fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogProgramClass.h"
#include "ui/StandardResolutionControlIds.h"

namespace {

using namespace StandardResolutionControlIds;
using Step = DriverStep;
using enum DriverAction;

// Rows count from 0: the common modes fill rows 0 to 19, and the row for other resolutions follows
// them as the last one.
constexpr int32_t FullHDRow = 16;
constexpr int32_t OtherRow = 20;

class StandardResolutionDialog : public testing::Test {
protected:
    // Has to run before Run and Place, which work on the dialog it opens.
    void Open(const char* hex) { ASSERT_TRUE(Program.Open("standard", hex)); }
    std::string Run(std::initializer_list<Step> steps) {
        return Program.GetDriver().RunSteps(Program.GetDialog(), steps);
    }
    // Gives screen coordinates, which serve only to compare controls of the same dialog with each
    // other.
    RECT Place(int32_t id) {
        RECT place = {};
        GetWindowRect(GetDlgItem(Program.GetDialog(), id), &place);
        return place;
    }
    DialogProgramClass Program;
};

}  // namespace

TEST_F(StandardResolutionDialog, CommonRowTakesRatesFrom60To123Only) {
    Open("");
    WindowDriverClass& driver = Program.GetDriver();
    EXPECT_EQ(driver.GetItemText(Program.GetDialog(), ModeComboBox, FullHDRow), "1920x1080 (16:9)");
    EXPECT_EQ(driver.GetItemText(Program.GetDialog(), ModeComboBox, OtherRow), "Other resolution");
    // An empty text one row further on shows that the list ends with the other resolution.
    EXPECT_EQ(driver.GetItemText(Program.GetDialog(), ModeComboBox, OtherRow + 1), "");
    EXPECT_EQ(Run({
                  {ExpectItem, ModeComboBox, "", 0},
                  {ExpectVisible, RateLabel, "", 1},
                  {ExpectVisible, Width, "", 0},
                  {ExpectVisible, Height, "", 0},
                  {SelectItem, ModeComboBox, "", FullHDRow},
                  {Type, Rate, "124"},
                  {ExpectColour, Rate, "", Red},
                  {ExpectEnabled, IDOK, "", 0},
                  {Type, Rate, "59"},
                  {ExpectEnabled, IDOK, "", 0},
                  {Type, Rate, "123"},
                  {ExpectColour, Rate, "", Normal},
                  {ExpectEnabled, IDOK, "", 1},
              }),
              "");
    // D1 is 209, and (209 + 31) x 8 = 1920. FF holds the ratio in its top two bits and 63 in the
    // lower six, and 63 + 60 = 123, the highest rate that fits.
    EXPECT_EQ(Program.Close(IDOK), "Result=1\nText=1920x1080 (16:9) @ 123 Hz\nBytes=D1FF\n");
}

TEST_F(StandardResolutionDialog, OtherResolutionNeedsAWidthAndAMatchingHeight) {
    Open("");
    // The width must be a multiple of 8 and the height must match a ratio: 2048 x 9 / 16 = 1152 is
    // accepted, 1000 is not. 1366 / 8 leaves a remainder. 1368 x 9 / 16 = 769.5 is rounded down,
    // so 769 is accepted.
    EXPECT_EQ(Run({
                  {SelectItem, ModeComboBox, "", OtherRow},
                  {ExpectVisible, Width, "", 1},
                  {ExpectVisible, Height, "", 1},
                  {ExpectVisible, RateLabel, "", 0},
                  {ExpectText, Width, ""},
                  {ExpectText, Height, ""},
                  {ExpectEnabled, IDOK, "", 0},
                  {Type, Width, "2048"},
                  {Type, Height, "1000"},
                  {ExpectColour, Height, "", Red},
                  {ExpectEnabled, IDOK, "", 0},
                  {Type, Height, "1152"},
                  {ExpectColour, Height, "", Normal},
                  {ExpectEnabled, IDOK, "", 1},
                  {Type, Width, "1366"},
                  {ExpectColour, Width, "", Red},
                  {ExpectEnabled, IDOK, "", 0},
                  // Widths above 2288 do not encode.
                  {Type, Width, "2560"},
                  {Type, Height, "1440"},
                  {ExpectColour, Width, "", Red},
                  {ExpectColour, Height, "", Red},
                  {Type, Width, "1368"},
                  {Type, Height, "769"},
                  {ExpectColour, Width, "", Normal},
                  {ExpectColour, Height, "", Normal},
                  {ExpectEnabled, IDOK, "", 1},
              }),
              "");
    // The row is laid out again: the rate follows the height instead of overlapping it.
    EXPECT_GE(Place(Rate).left, Place(Height).right);
    ASSERT_TRUE(Program.GetDriver().Screenshot(Program.GetDialog(), "standard-dialog-other"));
    // 8C is 140, and (140 + 31) x 8 = 1368; the lower six bits of C0 are 0, which stands for 60
    // Hz.
    EXPECT_EQ(Program.Close(IDOK), "Result=1\nText=1368x769 (16:9) @ 60 Hz\nBytes=8CC0\n");
}

TEST_F(StandardResolutionDialog, EntryOutsideTheTableOpensAsOtherResolution) {
    // 1400x1050 (4:3) at 75 Hz.
    Open("904F");
    // 90 is 144, and (144 + 31) x 8 = 1400; the lower six bits of 4F are 15, which gives 75 Hz.
    // This mode is not in the list, so the last row is chosen and the fields are filled from the
    // entry.
    EXPECT_EQ(Run({
                  {ExpectItem, ModeComboBox, "", OtherRow},
                  {ExpectText, Width, "1400"},
                  {ExpectText, Height, "1050"},
                  {ExpectText, Rate, "75"},
                  {SelectItem, ModeComboBox, "", 0},
                  {ExpectVisible, Width, "", 0},
              }),
              "");
    // Back in the common row the rate takes the place of the hidden height.
    EXPECT_LT(Place(Rate).left, Place(Height).right);
    // Although the mode was switched to row 0, Cancel reports the entry as it was opened.
    EXPECT_EQ(Program.Close(IDCANCEL), "Result=2\nText=1400x1050 (4:3) @ 75 Hz\nBytes=904F\n");
}

TEST_F(StandardResolutionDialog, TabFollowsTheRowAndTheRowRepaintsWhatItMoves) {
    Open("");
    WindowDriverClass& driver = Program.GetDriver();
    HWND dialog = Program.GetDialog();
    // The hidden width and height are no tab stops. The fourth step returns to the mode, which is
    // also where the second walk begins.
    EXPECT_EQ(driver.WalkTabs(dialog, 4), (std::vector<int32_t>{Rate, IDOK, IDCANCEL, ModeComboBox}));
    EXPECT_EQ(Run({{SelectItem, ModeComboBox, "", OtherRow}, {ExpectRedrawn, ModeComboBox}}), "");
    // OK stays disabled until a width and height are typed.
    EXPECT_EQ(driver.WalkTabs(dialog, 5),
              (std::vector<int32_t>{Width, Height, Rate, IDCANCEL, ModeComboBox}));
    // Going back hides the two fields again, so the row has to repaint in this direction too.
    EXPECT_EQ(Run({{SelectItem, ModeComboBox, "", FullHDRow}, {ExpectRedrawn, ModeComboBox}}), "");
}

TEST_F(StandardResolutionDialog, EnterAcceptsWhatWasTypedAndEscapeDiscardsIt) {
    const struct {
        uint32_t Key;
        // The bytes differ only in the rate: 4A holds 10 in its lower six bits, for 70 Hz, and 40
        // holds 0, for 60 Hz.
        const char* Output;
    } cases[] = {
        {VK_RETURN, "Result=1\nText=640x480 (4:3) @ 70 Hz\nBytes=314A\n"},
        {VK_ESCAPE, "Result=2\nText=640x480 (4:3) @ 60 Hz\nBytes=3140\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key == VK_RETURN ? "Enter" : "Escape");
        // The key closes the dialog, so each case opens a new one and starts from the default
        // entry.
        Open("");
        EXPECT_EQ(Run({{Focus, Rate}, {Type, Rate, "70"}}), "");
        EXPECT_EQ(Program.CloseByKey(Rate, c.Key), c.Output);
    }
}
