#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WindowDriverClass.h"
#include "displays/RegistryClass.h"
#include "displays/RegistryFileClass.h"
#include "ui/DisplayControlIds.h"

// veltrane.exe driven from outside on the test prefix, seeded with four displays by reg import; the
// registry is read back with reg.exe, and the prefix's display key is restored afterwards.

namespace {

using namespace DisplayControlIds;
using Step = DriverStep;
using enum DriverAction;
using Bytes = std::vector<uint8_t>;
using Block = std::array<uint8_t, 128>;
using Descriptor = std::array<uint8_t, 18>;

constexpr uint32_t ExitTimeoutMs = 20000;
const std::string DisplayKey = std::string("HKEY_LOCAL_MACHINE\\") + RegistryClass::DisplayKeyPath;

// Runs Wine's reg.exe; its exit code, its output in output when given.
int Reg(const std::string& arguments, std::string* output = nullptr) {
    const int status = std::system(("reg " + arguments + " >reg-output.txt 2>&1").c_str());
    if (output != nullptr) {
        std::ifstream file("reg-output.txt", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        *output = text.str();
    }
    return status;
}

// --- EDID base blocks as the seeded monitors report them ---

Descriptor Detailed(std::initializer_list<uint8_t> bytes) {
    Descriptor descriptor{};
    std::copy(bytes.begin(), bytes.end(), descriptor.begin());
    return descriptor;
}

Descriptor Text(uint8_t tag, const char* text) {
    Descriptor descriptor = {0, 0, 0, tag, 0};
    size_t i = 5;
    for (; *text != '\0'; text++) descriptor[i++] = static_cast<uint8_t>(*text);
    descriptor[i++] = 0x0A;
    for (; i < descriptor.size(); i++) descriptor[i] = 0x20;
    return descriptor;
}

Descriptor RangeLimits() {
    return {0, 0, 0, 0xFD, 0, 56, 76, 30, 83, 17, 0, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
}

Descriptor Dummy() { return {0, 0, 0, 0x10}; }

// Six standard timings 16:9 at 60 Hz and up, their widths from the first code on.
Descriptor StandardTimings(uint8_t firstCode) {
    Descriptor descriptor = {0, 0, 0, 0xFA, 0};
    for (int32_t i = 0; i < 6; i++) {
        descriptor[5 + 2 * i] = static_cast<uint8_t>(firstCode + i);
        descriptor[6 + 2 * i] = static_cast<uint8_t>(0xC0 + i);
    }
    descriptor[17] = 0x0A;
    return descriptor;
}

const Descriptor Timing1080 = Detailed({0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C, 0x45,
                                        0x00, 0x56, 0x50, 0x21, 0x00, 0x00, 0x1E});
const Descriptor Timing720 = Detailed({0x01, 0x1D, 0x00, 0x72, 0x51, 0xD0, 0x1E, 0x20, 0x6E, 0x28, 0x55, 0x00,
                                       0x56, 0x50, 0x21, 0x00, 0x00, 0x1E});
const Descriptor Timing768 = Detailed({0x64, 0x19, 0x00, 0x40, 0x41, 0x00, 0x26, 0x30, 0x18, 0x88, 0x36, 0x00,
                                       0x56, 0x50, 0x21, 0x00, 0x00, 0x18});

// A digital EDID 1.3 base block of manufacturer "VL<letter>" and product code number.
Block BaseBlock(char letter, uint8_t number, std::array<uint8_t, 3> established, const Bytes& standard,
                const std::array<Descriptor, 4>& descriptors) {
    Block block = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    const uint16_t manufacturer =
        static_cast<uint16_t>((('V' - 64) << 10) | (('L' - 64) << 5) | (letter - 64));
    block[8] = static_cast<uint8_t>(manufacturer >> 8);
    block[9] = static_cast<uint8_t>(manufacturer);
    block[10] = number;
    block[16] = 1;
    block[17] = 30;
    block[18] = 1;
    block[19] = 3;
    block[20] = 0x80;
    block[21] = 52;
    block[22] = 29;
    block[23] = 120;
    block[24] = 0x0A;
    std::copy(established.begin(), established.end(), block.begin() + 35);
    for (size_t i = 0; i < 16; i++) block[38 + i] = i < standard.size() ? standard[i] : 0x01;
    for (size_t k = 0; k < 4; k++)
        std::copy(descriptors[k].begin(), descriptors[k].end(), block.begin() + 54 + 18 * k);
    uint8_t sum = 0;
    for (size_t i = 0; i < 127; i++) sum = static_cast<uint8_t>(sum + block[i]);
    block[127] = static_cast<uint8_t>(-sum);
    return block;
}

const Bytes EightStandard = {0x31, 0x40, 0x3B, 0x40, 0x45, 0x40, 0x61, 0x40,
                             0x71, 0x4F, 0x81, 0x40, 0x81, 0x80, 0xA9, 0x40};

struct SeedDisplay {
    const char* Device;
    const char* Name;
    Block EDID;
};

// A: three detailed resolutions and a name; B: 14 standard resolutions, which take one slot, and
// descriptors of the properties; C: a name and free slots; D: 32 standard resolutions, 8 in the
// base block and 24 in all four slots.
const SeedDisplay Seeds[] = {
    {"VLA0001", "Alpha",
     BaseBlock('A', 1, {0x21, 0x08, 0x00}, {0x81, 0x80, 0xA9, 0x40},
               {Timing1080, Timing720, Timing768, Text(0xFC, "Alpha")})},
    {"VLB0002", "Bravo",
     BaseBlock('B', 2, {}, EightStandard,
               {StandardTimings(0x91), RangeLimits(), Text(0xFC, "Bravo"), Text(0xFF, "B-1")})},
    {"VLC0003", "Charlie", BaseBlock('C', 3, {}, {}, {Text(0xFC, "Charlie"), Dummy(), Dummy(), Dummy()})},
    {"VLD0004", "Delta",
     BaseBlock('D', 4, {}, EightStandard,
               {StandardTimings(0x91), StandardTimings(0x99), StandardTimings(0xA1), StandardTimings(0xA9)})},
};

std::string InstanceKey(const SeedDisplay& seed) {
    return std::string(RegistryClass::DisplayKeyPath) + "\\" + seed.Device + "\\1&inst";
}

std::string OverrideKey(const SeedDisplay& seed) {
    return "\"HKEY_LOCAL_MACHINE\\" + InstanceKey(seed) + "\\Device Parameters\\EDID_OVERRIDE\"";
}

bool Seed() {
    RegistryFileClass file;
    for (const SeedDisplay& seed : Seeds) {
        file.AddSection({std::string(RegistryClass::DisplayKeyPath) + "\\" + seed.Device, true, {}});
        const std::string description = std::string("%1;") + seed.Name;
        file.AddSection({InstanceKey(seed),
                         false,
                         {{"DeviceDesc", false, RegistryClass::RegSz,
                           Bytes(description.begin(), description.end() + 1)}}});
        file.AddSection(
            {InstanceKey(seed) + "\\Device Parameters",
             false,
             {{"EDID", false, RegistryClass::RegBinary, Bytes(seed.EDID.begin(), seed.EDID.end())}}});
    }
    return file.WriteFile("seed.reg", RegistryFileClass::Format::Ansi) && Reg("import seed.reg") == 0;
}

// The prefix's display key as the suite found it, put back when the suite ends.
class DisplayKeyBackup : public testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(Reg("export \"" + DisplayKey + "\" display-backup.reg /y"), 0); }
    void TearDown() override { EXPECT_TRUE(Restore()); }
    static bool Restore() {
        return Reg("delete \"" + DisplayKey + "\" /f") == 0 && Reg("import display-backup.reg") == 0;
    }
};

[[maybe_unused]] const testing::Environment* const Backup =
    testing::AddGlobalTestEnvironment(new DisplayKeyBackup);

// The program started for editing on the seeded displays, with its main window.
class DisplayProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Seed());
        ASSERT_TRUE(Driver.Start(VELTRANE_PROGRAM, "--edit"));
        Main = Driver.WaitForWindow("#32770", nullptr);
        ASSERT_NE(Main, nullptr);
    }
    void TearDown() override {
        if (Main != nullptr && IsWindow(Main)) {
            EXPECT_TRUE(Driver.Click(Main, IDCANCEL));
            EXPECT_EQ(Driver.WaitForExit(ExitTimeoutMs), 0);
        }
    }
    // Ends the program with the button; its exit code.
    int32_t End(int32_t button) {
        EXPECT_TRUE(Driver.Click(Main, button));
        Main = nullptr;
        return Driver.WaitForExit(ExitTimeoutMs);
    }
    bool StartsWith(int32_t list, int32_t row, const std::string& text) const {
        return Driver.GetRowText(Main, list, row).rfind(text, 0) == 0;
    }

    WindowDriverClass Driver;
    HWND Main = nullptr;
};

