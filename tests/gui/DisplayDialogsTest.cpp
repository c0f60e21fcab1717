/*
 * Drives the running program through its item dialogs and compares what the dialog fields, the
 * main window's lists and the registry show. A test selects a seeded display, opens a dialog with
 * a main window button, changes fields and closes it through CloseDialog, which lets the main
 * window settle before its lists are read. End then closes the main window and waits for the
 * program to exit; only after that is the registry examined. The helpers below turn the override's
 * registry text back into bytes and cut single descriptors out of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayProgram.h"
#include "model/DetailedResolutionClass.h"
#include "ui/DetailedResolutionControlIds.h"
#include "ui/DisplayControlIds.h"
#include "ui/PropertiesControlIds.h"
#include "ui/StandardResolutionControlIds.h"

// The item dialogs reached from the main window: what OK hands back to its lists and what the main
// window's OK then writes as the override, and what Cancel leaves.

namespace {

using namespace DisplayControlIds;
using Step = DriverStep;
using enum DriverAction;
using DisplayDialogs = DisplayProgram;

// Slot n starts at 54 + 18 x n, so slot 3 covers bytes 108 to 125 and ends right before the
// extension count at 126 and the checksum at 127.
constexpr size_t DescriptorSlot0 = 54;
constexpr size_t DescriptorSize = 18;

std::string Hex(const std::string& text) {
    std::string hex;
    char pair[3];
    // The unsigned type keeps characters from 0x80 up positive; a negative value would print as
    // more than two digits. "Alpha" becomes 416C706861.
    for (unsigned char c : text) {
        snprintf(pair, sizeof(pair), "%02X", c);
        hex += pair;
    }
    return hex;
}

// Block 0 of the seed's override as saved, checked for its length and checksum.
Bytes ReadOverride(const SeedDisplay& seed) {
    // These checks do not stop the test, so a missing value comes back as an empty block. Callers
    // that index into the result have to check its size themselves.
    std::string data;
    EXPECT_TRUE(QueryValue(OverrideKey(seed), "0", data)) << seed.Device;
    const Bytes block = HexToBytes(data);
    EXPECT_EQ(block.size(), 128u);
    // The sum wraps at 256, and a valid block adds up to 0 with its checksum byte included.
    uint8_t sum = 0;
    for (uint8_t byte : block) sum = static_cast<uint8_t>(sum + byte);
    EXPECT_EQ(sum, 0) << "checksum of " << data;
    return block;
}

Descriptor Slot(const Bytes& block, size_t slot) {
    // A block too short for the slot gives all zeros, which then fails the caller's comparison
    // instead of reading past the end.
    Descriptor descriptor{};
    if (block.size() >= DescriptorSlot0 + DescriptorSize * (slot + 1))
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(DescriptorSlot0 + DescriptorSize * slot),
                    DescriptorSize, descriptor.begin());
    return descriptor;
}

}  // namespace

// Add opens on the first resolution made new; CRT standard at 75 Hz becomes the fourth descriptor,
// which pushes the name out of the EDID into the registry values.
TEST_F(DisplayDialogs, DetailedAddIsSavedInTheNextDescriptorSlot) {
    using namespace DetailedResolutionControlIds;
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    HWND dialog = Driver.ClickToOpen(Main, DetailedAddButton);
    ASSERT_NE(dialog, nullptr);
    // The typed 75 is expected as 75.000 only once the focus has left VRate, so the step that
    // focuses HActive must come before the last check.
    EXPECT_EQ(Driver.RunSteps(dialog,
                              std::initializer_list<Step>{
                                  {ExpectText, HActive, "1920"},
                                  {ExpectText, VActive, "1080"},
                                  {SelectItem, TimingComboBox, "", DetailedResolutionClass::CrtStandardMode},
                                  {Focus, VRate},
                                  {Type, VRate, "75"},
                                  {Focus, HActive},
                                  {ExpectText, VRate, "75.000"},
                              }),
              "");
    ASSERT_TRUE(CloseDialog(dialog, IDOK));

    // The expected bytes come from the model class, taken through the same steps as the dialog:
    // the 1080 timing made new, then the mode, then the rate. SetVRate counts in thousandths of a
    // hertz, so 75000 is 75 Hz.
    DetailedResolutionClass expected(DetailedResolutionClass::DescriptorType);
    ASSERT_TRUE(expected.Read(Timing1080.data(), DescriptorSize));
    ASSERT_TRUE(expected.MakeNew(true));
    ASSERT_TRUE(expected.SetMode(DetailedResolutionClass::CrtStandardMode));
    ASSERT_TRUE(expected.SetVRate(75000));
    Descriptor bytes{};
    ASSERT_TRUE(expected.Write(bytes.data(), DescriptorSize));

    // Alpha is seeded with three timings, so the new one is the fourth row, at index 3, and is
    // left selected. With no slot left, Add is disabled.
    EXPECT_EQ(Driver.RunSteps(Main,
                              std::initializer_list<Step>{
                                  {ExpectRowCount, DetailedListBox, "", 4},
                                  {ExpectSelection, DetailedListBox, "", 3},
                                  {ExpectText, DetailedGroupBox, " Detailed resolutions (0 slots left) "},
                                  {ExpectEnabled, DetailedAddButton, "", 0},
                              }),
              "");
    EXPECT_TRUE(StartsWith(DetailedListBox, 3, "1920x1080 @ 75.000 Hz"))
        << Driver.GetRowText(Main, DetailedListBox, 3);
    ASSERT_TRUE(Driver.Screenshot(Main, "veltrane-detailed-added"));
    EXPECT_EQ(End(IDOK), 0);

    const Bytes block = ReadOverride(Seeds[0]);
    EXPECT_EQ(Slot(block, 0), Timing1080);
    EXPECT_EQ(Slot(block, 3), bytes);
    std::string name;
    // VLT_Name holds a byte for the include choice followed by the name in hexadecimal: 01 and
    // 416C706861 here. The name still counts as included although its descriptor has given way to
    // the timing.
    ASSERT_TRUE(QueryValue(OverrideKey(Seeds[0]), "VLT_Name", name));
    EXPECT_EQ(name, "01" + Hex("Alpha"));
    // A null name asks for the key's default value, which carries the plain name when the EDID has
    // no descriptor for it.
    ASSERT_TRUE(QueryValue(OverrideKey(Seeds[0]), nullptr, name));
    EXPECT_EQ(name, "Alpha");
}

TEST_F(DisplayDialogs, StandardAddIsSavedAsTheNextTwoByteCode) {
    using namespace StandardResolutionControlIds;
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    HWND dialog = Driver.ClickToOpen(Main, StandardAddButton);
    ASSERT_NE(dialog, nullptr);
    // The row is looked up by its text, so the test does not depend on the order of the mode list.
    // An empty text is taken as the end of the list and stops a search that would otherwise never
    // finish.
    int32_t mode = 0;
    while (Driver.GetItemText(dialog, ModeComboBox, mode) != "1600x900 (16:9)") {
        ASSERT_NE(Driver.GetItemText(dialog, ModeComboBox, mode), "") << "no 1600x900 row";
        mode++;
    }
    EXPECT_EQ(Driver.RunSteps(dialog,
                              std::initializer_list<Step>{
                                  {SelectItem, ModeComboBox, "", mode},
                                  {ExpectText, Rate, "60"},
                              }),
              "");
    ASSERT_TRUE(CloseDialog(dialog, IDOK));
    // Alpha starts with two standard resolutions; the new one goes last, at index 2.
    EXPECT_EQ(Driver.RunSteps(Main,
                              std::initializer_list<Step>{
                                  {ExpectRowCount, StandardListBox, "", 3},
                                  {ExpectSelection, StandardListBox, "", 2},
                                  {ExpectRowText, StandardListBox, "1600x900 (16:9) @ 60 Hz", 2},
                                  {ExpectText, StandardGroupBox, " Standard resolutions (11 slots left) "},
                              }),
              "");
    EXPECT_EQ(End(IDOK), 0);

    const Bytes block = ReadOverride(Seeds[0]);
    // The iterators below reach up to byte 54, so a shorter block has to end the test here.
    ASSERT_EQ(block.size(), 128u);
    // 1600 = (0xA9 + 31) x 8; aspect 16:9 and 60 Hz give 0xC0.
    const Bytes codes = {0x81, 0x80, 0xA9, 0x40, 0xA9, 0xC0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Bytes 38 to 53 hold eight two-byte codes. Alpha's two seeded codes stay in front, the new
    // one comes third and the five unused pairs read 01 01.
    EXPECT_EQ(Bytes(block.begin() + 38, block.begin() + 54), codes);
    // The name keeps its descriptor, as the new resolution fits among the two-byte codes.
    EXPECT_EQ(Slot(block, 3), Text(0xFC, "Alpha"));
}

// The name in the EDID's first free slot when it is included, otherwise only in the registry.
TEST_F(DisplayDialogs, PropertiesNameIsSavedInTheDescriptorAndTheRegistryValues) {
    using namespace PropertiesControlIds;
    // DefaultValue tells whether the key's default value is expected to hold the name, which is so
    // only when the name is left out of the EDID.
    struct Case {
        bool Included;
        Descriptor Slot0;
        const char* VLTName;
        bool DefaultValue;
    };
    const Case cases[] = {
        {true, Text(0xFC, "Office 27"), "01", false},
        {false, Descriptor{0, 0, 0, 0x10}, "00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Included ? "included" : "left out");
        // The first case uses the program started by SetUp. End has cleared Main by the second, so
        // Launch seeds the displays again and removes the first case's override.
        if (Main == nullptr) {
            ASSERT_NO_FATAL_FAILURE(Launch());
        }
        ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Charlie));
        HWND dialog = Driver.ClickToOpen(Main, DisplayEditButton);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Driver.RunSteps(dialog,
                                  std::initializer_list<Step>{
                                      {ExpectText, Name, "Charlie"},
                                      {ExpectChecked, IncludeName, "", 1},
                                      {Type, Name, "Office 27"},
                                  }),
                  "");
        // The box starts checked, as the steps above confirm, so one click clears it.
        if (!c.Included) {
            EXPECT_TRUE(Driver.Click(dialog, IncludeName));
        }
        ASSERT_TRUE(CloseDialog(dialog, IDOK));
        EXPECT_EQ(Driver.GetItemText(Main, DisplayComboBox, Charlie), "VLC0003 - Office 27");
        EXPECT_EQ(Rows(DetailedListBox),
                  (c.Included ? std::vector<std::string>{"No detailed resolutions", "Name: Office 27"}
                              : std::vector<std::string>{"No detailed resolutions"}));
        EXPECT_EQ(End(IDOK), 0);

        const Bytes block = ReadOverride(Seeds[2]);
        // Charlie's name is seeded in slot 0. The new name replaces it there, or an unused
        // descriptor with tag 0x10 takes its place.
        EXPECT_EQ(Slot(block, 0), c.Slot0);
        std::string value;
        ASSERT_TRUE(QueryValue(OverrideKey(Seeds[2]), "VLT_Name", value));
        EXPECT_EQ(value, c.VLTName + Hex("Office 27"));
        // A successful query is not enough: the text must match too, so a missing default value
        // and one with other text both count as false.
        EXPECT_EQ(QueryValue(OverrideKey(Seeds[2]), nullptr, value) && value == "Office 27", c.DefaultValue)
            << value;
    }
}

// Each dialog closed with Cancel after a change leaves the lists and the selector as they were;
// Cancel in the main window then writes nothing, not even what a dialog confirmed.
TEST_F(DisplayDialogs, CancelLeavesTheListsAndTheMainWindowsCancelWritesNothing) {
    struct Case {
        const char* Dialog;
        int32_t Button;
        int32_t Row;  // selected before the button, -1 for none
        int32_t Field;
        const char* Text;
    };
    const Case cases[] = {
        {"properties", DisplayEditButton, -1, PropertiesControlIds::Name, "Changed"},
        {"detailed add", DetailedAddButton, -1, DetailedResolutionControlIds::HActive, "1280"},
        {"detailed edit", DetailedEditButton, 0, DetailedResolutionControlIds::HActive, "1280"},
        {"standard add", StandardAddButton, -1, StandardResolutionControlIds::Rate, "75"},
        {"standard edit", StandardEditButton, 0, StandardResolutionControlIds::Rate, "75"},
    };
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    // The state before the first dialog is the reference for every case, so a change that slips
    // through one Cancel also fails the cases after it.
    const std::string line = Driver.GetItemText(Main, DisplayComboBox, Alpha);
    const std::vector<std::string> detailed = Rows(DetailedListBox);
    const std::vector<std::string> standard = Rows(StandardListBox);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dialog);
        if (c.Row >= 0) {
            // The edit buttons work on a selected row, and the button decides which list it is
            // selected in.
            const int32_t list = c.Button == DetailedEditButton ? DetailedListBox : StandardListBox;
            ASSERT_TRUE(Driver.SelectRow(Main, list, c.Row));
        }
        HWND dialog = Driver.ClickToOpen(Main, c.Button);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Driver.Type(dialog, c.Field, c.Text));
        // Proves that the change reached the field; without it, Cancel would have nothing to
        // discard and the case would pass for no reason.
        EXPECT_EQ(Driver.GetText(dialog, c.Field), c.Text);
        ASSERT_TRUE(CloseDialog(dialog, IDCANCEL));
        EXPECT_EQ(Driver.GetItemText(Main, DisplayComboBox, Alpha), line);
        EXPECT_EQ(Rows(DetailedListBox), detailed);
        EXPECT_EQ(Rows(StandardListBox), standard);
        // A Reset button that is still disabled shows that the main window does not regard the
        // list as changed.
        EXPECT_FALSE(Driver.IsEnabled(Main, DetailedResetButton));
        EXPECT_FALSE(Driver.IsEnabled(Main, StandardResetButton));
    }
    // This addition is confirmed, giving the main window a pending third row to throw away on its
    // own Cancel.
    HWND dialog = Driver.ClickToOpen(Main, StandardAddButton);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(CloseDialog(dialog, IDOK));
    EXPECT_EQ(Driver.GetRowCount(Main, StandardListBox), 3);
    EXPECT_EQ(End(IDCANCEL), 0);
    // A failing query means that the key does not exist. Launch removed older overrides, so one
    // found here would come from this run.
    for (const SeedDisplay& seed : Seeds) EXPECT_NE(Reg("query " + OverrideKey(seed)), 0) << seed.Device;
}
