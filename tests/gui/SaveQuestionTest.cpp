#include <gtest/gtest.h>

#include <string>

#include "DisplayProgram.h"
#include "model/DetailedResolutionClass.h"
#include "ui/DetailedResolutionControlIds.h"
#include "ui/DisplayControlIds.h"

// The question before OK saves an edit that adds a problem to a display's EDID. An edit that adds
// none saves without it (DisplayProgram's OKWritesTheOverrideOfTheChangedDisplayOnly). And the
// line of the detailed resolution dialog that names the monitor's limit a timing goes beyond.

namespace {

using namespace DisplayControlIds;
using Step = DriverStep;
using enum DriverAction;

// The message box's text, in the static control that Wine and Windows give it.
std::string QuestionText(const WindowDriverClass& driver, HWND box) {
    for (int32_t id : {100, 0xFFFF}) {
        const std::string text = driver.GetText(box, id);
        if (!text.empty()) return text;
    }
    return "";
}

class SaveQuestion : public DisplayProgram {
protected:
    // Adds to Alpha the detailed resolution that Add prepares, a copy of its first one, and clicks
    // OK; the question that opens.
    HWND AddDuplicateAndClickOK() {
        EXPECT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
        HWND dialog = Driver.ClickToOpen(Main, DetailedAddButton);
        if (dialog == nullptr || !CloseDialog(dialog, IDOK)) return nullptr;
        EXPECT_EQ(Driver.GetRowCount(Main, DetailedListBox), 4);
        return Driver.ClickToOpen(Main, IDOK);
    }
};

}  // namespace

TEST_F(SaveQuestion, AnEditThatAddsAProblemAsksAndNoWritesNothing) {
    HWND box = AddDuplicateAndClickOK();
    ASSERT_NE(box, nullptr);
    char caption[64] = "";
    GetWindowTextA(box, caption, sizeof caption);
    EXPECT_STREQ(caption, "Veltrane");
    const std::string text = QuestionText(Driver, box);
    EXPECT_NE(
        text.find(
            "VLA0001 - Alpha:\nwarning: block 0 (base block), detailed timing 4, 1920x1080 @ 60 Hz: the "
            "same timing as detailed timing 1\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("Save anyway?"), std::string::npos) << text;
    EXPECT_TRUE(Driver.Screenshot(box, "save-question"));
    ASSERT_TRUE(CloseDialog(box, IDNO));
    EXPECT_TRUE(IsWindow(Main));
    EXPECT_NE(Reg("query " + OverrideKey(Seeds[0])), 0);
    EXPECT_EQ(End(IDCANCEL), 0);
    EXPECT_NE(Reg("query " + OverrideKey(Seeds[0])), 0);
}

TEST_F(SaveQuestion, YesSavesAsOKAlwaysDid) {
    HWND box = AddDuplicateAndClickOK();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Driver.ClickToClose(box, IDYES));
    Main = nullptr;
    EXPECT_EQ(Driver.WaitForExit(ExitTimeoutMs), 0);
    std::string value;
    ASSERT_EQ(Reg("query " + OverrideKey(Seeds[0]) + " /v 0", &value), 0);
    // The fourth descriptor slot (byte 108) holds the copy of the first timing.
    const size_t data = value.find("00FFFFFFFFFFFF00");
    ASSERT_NE(data, std::string::npos) << value;
    EXPECT_EQ(value.substr(data + 2 * 108, 8), value.substr(data + 2 * 54, 8)) << value;
}

// Bravo's range limits are 56-76 Hz, 30-83 kHz and 170 MHz.
TEST_F(DisplayProgram, DetailedDialogNamesTheRangeLimitATimingGoesBeyond) {
    using namespace DetailedResolutionControlIds;
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Bravo));
    HWND dialog = Driver.ClickToOpen(Main, DetailedAddButton);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Driver.RunSteps(dialog,
                              std::initializer_list<Step>{
                                  {SelectItem, TimingComboBox, "", DetailedResolutionClass::CrtStandardMode},
                                  {Type, HActive, "1280"},
                                  {Type, VActive, "720"},
                                  {Type, VRate, "75"},
                                  {ExpectText, LimitsWarning, ""},
                                  {Type, VRate, "85"},
                                  {ExpectText, LimitsWarning, "Outside the range limits' 56-76 Hz"},
                              }),
              "");
    EXPECT_TRUE(Driver.Screenshot(dialog, "detailed-dialog-limits"));
    ASSERT_TRUE(CloseDialog(dialog, IDCANCEL));
}