// The selector's items: the prefix's own monitor first (it is present), then the seeds by their line.
constexpr int32_t Alpha = 1;
constexpr int32_t Bravo = 2;
constexpr int32_t Charlie = 3;
constexpr int32_t Delta = 4;

}  // namespace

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
        bool Usable;
        const char* Caption;
    };
    const Case cases[] = {
        {Bravo, 3, true, true, " Detailed resolutions (3 slots left) "},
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
    const std::string first = Driver.GetRowText(Main, DetailedListBox, 0);
    const std::string second = Driver.GetRowText(Main, DetailedListBox, 1);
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
    ASSERT_TRUE(Driver.Click(Main, DisplayDeleteButton));
    const std::string line = Driver.GetItemText(Main, DisplayComboBox, Alpha);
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
    for (const SeedDisplay& seed : Seeds) EXPECT_NE(Reg("query " + OverrideKey(seed)), 0) << seed.Device;
}

// Switching displays refreshes the check boxes without changing the display that was left, so only
// the edited display gets an override.
TEST_F(DisplayProgram, OKWritesTheOverrideOfTheChangedDisplayOnly) {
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
    EXPECT_EQ(value.substr(data + 2 * 35, 4), "2908") << value;
    for (const SeedDisplay& seed : Seeds) {
        if (&seed != &Seeds[0]) {
            EXPECT_NE(Reg("query " + OverrideKey(seed)), 0) << seed.Device;
        }
    }
}

TEST(DisplayProgramStart, WithoutArgumentsTheProgramAppendsEachDisplayToTheLogAndEnds) {
    ASSERT_TRUE(Seed());
    DeleteFileA("test.log");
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
    EXPECT_NE(log.find("00 FF FF FF FF FF FF 00 59 81 01 00"), std::string::npos) << log;
}
