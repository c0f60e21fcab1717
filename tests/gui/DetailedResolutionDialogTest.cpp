/*
 * Drives the detailed resolution dialog in a separate program and checks how its fields depend on
 * each other. A test opens the dialog on a timing in hex or on an empty item, then runs lists of
 * steps that type, click and compare texts, states and colours. The steps work in order on one
 * live dialog, so later expectations rest on what earlier steps entered. Where the outcome
 * matters, the test closes the dialog and compares the text written for the item.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogProgramClass.h"
#include "ui/DetailedResolutionControlIds.h"

namespace {

using namespace DetailedResolutionControlIds;
using Step = DriverStep;
using enum DriverAction;

// 1920x1080 at 148.50 MHz, +/+: porches 88/44/148 and 4/5/36, totals 2200 and 1125.
constexpr const char* FullHD = "023A801871382D40582C450000000000001E";
// The line written for the FullHD timing: 148.50 MHz / (2200 x 1125) is 60 Hz. The newline is part
// of it because CloseText cuts just before the next line.
constexpr const char* FullHDText = "Text=1920x1080 @ 60.000 Hz (148.50 MHz) [+/+]\n";
// Row of TimingComboBox for an automatic mode; row 0 is manual.
constexpr int32_t CrtStandard = 4;

// Holds one dialog program per test: gtest builds a new fixture for each, so edits in one test
// don't reach another. Open has to run before the other helpers, which work on the dialog it
// opened, and CloseText comes last because it ends the dialog.
class DetailedResolutionDialog : public testing::Test {
protected:
    // Returns void because gtest's fatal assertions can't be used in a function that returns a
    // value.
    void Open(const char* kind, const char* hex) { ASSERT_TRUE(Program.Open(kind, hex)); }
    // The tests compare the result with an empty string, which stands for a run with no failed
    // step.
    std::string Run(std::initializer_list<Step> steps) {
        return Program.GetDriver().RunSteps(Program.GetDialog(), steps);
    }
    std::string Text(int32_t id) { return Program.GetDriver().GetText(Program.GetDialog(), id); }
    // The item's list text that the program wrote after the dialog closed with the button.
    std::string CloseText(int32_t button) {
        // The Result and Text lines come before "Bytes=" and are kept; without that marker find
        // gives npos and the whole output is returned.
        const std::string output = Program.Close(button);
        return output.substr(0, output.find("Bytes="));
    }
    DialogProgramClass Program;
};

}  // namespace

TEST_F(DetailedResolutionDialog, CrtStandardFillsTheDisabledPorchesAndManualKeepsThem) {
    Open("descriptor", "");
    EXPECT_EQ(Run({
                  {ExpectText, ActualVRate, "Actual: \x96 Hz"},
                  {ExpectText, ActualHRate, "Actual: \x96 kHz"},
                  {ExpectEnabled, IDOK, "", 0},
                  {Type, HActive, "1920"},
                  {Type, VActive, "1080"},
                  {Type, VRate, "60"},
                  {SelectItem, TimingComboBox, "", CrtStandard},
                  {ExpectText, HFront, "128"},
                  {ExpectText, HSync, "200"},
                  {ExpectText, HBack, "328"},
                  {ExpectText, VFront, "3"},
                  {ExpectText, VSync, "5"},
                  {ExpectText, VBack, "32"},
                  {ExpectText, PClock, "173.11"},
                  {ExpectText, HRate, "67.201"},
                  {ExpectText, ActualHRate, "Actual: 67.201 kHz"},
                  {ExpectItem, HPolarity, "", 0},
                  {ExpectItem, VPolarity, "", 1},
                  {ExpectEnabled, HFront, "", 0},
                  {ExpectEnabled, VTotal, "", 0},
                  {ExpectEnabled, HPolarity, "", 0},
                  {ExpectEnabled, PClock, "", 0},
                  {ExpectEnabled, HActive, "", 1},
                  {ExpectEnabled, VRate, "", 1},
                  {ExpectColour, HFront, "", Grey},
                  {ExpectColour, RowLabel + 1, "", Grey},
                  {ExpectColour, RowLabel, "", Normal},
                  {ExpectColour, VRate, "", Normal},
                  // The radio buttons give way to their label twins.
                  {ExpectVisible, Last0, "", 0},
                  {ExpectVisible, RowLabel + 3, "", 1},
                  {ExpectVisible, LastRate1, "", 0},
                  {ExpectVisible, Rate1, "", 1},
                  {ExpectVisible, Native, "", 0},
                  {ExpectEnabled, IDOK, "", 1},
              }),
              "");
    ASSERT_TRUE(Program.GetDriver().Screenshot(Program.GetDialog(), "detailed-dialog-automatic"));
    EXPECT_EQ(Run({
                  // The active width recomputes the porches in the same mode.
                  {Type, HActive, "1280"},
                  {ExpectItem, TimingComboBox, "", CrtStandard},
              }),
              "");
    // The new value isn't pinned down, only that the porch no longer has the one computed for
    // 1920.
    EXPECT_NE(Text(HFront), "128");
    // Going back to 1920 first restores the known porches, so the switch to manual can be seen to
    // keep them while it enables the fields and brings back the radio buttons.
    EXPECT_EQ(Run({
                  {Type, HActive, "1920"},
                  {SelectItem, TimingComboBox, "", 0},
                  {ExpectText, HFront, "128"},
                  {ExpectText, VBack, "32"},
                  {ExpectItem, HPolarity, "", 0},
                  {ExpectText, PClock, "173.11"},
                  {ExpectEnabled, HFront, "", 1},
                  {ExpectEnabled, HPolarity, "", 1},
                  {ExpectColour, HFront, "", Normal},
                  {ExpectVisible, Last0, "", 1},
                  {ExpectChecked, Last0, "", 1},
                  {ExpectChecked, LastRate0, "", 1},
              }),
              "");
    // Polarity item 0 is minus and item 1 plus, hence [-/+]; the clock is the one the automatic
    // mode computed.
    EXPECT_EQ(CloseText(IDOK), "Result=1\nText=1920x1080 @ 60.000 Hz (173.11 MHz) [-/+]\n");
}

// Separates two moments: typing must update the clock but leave the typed text alone, and only
// moving the focus away may rewrite 59.94 as 59.940.
TEST_F(DetailedResolutionDialog, TypedRefreshRateRecalculatesLiveAndIsNormalisedOnLeaving) {
    Open("descriptor", FullHD);
    EXPECT_EQ(Run({
                  {SelectItem, TimingComboBox, "", CrtStandard},
                  {Focus, VRate},
                  {Type, VRate, "59.94"},
                  {ExpectText, VRate, "59.94"},
              }),
              "");
    // Kept to compare after the focus moves. 173.11 is this mode's clock at 60 Hz, so a different
    // value shows the recalculation; the check against empty is needed because a blank field would
    // differ too.
    const std::string clock = Text(PClock);
    EXPECT_NE(clock, "173.11");
    EXPECT_NE(clock, "");
    // Rewriting the rate with three decimals must not change the clock. The string outlives the
    // run, so the pointer from c_str stays valid.
    EXPECT_EQ(Run({
                  {Focus, HActive},
                  {ExpectText, VRate, "59.940"},
                  {ExpectText, PClock, clock.c_str()},
              }),
              "");
}

// Last2 fixes the total at 2200, so a front porch of 100 leaves 2200-1920-100-44 = 136 for the
// back porch, and the blanking stays 280. A fixed 70 kHz then gives 70 x 2200 = 154.00 MHz and
// 70000 / 1125 = 62.222 Hz. Grey marks the derived fields, the normal colour the fixed ones.
TEST_F(DetailedResolutionDialog, ManualModeKeepsTheFixedTotalAndTheFixedRate) {
    Open("descriptor", FullHD);
    EXPECT_EQ(Run({
                  {ExpectItem, TimingComboBox, "", 0},
                  {ExpectVisible, Native, "", 0},
                  {ExpectEnabled, Interlaced, "", 1},
                  {Click, Last2},
                  {Type, HFront, "100"},
                  {ExpectText, HTotal, "2200"},
                  {ExpectText, HBack, "136"},
                  {ExpectText, HBlank, "280"},
                  {ExpectColour, HTotal, "", Normal},
                  {ExpectColour, HBack, "", Grey},
                  {ExpectColour, HBlank, "", Grey},
                  // A horizontal rate typed in manual mode becomes the fixed one.
                  {Type, HRate, "70"},
                  {ExpectChecked, LastRate1, "", 1},
                  {ExpectChecked, LastRate0, "", 0},
                  {ExpectText, PClock, "154.00"},
                  {ExpectText, VRate, "62.222"},
                  {ExpectColour, HRate, "", Normal},
                  {ExpectColour, VRate, "", Grey},
                  // With the refresh rate fixed, clearing it blanks the clock and both actual rates.
                  {Click, LastRate0},
                  {Type, VRate, ""},
                  {ExpectText, PClock, ""},
                  {ExpectText, HRate, ""},
                  {ExpectText, ActualVRate, "Actual: \x96 Hz"},
                  {ExpectText, ActualHRate, "Actual: \x96 kHz"},
                  {ExpectEnabled, IDOK, "", 0},
              }),
              "");
    // Cancel reports result 2 and the timing as it was opened, in spite of the edits above.
    EXPECT_EQ(CloseText(IDCANCEL), std::string("Result=2\n") + FullHDText);
}

// The descriptor holds the active width in 12 bits, so 4095 is the largest value. 4096 turns red
// and disables OK, yet the total is still computed, 4096 + 280 = 4376, and a valid width clears
// both.
TEST_F(DetailedResolutionDialog, ActiveWidthOutsideTheDescriptorIsRedWhileTheRestIsComputed) {
    Open("descriptor", FullHD);
    EXPECT_EQ(Run({
                  {Type, HActive, "4096"},
                  {ExpectColour, HActive, "", Red},
                  {ExpectText, HTotal, "4376"},
                  {ExpectEnabled, IDOK, "", 0},
                  {Type, HActive, "1920"},
                  {ExpectColour, HActive, "", Normal},
                  {ExpectEnabled, IDOK, "", 1},
              }),
              "");
}

// VActive holds the lines of one field, so 1080 becomes 540, while the unit label shows the
// frame's lines, 2 x 540.
TEST_F(DetailedResolutionDialog, InterlacedShowsTheFrameLinesBesideTheFieldValues) {
    Open("descriptor", FullHD);
    EXPECT_EQ(Run({
                  {ExpectText, VAxis + AxisUnit, "lines"},
                  {Click, Interlaced},
                  {ExpectChecked, Interlaced, "", 1},
                  {ExpectText, VActive, "540"},
                  {ExpectText, VAxis + AxisUnit, "lines = 1080"},
              }),
              "");
    ASSERT_TRUE(Program.GetDriver().Screenshot(Program.GetDialog(), "detailed-dialog-interlaced"));
}

// Paste is enabled only while the copied timing differs from the current one: off before a copy,
// off just after it, on once Reset has brought back 88. Reset likewise needs a change from the
// opened timing. Pasting the porch of 100 makes the total 1920+100+44+148 = 2212.
TEST_F(DetailedResolutionDialog, CopyPasteAndResetWorkTheTimingClipboard) {
    Open("descriptor", FullHD);
    EXPECT_EQ(Run({
                  {ExpectEnabled, TimingCopyButton, "", 1},
                  {ExpectEnabled, TimingPasteButton, "", 0},
                  {ExpectEnabled, TimingResetButton, "", 0},
                  {Type, HFront, "100"},
                  {ExpectEnabled, TimingResetButton, "", 1},
                  {Click, TimingCopyButton},
                  {ExpectEnabled, TimingPasteButton, "", 0},
                  {Click, TimingResetButton},
                  {ExpectText, HFront, "88"},
                  {ExpectEnabled, TimingResetButton, "", 0},
                  {ExpectEnabled, TimingPasteButton, "", 1},
                  {Click, TimingPasteButton},
                  {ExpectText, HFront, "100"},
                  {ExpectText, HTotal, "2212"},
              }),
              "");
    // Back porch fixed: the total grows by the front porch and the clock keeps 60 Hz.
    EXPECT_EQ(CloseText(IDOK), "Result=1\nText=1920x1080 @ 60.000 Hz (149.31 MHz) [+/+]\n");
}

// The descriptor tests expect Native hidden; this kind shows it and lets it be set.
TEST_F(DetailedResolutionDialog, DisplayIDTimingShowsNative) {
    Open("displayid", "");
    EXPECT_EQ(Run({
                  {ExpectVisible, Native, "", 1},
                  {Click, Native},
                  {ExpectChecked, Native, "", 1},
              }),
              "");
}

// Fields are visited in pairs, horizontal before vertical, down the grid. Each list starts after
// TimingComboBox and ends on it, so its length covers one full round.
TEST_F(DetailedResolutionDialog, TabWalksTheGridByRowsAndNeverStopsAtTheRadioButtons) {
    Open("descriptor", FullHD);
    WindowDriverClass& driver = Program.GetDriver();
    // From the timing list; Paste and Reset are disabled.
    const std::vector<int32_t> manual = {
        TimingCopyButton, HActive, VActive,  HFront,        VFront,    HSync,     VSync, HBack, VBack,
        HBlank,           VBlank,  HTotal,   VTotal,        HPolarity, VPolarity, VRate, HRate, PClock,
        Interlaced,       IDOK,    IDCANCEL, TimingComboBox};
    EXPECT_EQ(driver.WalkTabs(Program.GetDialog(), static_cast<int32_t>(manual.size())), manual);
    // The first walk ends back at the timing list, so the second starts from the same control. The
    // mode change disables the porches, totals, polarities and clock.
    EXPECT_EQ(Run({{SelectItem, TimingComboBox, "", CrtStandard}, {ExpectRedrawn, TimingComboBox}}), "");
    // Reset is now a stop because the computed porches differ from the opened timing; Paste is
    // still skipped, as nothing was copied.
    const std::vector<int32_t> automatic = {
        TimingCopyButton, TimingResetButton, HActive, VActive, VRate, Interlaced, IDOK,
        IDCANCEL,         TimingComboBox};
    EXPECT_EQ(driver.WalkTabs(Program.GetDialog(), static_cast<int32_t>(automatic.size())), automatic);
}
