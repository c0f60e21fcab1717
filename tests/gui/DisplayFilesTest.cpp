#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "DisplayProgram.h"
#include "ui/DisplayControlIds.h"

// Import and Export of the main window through the common file dialogs, worked as a user does:
// the file name typed into the dialog's name field, the filter and the added check box chosen.

namespace {

using namespace DisplayControlIds;
using Step = DriverStep;
using enum DriverAction;
using DisplayFiles = DisplayProgram;

// The common file dialogs' file name field and file type list.
constexpr int32_t FileNameField = 0x47c;
constexpr int32_t FileTypeList = 0x470;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

std::string Raw(const Block& block) { return std::string(block.begin(), block.end()); }

// Hexadecimal byte pairs, 16 a line, lines ending in CR LF.
std::string HexDump(const Block& block) {
    std::string text;
    char pair[4];
    for (size_t i = 0; i < block.size(); i++) {
        snprintf(pair, sizeof(pair), i % 16 == 0 ? "%02X" : " %02X", block[i]);
        text += pair;
        if (i % 16 == 15) text += "\r\n";
    }
    return text;
}

}  // namespace

// The format follows the chosen file type, not the extension typed; the seed's bytes come back as
// loaded, since the block is already in its normalised form.
TEST_F(DisplayFiles, ExportWritesTheChosenFileTypeToTheTypedPath) {
    struct Case {
        const char* Name;
        int32_t FileType;  // index in the dialog's file type list
        std::string Contents;
    };
    const Case cases[] = {
        {"alpha.bin", 0, Raw(Seeds[0].EDID)},
        {"alpha-text.bin", 3, HexDump(Seeds[0].EDID)},
    };
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = ScratchPath(c.Name);
        DeleteFileA(path.c_str());
        HWND dialog = Driver.ClickToOpen(Main, DisplayExportButton);
        ASSERT_NE(dialog, nullptr);
        char title[64] = "";
        SendMessageA(dialog, WM_GETTEXT, sizeof(title), reinterpret_cast<LPARAM>(title));
        EXPECT_STREQ(title, "Export");
        EXPECT_EQ(Driver.RunSteps(dialog,
                                  std::initializer_list<Step>{
                                      {Type, FileNameField, path.c_str()},
                                      {SelectItem, FileTypeList, "", c.FileType},
                                  }),
                  "");
        ASSERT_TRUE(CloseDialog(dialog, IDOK));
        EXPECT_EQ(ReadFile(path), c.Contents);
    }
}

// Without "Import complete EDID" the display keeps its product ID and name and takes the lists of
// the file; with it, the file's identity too.
TEST_F(DisplayFiles, ImportTakesTheFilesListsAndItsIdentityOnlyWhenComplete) {
    struct Case {
        bool Complete;
        const char* Line;
        const char* FirstDetailedRow;
    };
    // The file's name, serial number and range limits, all included, leave no slot for the
    // placeholder row; without them the display's own properties leave one.
    const Case cases[] = {
        {false, "VLA0001 - Alpha", "No detailed resolutions"},
        {true, "VLB0002 - Bravo", "Standard resolutions (6 resolutions)"},
    };
    const std::string path = ScratchPath("bravo.bin");
    WriteFile(path, Raw(Seeds[1].EDID));
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Complete ? "complete" : "lists only");
        HWND dialog = Driver.ClickToOpen(Main, DisplayImportButton);
        ASSERT_NE(dialog, nullptr);
        HWND complete = Driver.FindControl(dialog, "Import complete EDID");
        ASSERT_NE(complete, nullptr);
        EXPECT_FALSE(Driver.IsChecked(GetParent(complete), GetDlgCtrlID(complete)));
        EXPECT_TRUE(Driver.Type(dialog, FileNameField, path.c_str()));
        if (c.Complete) {
            EXPECT_TRUE(Driver.Click(GetParent(complete), GetDlgCtrlID(complete)));
        }
        ASSERT_TRUE(CloseDialog(dialog, IDOK));
        EXPECT_EQ(Driver.GetItemText(Main, DisplayComboBox, Alpha), c.Line);
        EXPECT_EQ(Driver.RunSteps(Main,
                                  std::initializer_list<Step>{
                                      {ExpectRowCount, StandardListBox, "", 14},
                                      {ExpectRowText, DetailedListBox, c.FirstDetailedRow, 0},
                                      {ExpectChecked, EstablishedCheckBox2, "", 0},
                                      {ExpectEnabled, DetailedResetButton, "", 1},
                                  }),
                  "");
    }
}

