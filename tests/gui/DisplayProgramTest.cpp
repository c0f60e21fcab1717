/*
 * Runs the program as a separate process and checks its main window through the control ids, texts
 * and states that the driver reads from outside. Many tests select a seeded display and run a
 * table of steps, where an empty string from RunSteps counts as success, and then look at single
 * rows or at the registry through reg.exe. Later steps build on the state that earlier ones left,
 * so their order matters. A test that closes the window itself sets Main to nullptr or calls End,
 * which keeps TearDown from closing it again.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "DisplayProgram.h"
#include "ui/DetailedResolutionControlIds.h"
#include "ui/DisplayControlIds.h"
#include "ui/PropertiesControlIds.h"

// The main window's selector, lists, buttons and deletion mark, and what OK and Cancel write.

namespace {

using namespace DisplayControlIds;
using Step = DriverStep;
using enum DriverAction;

}  // namespace

// Item 0 is the prefix's own monitor, so item i shows Seeds[i - 1]; the empty text expected behind
// Delta shows that the selector lists no further display.
TEST_F(DisplayProgram, ShowsEveryDisplayInTheSelectorAndTheFirstOneSelected) {
    char caption[256] = "";
    SendMessageA(Main, WM_GETTEXT, sizeof(caption), reinterpret_cast<LPARAM>(caption));
    EXPECT_STREQ(caption, "Veltrane *** TEST *** by Marrel");
    EXPECT_EQ(SendMessageA(GetDlgItem(Main, DisplayComboBox), CB_GETCURSEL, 0, 0), 0);
    for (int32_t i = Alpha; i <= Delta; i++) {
        EXPECT_EQ(Driver.GetItemText(Main, DisplayComboBox, i).rfind(Seeds[i - 1].Device, 0), 0u)
            << Driver.GetItemText(Main, DisplayComboBox, i);
    }
    EXPECT_EQ(Driver.GetItemText(Main, DisplayComboBox, Delta + 1), "");
}

TEST_F(DisplayProgram, ShowsTheCurrentDisplaysResolutionsAndBlocks) {
    // The expected values follow from Alpha's seed. Three of the four descriptor slots hold
    // resolutions, so 1 is left, and the name adds a fourth row. The base block has room for 8
    // standard resolutions and uses 2, and the free slot could hold 6 more: 6 + 6 = 12.
    const Step steps[] = {
        {SelectItem, DisplayComboBox, "", Alpha},
        {ExpectChecked, EstablishedCheckBox2, "", 1},
        {ExpectChecked, EstablishedCheckBox4, "", 0},
        {ExpectChecked, EstablishedCheckBox7, "", 1},
        {ExpectChecked, EstablishedCheckBox12, "", 1},
        {ExpectChecked, EstablishedCheckBox15, "", 0},
        {ExpectEnabled, EstablishedAllButton, "", 1},
        {ExpectEnabled, EstablishedResetButton, "", 0},
        {ExpectText, DetailedGroupBox, " Detailed resolutions (1 slot left) "},
        {ExpectRowCount, DetailedListBox, "", 4},
        {ExpectRowText, DetailedListBox, "Name: Alpha", 3},
        {ExpectText, StandardGroupBox, " Standard resolutions (12 slots left) "},
        {ExpectRowCount, StandardListBox, "", 2},
        {ExpectText, ExtensionGroupBox, " Extension blocks (3 slots left) "},
        {ExpectRowCount, ExtensionListBox, "", 1},
        {ExpectRowText, ExtensionListBox, "No extension blocks", 0},
        {ExpectText, DisplayDeleteButton, "Delete"},
        {ExpectEnabled, DisplayImportButton, "", 1},
    };
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
    EXPECT_TRUE(StartsWith(DetailedListBox, 0, "1920x1080")) << Driver.GetRowText(Main, DetailedListBox, 0);
    EXPECT_TRUE(StartsWith(DetailedListBox, 1, "1280x720"));
    EXPECT_TRUE(StartsWith(DetailedListBox, 2, "1024x768"));
    // The seed's pairs 81 80 and A9 40 give the widths (129 + 31) * 8 = 1280 at 5:4 and (169 + 31)
    // * 8 = 1600 at 4:3.
    EXPECT_TRUE(StartsWith(StandardListBox, 0, "1280x1024")) << Driver.GetRowText(Main, StandardListBox, 0);
    EXPECT_TRUE(StartsWith(StandardListBox, 1, "1600x1200"));
    ASSERT_TRUE(Driver.Screenshot(Main, "veltrane-main"));
}

// The rows of the detailed list follow the descriptor slots that the display's standard
// resolutions and properties leave.
TEST_F(DisplayProgram, DetailedRowsFollowTheFreeDescriptorSlots) {
    struct Case {
        int32_t Display;
        int32_t Rows;
        bool Placeholder;
        // False when no slot is left for detailed resolutions, which disables the list.
        bool Usable;
        const char* Caption;
    };
    // Bravo keeps 8 of its 14 standard resolutions in the base block and 6 in one descriptor, so 4
    // - 1 = 3 slots are left; that descriptor takes one of its four rows. Charlie has only its
    // name besides the placeholder, and the name's slot still counts as left. Delta's four rows
    // are its four descriptors of standard resolutions.
    const Case cases[] = {
        // Its range limits, name and serial number, all three as the monitor has them, fill the
        // slots that its standard resolutions leave: no room for a placeholder.
        {Bravo, 4, false, true, " Detailed resolutions (3 slots left) "},
        {Charlie, 2, true, true, " Detailed resolutions (4 slots left) "},
        {Delta, 4, false, false, " Detailed resolutions (no space left) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Seeds[c.Display - 1].Name);
        ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, c.Display));
        EXPECT_EQ(Driver.GetRowCount(Main, DetailedListBox), c.Rows);
        EXPECT_EQ(Driver.GetRowText(Main, DetailedListBox, 0) == "No detailed resolutions", c.Placeholder);
        EXPECT_EQ(Driver.IsEnabled(Main, DetailedListBox), c.Usable);
        EXPECT_EQ(Driver.GetText(Main, DetailedGroupBox), c.Caption);
    }
    // Every slot of the last one holds standard resolutions: 8 of the base block and 4 x 6.
    EXPECT_EQ(Driver.GetRowCount(Main, StandardListBox), 32);
    EXPECT_EQ(Driver.GetText(Main, StandardGroupBox), " Standard resolutions (0 slots left) ");
    EXPECT_FALSE(Driver.IsEnabled(Main, StandardAddButton));
    EXPECT_FALSE(Driver.IsEnabled(Main, DetailedAddButton));
}

TEST_F(DisplayProgram, ListButtonsFollowTheSelectionAndMoveRows) {
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    // Read before the steps change the order; the steps hold pointers into both strings, which
    // therefore have to outlive RunSteps.
    const std::string first = Driver.GetRowText(Main, DetailedListBox, 0);
    const std::string second = Driver.GetRowText(Main, DetailedListBox, 1);
    // The table is one continuous session. Down swaps rows 0 and 1, so row 2 is still 1024x768
    // when it is deleted. That leaves two resolutions and the name, 3 rows, with 2 slots free, and
    // the standard list's room grows to 6 + 2 * 6 = 18. Reset has to bring back the loaded order
    // as well as the deleted rows, and is disabled once the list is as loaded.
    const Step steps[] = {
        {ExpectSelection, DetailedListBox, "", -1},
        {ExpectEnabled, DetailedEditButton, "", 0},
        {ExpectEnabled, DetailedDeleteButton, "", 0},
        {ExpectEnabled, DetailedDeleteAllButton, "", 1},
        {ExpectEnabled, DetailedResetButton, "", 0},
        {PressRow, DetailedListBox, "", 0},
        {ExpectSelection, DetailedListBox, "", 0},
        {ExpectEnabled, DetailedUpButton, "", 0},
        {ExpectEnabled, DetailedDownButton, "", 1},
        {ExpectEnabled, DetailedDeleteButton, "", 1},
        // Down moves the row and its selection.
        {Click, DetailedDownButton},
        {ExpectRowText, DetailedListBox, first.c_str(), 1},
        {ExpectRowText, DetailedListBox, second.c_str(), 0},
        {ExpectSelection, DetailedListBox, "", 1},
        {ExpectEnabled, DetailedResetButton, "", 1},
        // The last detailed resolution cannot move down; the name row below it is no resolution.
        {SelectRow, DetailedListBox, "", 2},
        {ExpectEnabled, DetailedDownButton, "", 0},
        {ExpectEnabled, DetailedUpButton, "", 1},
        {SelectRow, DetailedListBox, "", 3},
        {ExpectEnabled, DetailedEditButton, "", 0},
        {ExpectEnabled, DetailedUpButton, "", 0},
        // Pressing the selected row again clears the selection.
        {PressRow, DetailedListBox, "", 1},
        {PressRow, DetailedListBox, "", 1},
        {ExpectSelection, DetailedListBox, "", -1},
        {ExpectEnabled, DetailedDeleteButton, "", 0},
        {ExpectEnabled, DetailedUpButton, "", 0},
        {ExpectEnabled, DetailedDownButton, "", 0},
        // Deleting the last resolution clears the selection and frees its slot.
        {SelectRow, DetailedListBox, "", 2},
        {Click, DetailedDeleteButton},
        {ExpectSelection, DetailedListBox, "", -1},
        {ExpectText, DetailedGroupBox, " Detailed resolutions (2 slots left) "},
        {ExpectRowCount, DetailedListBox, "", 3},
        // The standard list's room follows the detailed list.
        {ExpectText, StandardGroupBox, " Standard resolutions (18 slots left) "},
        {Click, DetailedDeleteAllButton},
        {ExpectRowText, DetailedListBox, "No detailed resolutions", 0},
        {ExpectRowText, DetailedListBox, "Name: Alpha", 1},
        {Click, DetailedResetButton},
        {ExpectRowText, DetailedListBox, first.c_str(), 0},
        {ExpectRowText, DetailedListBox, second.c_str(), 1},
        {ExpectRowCount, DetailedListBox, "", 4},
        {ExpectEnabled, DetailedResetButton, "", 0},
    };
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
}

TEST_F(DisplayProgram, ADisplayMarkedForDeletionCannotBeEditedUntilItIsKept) {
    // The detailed list is emptied before the display is marked, so that the steps after Keep can
    // tell the edited state from the loaded one: the placeholder and an enabled Reset must come
    // back, not Alpha's three resolutions. While the mark is set, the lists are empty and the
    // group captions carry no slot count.
    const Step steps[] = {
        {SelectItem, DisplayComboBox, "", Alpha},
        {Click, DetailedDeleteAllButton},
        {Click, DisplayDeleteButton},
        {ExpectText, DisplayDeleteButton, "Keep"},
        {ExpectEnabled, DisplayEditButton, "", 0},
        {ExpectEnabled, DisplayCopyButton, "", 0},
        {ExpectEnabled, DisplayPasteButton, "", 0},
        {ExpectEnabled, DisplayImportButton, "", 0},
        {ExpectEnabled, DisplayExportButton, "", 0},
        {ExpectChecked, EstablishedCheckBox2, "", 0},
        {ExpectEnabled, EstablishedCheckBox2, "", 0},
        {ExpectEnabled, EstablishedAllButton, "", 0},
        {ExpectText, DetailedGroupBox, " Detailed resolutions "},
        {ExpectText, StandardGroupBox, " Standard resolutions "},
        {ExpectText, ExtensionGroupBox, " Extension blocks "},
        {ExpectRowCount, DetailedListBox, "", 0},
        {ExpectRowCount, StandardListBox, "", 0},
        {ExpectRowCount, ExtensionListBox, "", 0},
        {ExpectEnabled, StandardListBox, "", 0},
        {ExpectEnabled, DetailedResetButton, "", 0},
        {ExpectEnabled, StandardAddButton, "", 0},
        // Keep brings the display back with its edits.
        {Click, DisplayDeleteButton},
        {ExpectText, DisplayDeleteButton, "Delete"},
        {ExpectChecked, EstablishedCheckBox2, "", 1},
        {ExpectRowText, DetailedListBox, "No detailed resolutions", 0},
        {ExpectEnabled, DetailedResetButton, "", 1},
        {ExpectRowCount, StandardListBox, "", 2},
        {ExpectEnabled, DisplayImportButton, "", 1},
    };
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
    EXPECT_EQ(Driver.GetItemText(Main, DisplayComboBox, Alpha).find(" (delete)"), std::string::npos);
    // The steps leave the display kept, so this click marks it again; TearDown discards the mark
    // with Cancel.
    ASSERT_TRUE(Driver.Click(Main, DisplayDeleteButton));
    const std::string line = Driver.GetItemText(Main, DisplayComboBox, Alpha);
    // The mark is 9 characters long; substr needs a line of at least that length, or it throws.
    EXPECT_EQ(line.substr(line.size() - 9), " (delete)") << line;
}

TEST_F(DisplayProgram, CancelWritesNothing) {
    const Step steps[] = {
        {SelectItem, DisplayComboBox, "", Alpha},
        {Click, EstablishedCheckBox4},
        {ExpectChecked, EstablishedCheckBox4, "", 1},
        {ExpectEnabled, EstablishedResetButton, "", 1},
        {Click, DetailedDeleteAllButton},
        {SelectItem, DisplayComboBox, "", Charlie},
        {Click, DisplayDeleteButton},
    };
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
    EXPECT_EQ(End(IDCANCEL), 0);
    // reg query fails for a key that doesn't exist, so a result other than 0 means that no
    // override was written.
    for (const SeedDisplay& seed : Seeds) EXPECT_NE(Reg("query " + OverrideKey(seed)), 0) << seed.Device;
}

// Switching displays refreshes the check boxes without changing the display that was left, so only
// the edited display gets an override.
TEST_F(DisplayProgram, OKWritesTheOverrideOfTheChangedDisplayOnly) {
    // Bravo is visited between the two looks at Alpha: its box 4 must be clear, and Alpha's must
    // still be set on return, so the edit has to belong to the display and not to the check box.
    const Step steps[] = {
        {SelectItem, DisplayComboBox, "", Alpha},     {Click, EstablishedCheckBox4},
        {SelectItem, DisplayComboBox, "", Bravo},     {ExpectChecked, EstablishedCheckBox4, "", 0},
        {SelectItem, DisplayComboBox, "", Alpha},     {ExpectChecked, EstablishedCheckBox4, "", 1},
        {ExpectChecked, EstablishedCheckBox2, "", 1},
    };
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
    EXPECT_EQ(End(IDOK), 0);
    std::string value;
    ASSERT_EQ(Reg("query " + OverrideKey(Seeds[0]) + " /v 0", &value), 0);
    // Byte 35 gains established timing 4 (640x480 @ 72 Hz, 0x08) beside 0x21.
    EXPECT_NE(value.find("REG_BINARY    00FFFFFFFFFFFF00"), std::string::npos) << value;
    const size_t data = value.find("00FFFFFFFFFFFF00");
    ASSERT_NE(data, std::string::npos);
    // reg query prints two digits a byte, so byte 35 starts 70 digits in. Four digits cover bytes
    // 35 and 36: 0x21 | 0x08 = 0x29, then 0x08 as seeded.
    EXPECT_EQ(value.substr(data + 2 * 35, 4), "2908") << value;
    for (const SeedDisplay& seed : Seeds) {
        if (&seed != &Seeds[0]) {
            EXPECT_NE(Reg("query " + OverrideKey(seed)), 0) << seed.Device;
        }
    }
}

// Does without the fixture, since there is no main window to wait for or to close, and so has to
// import the seeds itself.
TEST(DisplayProgramStart, WithoutArgumentsTheProgramAppendsEachDisplayToTheLogAndEnds) {
    ASSERT_TRUE(Seed());
    // The program writes its log to the current directory, which it takes from the test: the run's
    // folder for this test, put back when it ends.
    char previous[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof(previous), previous);
    ASSERT_TRUE(SetCurrentDirectoryA(ScratchPath("").c_str()));
    // The pointer serves as a scope guard: its deleter sets the old directory again on each way
    // out, a failed ASSERT included. It is created only after the change succeeded, and previous
    // is declared before it so that the text still exists when the deleter runs.
    const std::unique_ptr<const char, decltype(&SetCurrentDirectoryA)> restore(previous,
                                                                               &SetCurrentDirectoryA);
    // Removes the log of an earlier test run, whose entries would otherwise satisfy the searches
    // below.
    DeleteFileA("test.log");
    // Two runs tell appending from overwriting: a log written anew each time would hold only the
    // second run's entries.
    for (int32_t run = 0; run < 2; run++) {
        WindowDriverClass driver;
        ASSERT_TRUE(driver.Start(VELTRANE_PROGRAM, ""));
        EXPECT_EQ(driver.WaitForExit(ExitTimeoutMs), 0);
    }
    std::ifstream file("test.log", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string log = text.str();
    for (const SeedDisplay& seed : Seeds) {
        const size_t first = log.find(seed.Device);
        ASSERT_NE(first, std::string::npos) << seed.Device;
        EXPECT_NE(log.find(seed.Device, first + 1), std::string::npos)
            << seed.Device << " appended once only";
    }
    // These are Alpha's first twelve bytes: the EDID header, 59 81 for the letters VLA and 01 00
    // for product code 1, low byte first.
    EXPECT_NE(log.find("00 FF FF FF FF FF FF 00 59 81 01 00"), std::string::npos) << log;
}

TEST_F(DisplayProgram, ButtonsThatDisableThemselvesPassTheFocusOnAndEscapeStillAsks) {
    // Each click disables the clicked button; the focus must go on to a control that takes keys.
    const Step steps[] = {
        {SelectItem, DisplayComboBox, "", Alpha},
        {Click, EstablishedAllButton},
        {ExpectEnabled, EstablishedAllButton, "", 0},
        {ExpectFocusUsable, 0},
        {ExpectDefault, EstablishedAllButton, "", 0},
        {Click, EstablishedNoneButton},
        {ExpectEnabled, EstablishedNoneButton, "", 0},
        {ExpectFocusUsable, 0},
        {ExpectDefault, EstablishedNoneButton, "", 0},
        {Click, EstablishedResetButton},
        {ExpectEnabled, EstablishedResetButton, "", 0},
        {ExpectFocusUsable, 0},
        {ExpectDefault, EstablishedResetButton, "", 0},
        {SelectRow, DetailedListBox, "", 1},
        {Click, DetailedUpButton},
        {ExpectEnabled, DetailedUpButton, "", 0},
        {ExpectFocusUsable, 0},
        {SelectRow, DetailedListBox, "", 1},
        {Click, DetailedDownButton},
        {ExpectEnabled, DetailedDownButton, "", 0},
        {ExpectFocusUsable, 0},
        {SelectRow, DetailedListBox, "", 2},
        {Click, DetailedDeleteButton},
        {ExpectEnabled, DetailedDeleteButton, "", 0},
        {ExpectFocusUsable, 0},
        {ExpectDefault, DetailedDeleteButton, "", 0},
    };
    // In the steps above, Up brings row 1 to the top and Down takes row 1 to the third place, the
    // last one for a resolution, so the clicked button has nowhere further to move the row.
    // Deleting row 2 clears the selection, which disables Delete.
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
    // Escape goes to the control that holds the focus rather than to the window, so the question
    // also shows that the focus landed where keys are handled. The moved and deleted resolutions
    // are still pending, hence the question. End doesn't fit here, as it posts a button click to
    // Main.
    HWND question = Close(Driver.GetFocusedControl(Main), WM_KEYDOWN, VK_ESCAPE);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(Driver.ClickToClose(question, IDYES));
    Main = nullptr;
    EXPECT_EQ(Driver.WaitForExit(ExitTimeoutMs), 0);
}

TEST_F(DisplayProgram, TabFollowsReadingOrderAndTheEstablishedColumns) {
    // From the selector, on the prefix's own monitor: Paste, None, Reset and the buttons that need a
    // selection are disabled. The check boxes are read column by column under their headings, then
    // All.
    const std::vector<int32_t> walk = {DisplayEditButton,
                                       DisplayCopyButton,
                                       DisplayDeleteButton,
                                       EstablishedCheckBox2,
                                       EstablishedCheckBox4,
                                       EstablishedCheckBox5,
                                       EstablishedCheckBox6,
                                       EstablishedCheckBox7,
                                       EstablishedCheckBox8,
                                       EstablishedCheckBox9,
                                       EstablishedCheckBox12,
                                       EstablishedCheckBox13,
                                       EstablishedCheckBox14,
                                       EstablishedCheckBox15,
                                       EstablishedAllButton,
                                       DetailedListBox,
                                       DetailedAddButton,
                                       StandardListBox,
                                       StandardAddButton,
                                       ExtensionListBox,
                                       ExtensionAddButton,
                                       DisplayImportButton,
                                       DisplayExportButton,
                                       IDOK,
                                       IDCANCEL,
                                       DisplayComboBox};
    // The list ends with the selector, where the walk began, so one full round is checked, with no
    // control skipped or visited twice.
    EXPECT_EQ(Driver.WalkTabs(Main, static_cast<int32_t>(walk.size())), walk);
}

TEST_F(DisplayProgram, SelectingAnotherDisplayRepaintsTheWindow) {
    // Each action changes much of the window: Delta and Alpha differ in lists, captions and
    // enabled buttons, and the mark empties the lists. The redraw is checked right after each
    // action, before the next one could hide a missing repaint.
    const Step steps[] = {
        {SelectItem, DisplayComboBox, "", Delta},
        {ExpectRedrawn, DisplayComboBox},
        {SelectItem, DisplayComboBox, "", Alpha},
        {ExpectRedrawn, DisplayComboBox},
        {Click, DisplayDeleteButton},
        {ExpectRedrawn, DisplayDeleteButton},
    };
    EXPECT_EQ(Driver.RunSteps(Main, steps), "");
}

TEST_F(DisplayProgram, DoubleClickEditsTheSelectedRowThoughItsFirstPressClearsTheSelection) {
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    // Row 0 is selected beforehand on purpose: pressing a selected row clears its selection, and
    // the double click begins with such a press. The dialog must still open for that row, which
    // its active width of 1920 shows.
    ASSERT_TRUE(Driver.SelectRow(Main, DetailedListBox, 0));
    HWND dialog = Driver.DoubleClickRowToOpen(Main, DetailedListBox, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Driver.GetText(dialog, DetailedResolutionControlIds::HActive), "1920");
    ASSERT_TRUE(CloseDialog(dialog, IDCANCEL));
    EXPECT_EQ(Driver.GetSelection(Main, DetailedListBox), 0);
}

// Enter and F2 on a row edit it as a double click does, and never act as OK; Del deletes a row
// whose Delete button is enabled.
TEST_F(DisplayProgram, EnterAndF2EditARowAndDelDeletesIt) {
    struct Case {
        const char* Name;
        int32_t List;
        int32_t Row;
        uint32_t Key;
    };
    const Case cases[] = {
        {"Enter on a detailed row", DetailedListBox, 0, VK_RETURN},
        {"F2 on a detailed row", DetailedListBox, 1, VK_F2},
        {"Enter on a standard row", StandardListBox, 1, VK_RETURN},
    };
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Driver.Focus(Main, c.List));
        ASSERT_TRUE(Driver.SelectRow(Main, c.List, c.Row));
        ASSERT_TRUE(Driver.PressKey(Main, c.List, c.Key));
        HWND dialog = Driver.WaitForWindow("#32770", Main);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(CloseDialog(dialog, IDCANCEL));
        // Had Enter acted as OK, the main window would be closing or gone.
        ASSERT_TRUE(IsWindow(Main));
        EXPECT_EQ(Driver.GetSelection(Main, c.List), c.Row);
    }
    // Enter on a row that has no dialog (the name's descriptor) does nothing either.
    ASSERT_TRUE(Driver.SelectRow(Main, DetailedListBox, 3));
    ASSERT_TRUE(Driver.PressKey(Main, DetailedListBox, VK_RETURN));
    ASSERT_TRUE(Driver.WaitForIdle(Main));
    ASSERT_TRUE(IsWindow(Main));
    // Del on the name's row: its Delete button is disabled, nothing is deleted.
    ASSERT_TRUE(Driver.PressKey(Main, DetailedListBox, VK_DELETE));
    ASSERT_TRUE(Driver.WaitForIdle(Main));
    EXPECT_EQ(Driver.GetRowCount(Main, DetailedListBox), 4);
    // Row 2 is 1024x768, a resolution, so its Delete button is enabled and the key works; the row
    // that moves up into its place must not be that resolution.
    ASSERT_TRUE(Driver.SelectRow(Main, DetailedListBox, 2));
    ASSERT_TRUE(Driver.PressKey(Main, DetailedListBox, VK_DELETE));
    ASSERT_TRUE(Driver.WaitForIdle(Main));
    EXPECT_TRUE(StartsWith(DetailedListBox, 0, "1920x1080"));
    EXPECT_TRUE(StartsWith(DetailedListBox, 1, "1280x720"));
    EXPECT_FALSE(StartsWith(DetailedListBox, 2, "1024x768")) << Driver.GetRowText(Main, DetailedListBox, 2);
    EXPECT_EQ(End(IDCANCEL), 0);
    for (const SeedDisplay& seed : Seeds) EXPECT_NE(Reg("query " + OverrideKey(seed)), 0) << seed.Device;
}

// Escape, Cancel and the close box (Alt+F4) ask before edits are discarded: No keeps the window and
// its edits, Yes ends with nothing written. Without edits they end at once.
TEST_F(DisplayProgram, ClosingAfterEditsAsksWhetherToDiscardThem) {
    struct Case {
        const char* Name;
        bool ToFocus;  // the message goes to the focused control rather than the window
        UINT Message;
        // The wParam that goes with Message; it is a key only for WM_KEYDOWN.
        WPARAM Key;
        bool EditCharlie;  // a second display edited too
        const char* Question;
    };
    // The question counts displays, and only the second case edits two, which covers the plural.
    // WM_SYSCOMMAND with SC_CLOSE is what Alt+F4 and the close box lead to.
    const Case cases[] = {
        {"Escape", true, WM_KEYDOWN, VK_ESCAPE, false, "Discard the changes to 1 display?"},
        {"Cancel", false, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), true,
         "Discard the changes to 2 displays?"},
        {"Alt+F4", false, WM_SYSCOMMAND, SC_CLOSE, false, "Discard the changes to 1 display?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // SetUp has started the program for the first case; later cases start it afresh, because
        // the one before ended it with Yes.
        if (Main == nullptr) Launch();
        // Looks up the focus at each call, because selecting and clicking can move it between the
        // two closings; without a focused control the message goes to Main.
        const auto close = [&] {
            HWND target = c.ToFocus ? Driver.GetFocusedControl(Main) : Main;
            return Close(target != nullptr ? target : Main, c.Message, c.Key);
        };
        ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
        ASSERT_TRUE(Driver.Click(Main, EstablishedCheckBox4));
        if (c.EditCharlie) {
            ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Charlie));
            ASSERT_TRUE(Driver.Click(Main, DisplayDeleteButton));
        }
        HWND question = close();
        ASSERT_NE(question, nullptr);
        EXPECT_NE(Driver.FindControl(question, c.Question), nullptr);
        ASSERT_TRUE(Driver.ClickToClose(question, IDNO));
        ASSERT_TRUE(Driver.WaitForIdle(Main));
        // Charlie is still selected in the second case, so Alpha is chosen again before its box is
        // read.
        ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
        EXPECT_TRUE(Driver.IsChecked(Main, EstablishedCheckBox4));
        // The edits survived No, so the second attempt has to ask again; this time Yes lets the
        // program end.
        question = close();
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(Driver.ClickToClose(question, IDYES));
        Main = nullptr;
        EXPECT_EQ(Driver.WaitForExit(ExitTimeoutMs), 0);
        for (const SeedDisplay& seed : Seeds) EXPECT_NE(Reg("query " + OverrideKey(seed)), 0) << seed.Device;
    }
    // Undone edits are no edits: the window closes without a question.
    Launch();
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    ASSERT_TRUE(Driver.Click(Main, EstablishedCheckBox4));
    // The second click returns the box to its loaded state, so the display counts as unedited
    // again.
    ASSERT_TRUE(Driver.Click(Main, EstablishedCheckBox4));
    EXPECT_EQ(Close(Main, WM_SYSCOMMAND, SC_CLOSE), nullptr);
    Main = nullptr;
    EXPECT_EQ(Driver.WaitForExit(ExitTimeoutMs), 0);
}

// Alt and a button's access key click it; a group box's key takes the focus into its group.
TEST_F(DisplayProgram, AltAndAnAccessKeyReachTheirControl) {
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    const char edit = WindowDriverClass::GetAccessKey(GetDlgItem(Main, DisplayEditButton));
    ASSERT_NE(edit, 0);
    ASSERT_TRUE(Driver.PressAccessKey(Main, edit));
    HWND dialog = Driver.WaitForWindow("#32770", Main);
    ASSERT_NE(dialog, nullptr);
    // A label's key takes the focus to its field, a group box's to its first control.
    for (int32_t id : {PropertiesControlIds::SerialIDLabel, PropertiesControlIds::NameGroupBox}) {
        const char key = WindowDriverClass::GetAccessKey(GetDlgItem(dialog, id));
        ASSERT_NE(key, 0);
        ASSERT_TRUE(Driver.PressAccessKey(dialog, key));
        // This relies on the numbering in PropertiesControlIds: the control to be reached has the
        // id that follows its label's or group box's.
        EXPECT_TRUE(Driver.WaitForFocus(dialog, id + 1)) << key;
    }
    ASSERT_TRUE(CloseDialog(dialog, IDCANCEL));
    const char detailed = WindowDriverClass::GetAccessKey(GetDlgItem(Main, DetailedGroupBox));
    ASSERT_NE(detailed, 0);
    ASSERT_TRUE(Driver.PressAccessKey(Main, detailed));
    EXPECT_TRUE(Driver.WaitForFocus(Main, DetailedListBox));
    // The caption reads as plain text although the group box has an access key.
    EXPECT_EQ(Driver.GetText(Main, DetailedGroupBox), " Detailed resolutions (1 slot left) ");
}

// Reset disables itself: the focus that it had goes on inside its group.
TEST_F(DisplayProgram, ResetFromTheKeyboardKeepsTheFocusInItsGroup) {
    struct Case {
        const char* Name;
        int32_t Edit;  // the click that enables Reset
        int32_t Reset;
        int32_t Next;  // where the focus goes on
    };
    // Changing one check box, or emptying the detailed list, enables the Reset button of that
    // group. The focus is expected on the group's first control in tab order.
    const Case cases[] = {
        {"established", EstablishedCheckBox4, EstablishedResetButton, EstablishedCheckBox2},
        {"detailed", DetailedDeleteAllButton, DetailedResetButton, DetailedListBox},
    };
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Driver.Click(Main, c.Edit));
        // A click gives the button the focus, as the keyboard would.
        ASSERT_TRUE(Driver.Click(Main, c.Reset));
        EXPECT_TRUE(Driver.WaitForFocus(Main, c.Next));
        // A disabled Reset also shows that the edit is undone, so the next case starts from the
        // loaded display.
        EXPECT_FALSE(Driver.IsEnabled(Main, c.Reset));
    }
}

// The arrow buttons show glyphs, are named by their captions and have a tooltip each.
TEST_F(DisplayProgram, UpAndDownAreNamedAndHaveTooltips) {
    for (int32_t id : {DetailedUpButton, StandardUpButton, ExtensionUpButton})
        EXPECT_EQ(Driver.GetText(Main, id), "Up") << id;
    for (int32_t id : {DetailedDownButton, StandardDownButton, ExtensionDownButton})
        EXPECT_EQ(Driver.GetText(Main, id), "Down") << id;
    // Carries the owner to look for into the callback and the number of tools out of it, as a
    // callback without captures can't reach the test's local variables.
    struct Search {
        HWND Owner;
        LRESULT Tools;
    } search = {Main, 0};
    // Tooltip controls are top-level popup windows owned by the main window, not children of it,
    // so the windows of its thread are enumerated rather than its child windows.
    EnumThreadWindows(
        GetWindowThreadProcessId(Main, nullptr),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto& wanted = *reinterpret_cast<Search*>(lParam);
            char name[32] = "";
            GetClassNameA(window, name, sizeof(name));
            // The owner test leaves out tooltips that belong to other windows of the thread.
            // TTM_GETTOOLCOUNT passes no pointer, so it can be sent to another process.
            if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 && GetWindow(window, GW_OWNER) == wanted.Owner)
                wanted.Tools += SendMessageA(window, TTM_GETTOOLCOUNT, 0, 0);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    // Three lists with an Up and a Down button each make 3 * 2 = 6 tools.
    EXPECT_EQ(search.Tools, 6);
}
