/*
 * Drives the properties dialog in a running program and checks both its live state and the text
 * reported when it closes. The fixture opens the dialog on the same fixed properties for each
 * test, and Run sends a list of steps to it, with an empty string as the expected answer. The
 * steps work on one live dialog, so a later step builds on what the earlier ones typed or clicked.
 * Close then ends the dialog and returns the result code with the properties, which tells accepted
 * changes from discarded ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DialogProgramClass.h"
#include "ui/PropertiesControlIds.h"

namespace {

using namespace PropertiesControlIds;
using Step = DriverStep;
using enum DriverAction;

// The properties that the dialogs program opens the dialog on.
constexpr const char* Unchanged =
    "ProductID=VLT0001\nSerialID=12345\nName=Test monitor\nIncludeName=1\nSerialNumber=SN42\n"
    "IncludeSerialNumber=0\nRange=50,75,30,83,170\nIncludeRangeLimits=0\n";

class PropertiesDialog : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no step runs without an
    // open dialog.
    void SetUp() override { ASSERT_TRUE(Program.Open("properties", "")); }
    std::string Run(std::initializer_list<Step> steps) {
        return Program.GetDriver().RunSteps(Program.GetDialog(), steps);
    }
    DialogProgramClass Program;
};

}  // namespace

TEST_F(PropertiesDialog, ProductIDIsUpperCasedAfterLeavingItAndResetBringsBackTheDevicesID) {
    // The lower-case text has to survive while the field has the focus; moving the focus to
    // SerialID is what turns "abc1234" into "ABC1234". The last text typed, after Reset, is the
    // one that Close reports below.
    EXPECT_EQ(Run({
                  {ExpectText, NameGroupBox, " Name (13 characters max) "},
                  {ExpectText, ProductID, "VLT0001"},
                  {ExpectEnabled, ProductIDResetButton, "", 0},
                  {Focus, ProductID},
                  {Type, ProductID, "abc1234"},
                  {ExpectText, ProductID, "abc1234"},
                  {ExpectEnabled, ProductIDResetButton, "", 1},
                  {Focus, SerialID},
                  {ExpectText, ProductID, "ABC1234"},
                  {ExpectColour, ProductID, "", Normal},
                  // Outside A to Z the field is red, yet the model's rule accepts "[".
                  {Type, ProductID, "AB[1234"},
                  {ExpectColour, ProductID, "", Red},
                  {ExpectEnabled, IDOK, "", 1},
                  {Click, ProductIDResetButton},
                  {ExpectText, ProductID, "VLT0001"},
                  {ExpectEnabled, ProductIDResetButton, "", 0},
                  {Type, ProductID, "XYZ00AF"},
              }),
              "");
    // A copy is needed because replace changes the string in place. Old and new ID both have 7
    // characters, and the remaining properties must come back unchanged.
    std::string expected = Unchanged;
    EXPECT_EQ(Program.Close(IDOK), "Result=1\n" + expected.replace(expected.find("VLT0001"), 7, "XYZ00AF"));
}

TEST_F(PropertiesDialog, SerialIDOutsideItsRangeOrEmptyIsRedAndDisablesOK) {
    // 4294967295 is the largest unsigned 32-bit number and is accepted, while one more is refused.
    // The name and the check box are changed last, so that Cancel has valid edits to discard.
    EXPECT_EQ(Run({
                  {Type, SerialID, ""},
                  {ExpectEnabled, IDOK, "", 0},
                  {Type, SerialID, "4294967296"},
                  {ExpectColour, SerialID, "", Red},
                  {ExpectEnabled, IDOK, "", 0},
                  {Type, SerialID, "4294967295"},
                  {ExpectColour, SerialID, "", Normal},
                  {ExpectEnabled, IDOK, "", 1},
                  {Type, Name, "Other"},
                  {Click, IncludeSerialNumber},
              }),
              "");
    // Cancel discards every change.
    EXPECT_EQ(Program.Close(IDCANCEL), "Result=2\n" + std::string(Unchanged));
}

TEST_F(PropertiesDialog, RangeLimitsArePartlyEmptyNotAcceptableAndAllEmptyAcceptable) {
    // A minimum of 80 over a maximum of 75 marks both fields red. The limits are then emptied one
    // after the other: with only MaxPClock still filled OK stays disabled, and emptying this fifth
    // field enables it.
    EXPECT_EQ(Run({
                  {Type, MaxVRate, ""},
                  {ExpectColour, MinVRate, "", Normal},
                  {ExpectEnabled, IDOK, "", 0},
                  {Type, MinVRate, "80"},
                  {Type, MaxVRate, "75"},
                  {ExpectColour, MinVRate, "", Red},
                  {ExpectColour, MaxVRate, "", Red},
                  {Type, MaxPClock, "175"},
                  {ExpectColour, MaxPClock, "", Red},
                  {Type, MinVRate, ""},
                  {Type, MaxVRate, ""},
                  {Type, MinHRate, ""},
                  {Type, MaxHRate, ""},
                  {ExpectEnabled, IDOK, "", 0},
                  {Type, MaxPClock, ""},
                  {ExpectEnabled, IDOK, "", 1},
                  {Click, IncludeRangeLimits},
                  {Type, SerialNumber, "ABC-99"},
              }),
              "");
    // The picture has to be taken before Close, while the dialog still exists.
    ASSERT_TRUE(Program.GetDriver().Screenshot(Program.GetDialog(), "properties-dialog"));
    EXPECT_EQ(Program.Close(IDOK),
              "Result=1\nProductID=VLT0001\nSerialID=12345\nName=Test monitor\nIncludeName=1\n"
              "SerialNumber=ABC-99\nIncludeSerialNumber=0\nRange=blank,blank,blank,blank,blank\n"
              "IncludeRangeLimits=1\n");
}

TEST_F(PropertiesDialog, ResetPassesTheFocusOnAndEscapeStillCloses) {
    WindowDriverClass& driver = Program.GetDriver();
    // The click on Reset disables the very button that was clicked, so the focus and the default
    // role must move on to controls that can still use them.
    EXPECT_EQ(Run({
                  {Type, ProductID, "abc1234"},
                  {Click, ProductIDResetButton},
                  {ExpectEnabled, ProductIDResetButton, "", 0},
                  {ExpectFocusUsable, 0},
                  {ExpectDefault, ProductIDResetButton, "", 0},
                  {ExpectDefault, IDOK, "", 1},
              }),
              "");
    // No control is named here: the key goes to the focus, so this step depends on the focus
    // having left the disabled button.
    EXPECT_TRUE(driver.PressKeyOnFocus(Program.GetDialog(), VK_ESCAPE));
    EXPECT_EQ(Program.GetDriver().WaitForExit(20000), IDCANCEL);
}

TEST_F(PropertiesDialog, TabFollowsTheGroupsInReadingOrder) {
    // The focus starts in the name; Reset is disabled.
    const std::vector<int32_t> walk = {
        IncludeName,        ProductID, SerialID, SerialNumber, IncludeSerialNumber,
        MinVRate,           MaxVRate,  MinHRate, MaxHRate,     MaxPClock,
        IncludeRangeLimits, IDOK,      IDCANCEL, Name};
    // The walk takes 14 steps and ends in Name, where it began, so a missing, extra or misplaced
    // tab stop changes the list.
    EXPECT_EQ(Program.GetDriver().WalkTabs(Program.GetDialog(), static_cast<int32_t>(walk.size())), walk);
    // Past Cancel, in the name field, the default role is OK's again.
    EXPECT_EQ(Run({{ExpectDefault, IDOK, "", 1}, {ExpectDefault, IDCANCEL, "", 0}}), "");
}