// A failed import names the file and why it failed, and changes nothing.
TEST_F(DisplayFiles, AFailedImportSaysWhichFileAndWhyAndChangesNothing) {
    struct Case {
        const char* Name;
        std::string Contents;
        const char* Reason;
    };
    const Case cases[] = {
        {"no-edid.txt", "not an EDID\r\n", "not an EDID (no complete block)"},
        {"large.bin", std::string((4 << 20) + 1, '\0'), "larger than 4 MiB"},
    };
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    const std::vector<std::string> detailed = Rows(DetailedListBox);
    const std::vector<std::string> standard = Rows(StandardListBox);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = ScratchPath(c.Name);
        WriteFile(path, c.Contents);
        HWND dialog = Driver.ClickToOpen(Main, DisplayImportButton);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Driver.Type(dialog, FileNameField, path.c_str()));
        ASSERT_TRUE(Driver.ClickToClose(dialog, IDOK));
        HWND message = Driver.WaitForWindow("#32770", Main);
        ASSERT_NE(message, nullptr);
        char title[64] = "";
        SendMessageA(message, WM_GETTEXT, sizeof(title), reinterpret_cast<LPARAM>(title));
        EXPECT_STREQ(title, "Import");
        const std::string expected = "Failed to import file.\n\n" + path + ": " + c.Reason + ".";
        EXPECT_NE(Driver.FindControl(message, expected.c_str()), nullptr) << expected;
        ASSERT_TRUE(CloseDialog(message, IDOK));
        DeleteFileA(path.c_str());
    }
    EXPECT_EQ(Driver.GetItemText(Main, DisplayComboBox, Alpha), "VLA0001 - Alpha");
    EXPECT_EQ(Rows(DetailedListBox), detailed);
    EXPECT_EQ(Rows(StandardListBox), standard);
    EXPECT_FALSE(Driver.IsEnabled(Main, DetailedResetButton));
}

// A folder and a file named outside the ANSI code page (Cyrillic on code page 1252) open: the
// dialog and the file are used through the wide-character API.
TEST_F(DisplayFiles, ImportOpensAFileWhoseNameIsOutsideTheCodePage) {
    const std::string folder = ScratchPath("");
    wchar_t wideFolder[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wideFolder, MAX_PATH);
    const std::wstring user = std::wstring(wideFolder) +
                              L"\x041F\x043E\x043B\x044C\x0437\x043E\x0432\x0430\x0442\x0435\x043B\x044C";
    CreateDirectoryW(user.c_str(), nullptr);
    const std::wstring path = user + L"\\\x043C\x043E\x043D\x0438\x0442\x043E\x0440.bin";
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, Seeds[1].EDID.data(), static_cast<DWORD>(Seeds[1].EDID.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    HWND dialog = Driver.ClickToOpen(Main, DisplayImportButton);
    ASSERT_NE(dialog, nullptr);
    HWND complete = Driver.FindControl(dialog, "Import complete EDID");
    ASSERT_NE(complete, nullptr);
    EXPECT_NE(WindowDriverClass::GetAccessKey(complete), 0);
    EXPECT_TRUE(Driver.TypeWide(dialog, FileNameField, path.c_str()));
    EXPECT_TRUE(Driver.Click(GetParent(complete), GetDlgCtrlID(complete)));
    ASSERT_TRUE(CloseDialog(dialog, IDOK));
    EXPECT_EQ(Driver.WaitForWindow("#32770", Main, 500), nullptr) << "an import message";
    EXPECT_EQ(Driver.GetItemText(Main, DisplayComboBox, Alpha), "VLB0002 - Bravo");
    DeleteFileW(path.c_str());
    RemoveDirectoryW(user.c_str());
}

TEST_F(DisplayFiles, ImportOpensWithTheFocusInTheFileName) {
    HWND dialog = Driver.ClickToOpen(Main, DisplayImportButton);
    ASSERT_NE(dialog, nullptr);
    HWND focus = nullptr;
    for (int32_t wait = 0; wait < 50 && focus != GetDlgItem(dialog, FileNameField); wait++) {
        Sleep(20);
        focus = Driver.GetFocusedControl(dialog);
    }
    EXPECT_EQ(focus, GetDlgItem(dialog, FileNameField));
    // The check box shows in the dialog's font on the screenshot.
    EXPECT_TRUE(Driver.Screenshot(dialog, "import"));
    ASSERT_TRUE(CloseDialog(dialog, IDCANCEL));
}
