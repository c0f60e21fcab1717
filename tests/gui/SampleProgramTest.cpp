/*
 * Tests the sample program from outside, by starting it as a separate process and working its
 * windows through the driver. The fixture starts it for editing, keeps its main window in Main,
 * and cancels that window after the test, expecting exit code 0. EditRate covers one complete
 * visit to the rate dialog, from the button that opens it to the one that closes it; the tests
 * then read the list, its buttons and its title in the main window to see what the visit changed.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "WindowDriverClass.h"
#include "sample/SampleControlIds.h"

namespace {

using namespace SampleControlIds;
using Step = DriverStep;
using enum DriverAction;

// In milliseconds, shared by the waits for the program's end.
constexpr uint32_t ExitTimeoutMs = 20000;

// The sample program beside this test program.
std::string SampleProgramPath() {
    // A null module handle asks for the path of the running executable, here the test program.
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string folder(path);
    // Keeping one character past the last separator leaves the folder with its separator:
    // "C:\t\gui.exe" has it at index 4, and 5 characters remain. Without a separator npos + 1
    // wraps to 0, and the bare file name is returned.
    return folder.substr(0, folder.find_last_of("\\/") + 1) + "veltrane_gui_sample.exe";
}

// The sample program started for editing, with its main window.
class SampleProgram : public testing::Test {
protected:
    // Main is set only after a successful start. "#32770" is the window class Windows gives to
    // dialogs, so the main window is found as a dialog.
    void SetUp() override {
        ASSERT_TRUE(Driver.Start(SampleProgramPath(), "--edit"));
        Main = Driver.WaitForWindow("#32770", nullptr);
        ASSERT_NE(Main, nullptr);
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when Main may still be null, and after a test
        // that has already closed the window.
        if (Main != nullptr && IsWindow(Main)) {
            EXPECT_TRUE(Driver.Click(Main, IDCANCEL));
            EXPECT_EQ(Driver.WaitForExit(ExitTimeoutMs), 0);
        }
    }

    // Opens the rate dialog with the button, runs the steps on it and closes it with the button.
    void EditRate(int32_t openingButton, std::initializer_list<Step> steps, int32_t closingButton) {
        // The assertions return from this helper only, so after a failure here the calling test
        // goes on with its next statement.
        HWND dialog = Driver.ClickToOpen(Main, openingButton);
        ASSERT_NE(dialog, nullptr);
        // The rate dialog is modal: its owner must not take input while it is open.
        EXPECT_FALSE(IsWindowEnabled(Main));
        EXPECT_EQ(Driver.RunSteps(dialog, steps), "");
        ASSERT_TRUE(Driver.Click(dialog, closingButton));
        // Waiting for the dialog to go lets the caller read the main window after the edit has
        // ended.
        EXPECT_TRUE(Driver.WaitForClose(dialog));
    }

    WindowDriverClass Driver;
    HWND Main = nullptr;
};

}  // namespace

TEST(SampleProgramStart, WithoutArgumentsTheProgramEndsRightAfterLoading) {
    // Uses a driver of its own, because the fixture would start the program with --edit and wait
    // for a window.
    WindowDriverClass driver;
    ASSERT_TRUE(driver.Start(SampleProgramPath(), ""));
    EXPECT_EQ(driver.WaitForExit(ExitTimeoutMs), 0);
}

TEST_F(SampleProgram, StartsWithAnEmptyListAndItsButtons) {
    // An empty list still has one row, the placeholder, so a row count of 1 does not mean one
    // resolution. Add is the only list button enabled, as there is nothing to select.
    const Step steps[] = {
        {ExpectText, StandardGroupBox, " Standard resolutions (4 slots left) "},
        {ExpectRowCount, StandardListBox, "", 1},
        {ExpectRowText, StandardListBox, "No standard resolutions", 0},
        {ExpectEnabled, StandardAddButton, "", 1},
        {ExpectEnabled, StandardEditButton, "", 0},
        {ExpectEnabled, StandardDeleteButton, "", 0},
        {ExpectEnabled, StandardUpButton, "", 0},
        {ExpectEnabled, StandardDownButton, "", 0},
        {ExpectChecked, EstablishedCheckBox, "", 0},
        {ExpectEnabled, EstablishedResetButton, "", 0},
    };
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
}

TEST_F(SampleProgram, TheRateFieldIsParsedLiveAndNormalisedWhenItLosesTheFocus) {
    // The text is parsed at each change: 124 and an empty field disable OK, while " 75x" counts as
    // 75 and enables it. What is parsed replaces the typed text only once the field is without the
    // focus.
    EditRate(StandardAddButton,
             {
                 {ExpectText, Rate, "60"},
                 {ExpectEnabled, IDOK, "", 1},
                 {Type, Rate, "124"},
                 {ExpectEnabled, IDOK, "", 0},
                 {Type, Rate, ""},
                 {ExpectEnabled, IDOK, "", 0},
                 // The field has the focus when the dialog opens: its text stays as typed.
                 {Type, Rate, " 75x"},
                 {ExpectText, Rate, " 75x"},
                 {ExpectEnabled, IDOK, "", 1},
                 {Focus, IDCANCEL},
                 {ExpectText, Rate, "75"},
                 // Without the focus the field shows the model's value at once.
                 {Type, Rate, " 85x"},
                 {ExpectText, Rate, "85"},
             },
             IDOK);
    // The last text, " 85x", was accepted as 85. The new resolution takes the place of the
    // placeholder, so the count stays 1 while the free slots drop from 4 to 3.
    const Step steps[] = {
        {ExpectRowCount, StandardListBox, "", 1},
        {ExpectRowText, StandardListBox, "640x480 (4:3) @ 85 Hz", 0},
        {ExpectSelection, StandardListBox, "", 0},
        {ExpectText, StandardGroupBox, " Standard resolutions (3 slots left) "},
    };
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
}

TEST_F(SampleProgram, CancelAndEscapeDiscardTheDialogsCopyAndEnterAcceptsIt) {
    // 100 is a rate that OK would accept, so only Cancel can be the reason that the list stays
    // empty.
    EditRate(StandardAddButton, {{Type, Rate, "100"}}, IDCANCEL);
    EXPECT_EQ(Driver.GetRowText(Main, StandardListBox, 0), "No standard resolutions");

    HWND dialog = Driver.ClickToOpen(Main, StandardAddButton);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Driver.PressKey(dialog, Rate, VK_ESCAPE));
    EXPECT_TRUE(Driver.WaitForClose(dialog));
    // The count is 1 for an empty list as well as for one entry; only the row's text tells them
    // apart.
    EXPECT_EQ(Driver.GetRowCount(Main, StandardListBox), 1);
    EXPECT_EQ(Driver.GetRowText(Main, StandardListBox, 0), "No standard resolutions");

    dialog = Driver.ClickToOpen(Main, StandardAddButton);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Driver.Type(dialog, Rate, "70"));
    // Enter is sent to the rate field itself, so it has to accept the dialog without the focus
    // moving to OK first.
    ASSERT_TRUE(Driver.PressKey(dialog, Rate, VK_RETURN));
    EXPECT_TRUE(Driver.WaitForClose(dialog));
    EXPECT_EQ(Driver.GetRowText(Main, StandardListBox, 0), "640x480 (4:3) @ 70 Hz");
}

TEST_F(SampleProgram, ListButtonsFollowTheSelectionAndMoveRows) {
    // Adds 85 and then 60, so the list starts as 85, 60 with row 1 selected. Up turns it into 60,
    // 85, and the later delete of row 1 removes 85, which leaves one entry and 3 of 4 slots.
    EditRate(StandardAddButton, {{Type, Rate, "85"}}, IDOK);
    EditRate(StandardAddButton, {{Type, Rate, "60"}}, IDOK);
    const Step steps[] = {
        // After Add the new last row is selected.
        {ExpectRowCount, StandardListBox, "", 2},
        {ExpectSelection, StandardListBox, "", 1},
        {ExpectEnabled, StandardUpButton, "", 1},
        {ExpectEnabled, StandardDownButton, "", 0},
        // Up moves the row and the selection.
        {Click, StandardUpButton},
        {ExpectRowText, StandardListBox, "640x480 (4:3) @ 60 Hz", 0},
        {ExpectRowText, StandardListBox, "640x480 (4:3) @ 85 Hz", 1},
        {ExpectSelection, StandardListBox, "", 0},
        {ExpectEnabled, StandardUpButton, "", 0},
        {ExpectEnabled, StandardDownButton, "", 1},
        // Pressing the selected row again clears the selection.
        {PressRow, StandardListBox, "", 0},
        {ExpectSelection, StandardListBox, "", -1},
        {ExpectEnabled, StandardDeleteButton, "", 0},
        {ExpectEnabled, StandardEditButton, "", 0},
        {PressRow, StandardListBox, "", 1},
        {ExpectSelection, StandardListBox, "", 1},
        {ExpectEnabled, StandardDeleteButton, "", 1},
        // A keyboard selection refreshes the buttons too.
        {SelectRow, StandardListBox, "", 0},
        {ExpectEnabled, StandardDownButton, "", 1},
        // Deleting the last row clears the selection.
        {SelectRow, StandardListBox, "", 1},
        {Click, StandardDeleteButton},
        {ExpectRowCount, StandardListBox, "", 1},
        {ExpectSelection, StandardListBox, "", -1},
        {ExpectText, StandardGroupBox, " Standard resolutions (3 slots left) "},
    };
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
}

TEST_F(SampleProgram, DoubleClickEditsTheRowEvenWhenItsFirstPressClearedTheSelection) {
    EditRate(StandardAddButton, {{Type, Rate, "85"}}, IDOK);
    // The row must be selected beforehand: a press on a selected row clears the selection, and
    // that is the case the double click has to survive.
    ASSERT_EQ(Driver.GetSelection(Main, StandardListBox), 0);
    HWND dialog = Driver.DoubleClickRowToOpen(Main, StandardListBox, 0);
    ASSERT_NE(dialog, nullptr);
    // Finding 85 in the field shows that the dialog opened on the pressed row and not on a new
    // resolution, which would start at 60.
    const Step edit[] = {{ExpectText, Rate, "85"}, {Type, Rate, "72"}, {Click, IDOK}};
    EXPECT_EQ(Driver.RunSteps(dialog, edit), "");
    EXPECT_TRUE(Driver.WaitForClose(dialog));
    const Step steps[] = {
        {ExpectRowText, StandardListBox, "640x480 (4:3) @ 72 Hz", 0},
        {ExpectSelection, StandardListBox, "", 0},
    };
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
}

TEST_F(SampleProgram, TheCheckBoxSetsItsBitAndResetBringsItBack) {
    // The box starts unchecked, so Reset has to clear it again and then disable itself, since
    // nothing is left to bring back.
    const Step steps[] = {
        {Click, EstablishedCheckBox},
        {ExpectChecked, EstablishedCheckBox, "", 1},
        {ExpectEnabled, EstablishedResetButton, "", 1},
        {Click, EstablishedResetButton},
        {ExpectChecked, EstablishedCheckBox, "", 0},
        {ExpectEnabled, EstablishedResetButton, "", 0},
    };
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
}

TEST_F(SampleProgram, ScreenshotOfTheMainWindowIsSavedAsPng) {
    // An added row and a checked box give the picture some content beyond the start state.
    EditRate(StandardAddButton, {{Type, Rate, "85"}}, IDOK);
    ASSERT_TRUE(Driver.Click(Main, EstablishedCheckBox));
    ASSERT_TRUE(Driver.Screenshot(Main, "sample-main"));
    char folder[MAX_PATH] = "";
    // The function returns 0 for a variable that is not set, so this test needs the screenshot
    // folder in its environment.
    ASSERT_NE(GetEnvironmentVariableA("VELTRANE_SCREENSHOT_DIR", folder, sizeof(folder)), 0u);
    WIN32_FILE_ATTRIBUTE_DATA png = {};
    ASSERT_TRUE(GetFileAttributesExA((std::string(folder) + "\\sample-main.png").c_str(),
                                     GetFileExInfoStandard, &png));
    // The size must be above 1000 bytes, so a file that was created but left empty does not pass.
    EXPECT_GT(png.nFileSizeLow, 1000u);
}
