/*
 * Builds the EDID blocks of four displays, puts them into the registry through reg.exe and runs
 * the program on them for the tests. Seeds is computed at start-up; Seed turns it into a .reg
 * file, with Alpha's extension blocks appended, and Launch imports that before it starts the
 * program and keeps its window in Main. Main is nullptr once End has closed the program, and
 * TearDown relies on that. Around the whole run a global test environment exports the display key
 * first and puts it back last.
 */
#include "DisplayProgram.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ExtensionBlockHelpers.h"
#include "displays/RegistryClass.h"
#include "displays/RegistryFileClass.h"

namespace {

using ExtensionBlockHelpers::SetChecksum;

const std::string DisplayKey = std::string("HKEY_LOCAL_MACHINE\\") + RegistryClass::DisplayKeyPath;

// --- EDID base blocks as the seeded monitors report them ---

Descriptor Detailed(std::initializer_list<uint8_t> bytes) {
    Descriptor descriptor{};
    std::copy(bytes.begin(), bytes.end(), descriptor.begin());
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
        // The width is (code + 31) * 8, so 0x91 gives (145 + 31) * 8 = 1408; the six pairs fill
        // bytes 5 to 16.
        descriptor[5 + 2 * i] = static_cast<uint8_t>(firstCode + i);
        // The top two bits, 0xC0, mean 16:9 and the low six bits are the rate above 60 Hz, so the
        // last pair's 0xC5 is 65 Hz.
        descriptor[6 + 2 * i] = static_cast<uint8_t>(0xC0 + i);
    }
    descriptor[17] = 0x0A;
    return descriptor;
}

// The detailed resolutions in the form the program saves them: image size active / 4, no borders.
const Descriptor Timing720 = Detailed({0x01, 0x1D, 0x00, 0x72, 0x51, 0xD0, 0x1E, 0x20, 0x6E, 0x28, 0x55, 0x00,
                                       0x40, 0xB4, 0x10, 0x00, 0x00, 0x1E});
const Descriptor Timing768 = Detailed({0x64, 0x19, 0x00, 0x40, 0x41, 0x00, 0x26, 0x30, 0x18, 0x88, 0x36, 0x00,
                                       0x00, 0xC0, 0x10, 0x00, 0x00, 0x18});

// A digital EDID 1.3 base block of manufacturer "VL<letter>" and product code number.
Block BaseBlock(char letter, uint8_t number, std::array<uint8_t, 3> established, const Bytes& standard,
                const std::array<Descriptor, 4>& descriptors) {
    Block block = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    // Three letters of five bits each, stored high byte first: 'V' 22, 'L' 12 and 'A' 1 give
    // 0x5981, the bytes 59 81.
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
    // Unused bytes become 0x01, since the pair 01 01 marks an empty standard timing: Alpha's four
    // bytes are followed by twelve of them.
    for (size_t i = 0; i < 16; i++) block[38 + i] = i < standard.size() ? standard[i] : 0x01;
    for (size_t k = 0; k < 4; k++)
        std::copy(descriptors[k].begin(), descriptors[k].end(), block.begin() + 54 + 18 * k);
    // Comes last because the checksum covers the bytes written above.
    SetChecksum(block);
    return block;
}

const Bytes EightStandard = {0x31, 0x40, 0x3B, 0x40, 0x45, 0x40, 0x61, 0x40,
                             0x71, 0x4F, 0x81, 0x40, 0x81, 0x80, 0xA9, 0x40};

std::string InstanceKey(const SeedDisplay& seed) {
    return std::string(RegistryClass::DisplayKeyPath) + "\\" + seed.Device + "\\1&inst";
}

// The prefix's display key as the suite found it, put back when the suite ends.
class DisplayKeyBackup : public testing::Environment {
public:
    // A failed export is a fatal failure, after which gtest runs no tests, so they never change a
    // key that has no backup.
    void SetUp() override { ASSERT_EQ(Reg("export \"" + DisplayKey + "\" \"" + File + "\" /y"), 0); }
    void TearDown() override { EXPECT_TRUE(Restore()); }
    bool Restore() const {
        // The delete comes first because an import only merges and would leave the keys that the
        // tests added.
        return Reg("delete \"" + DisplayKey + "\" /f") == 0 && Reg("import \"" + File + "\"") == 0;
    }

private:
    const std::string File = ScratchPath("display-backup.reg");
};

[[maybe_unused]] const testing::Environment* const Backup =
    testing::AddGlobalTestEnvironment(new DisplayKeyBackup);

}  // namespace

const Descriptor Timing1080 = Detailed({0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C, 0x45,
                                        0x00, 0xE0, 0x0E, 0x11, 0x00, 0x00, 0x1E});

// The order must match the constants Alpha to Delta, item i being Seeds[i - 1]. The initialisers
// use the timings and EightStandard, which therefore have to be defined above in this file.
const SeedDisplay Seeds[4] = {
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

// Bytes 5 to 17 hold up to 13 characters: "Alpha" is followed by one line feed and seven spaces, a
// text of 13 characters by neither, and a longer one is cut.
Descriptor Text(uint8_t tag, const char* text) {
    Descriptor descriptor = {0, 0, 0, tag, 0};
    size_t i = 5;
    for (; *text != '\0' && i < descriptor.size(); text++) descriptor[i++] = static_cast<uint8_t>(*text);
    if (i < descriptor.size()) descriptor[i++] = 0x0A;
    for (; i < descriptor.size(); i++) descriptor[i] = 0x20;
    return descriptor;
}

std::string ScratchPath(const char* name) {
    char folder[MAX_PATH] = "";
    if (GetEnvironmentVariableA("VELTRANE_SCREENSHOT_DIR", folder, sizeof(folder)) == 0)
        GetTempPathA(sizeof(folder), folder);
    char path[MAX_PATH] = "";
    // Resolves the double backslash that arises when the folder already ends in one. An empty name
    // yields the folder with a trailing backslash.
    GetFullPathNameA((std::string(folder) + "\\" + name).c_str(), sizeof(path), path, nullptr);
    return path;
}

int Reg(const std::string& arguments, std::string* output) {
    static const std::string outputFile = ScratchPath("reg-output.txt");
    // Goes through the shell, so keys and paths must arrive quoted. The same output file is
    // overwritten by each call and takes the error messages too.
    const int status = std::system(("reg " + arguments + " >\"" + outputFile + "\" 2>&1").c_str());
    if (output != nullptr) {
        std::ifstream file(outputFile, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        *output = text.str();
    }
    return status;
}

bool Seed(std::span<const Block> alphaExtensions) {
    RegistryFileClass file;
    for (const SeedDisplay& seed : Seeds) {
        Bytes edid(seed.EDID.begin(), seed.EDID.end());
        if (&seed == &Seeds[0] && !alphaExtensions.empty()) {
            // The count in byte 126 is part of the base block, so its checksum is renewed; the
            // blocks appended afterwards don't affect it.
            edid[126] = static_cast<uint8_t>(alphaExtensions.size());
            SetChecksum(std::span<uint8_t, 128>(edid.data(), 128));
            for (const Block& block : alphaExtensions) edid.insert(edid.end(), block.begin(), block.end());
        }
        file.AddSection({std::string(RegistryClass::DisplayKeyPath) + "\\" + seed.Device, true, {}});
        const std::string description = std::string("%1;") + seed.Name;
        file.AddSection({InstanceKey(seed),
                         false,
                         {{"DeviceDesc", false, RegistryClass::RegSz,
                           Bytes(description.begin(), description.end() + 1)}}});
        file.AddSection({InstanceKey(seed) + "\\Device Parameters",
                         false,
                         {{"EDID", false, RegistryClass::RegBinary, edid}}});
    }
    const std::string path = ScratchPath("seed.reg");
    return file.WriteFile(path.c_str(), RegistryFileClass::Format::Ansi) &&
           Reg("import \"" + path + "\"") == 0;
}

std::string OverrideKey(const SeedDisplay& seed) {
    // The quotes are needed because the instance name 1&inst holds an ampersand, which the shell
    // would take as a command separator.
    return "\"HKEY_LOCAL_MACHINE\\" + InstanceKey(seed) + "\\Device Parameters\\EDID_OVERRIDE\"";
}

bool QueryValue(const std::string& key, const char* name, std::string& data) {
    std::string output;
    if (Reg("query " + key + (name == nullptr ? " /ve" : " /v \"" + std::string(name) + "\""), &output) != 0)
        return false;
    // One line: the name, the type and the data, separated by four blanks.
    const size_t type = output.find("    REG_");
    if (type == std::string::npos) return false;
    // In "    0    REG_BINARY    00FF" type is at the blanks before REG_BINARY, so the search
    // starts behind them and finds the blanks before 00FF. With no data on the line the result is
    // empty.
    const size_t separator = output.find("    ", type + 4);
    const size_t end = output.find_first_of("\r\n", type);
    data = separator < end ? output.substr(separator + 4, end - separator - 4) : "";
    return true;
}

Bytes HexToBytes(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
    return bytes;
}

void DisplayProgram::SetUp() { Launch(); }

// A failed delete is ignored, as the key may not exist yet, while a failed import or start ends
// Launch. In SetUp such a failure also skips the test body; when a test calls Launch itself, the
// test goes on.
void DisplayProgram::Launch() {
    // The seeds' device keys afresh, without the overrides that an earlier test saved.
    for (const SeedDisplay& seed : Seeds) Reg("delete \"" + DisplayKey + "\\" + seed.Device + "\" /f");
    ASSERT_TRUE(Seed(AlphaExtensions()));
    ASSERT_TRUE(Driver.Start(VELTRANE_PROGRAM, "--edit"));
    Main = Driver.WaitForWindow("#32770", nullptr);
    ASSERT_NE(Main, nullptr);
}

void DisplayProgram::TearDown() {
    if (Main != nullptr && IsWindow(Main)) {
        EXPECT_EQ(End(IDCANCEL), 0);
    }
}

int32_t DisplayProgram::End(int32_t button) {
    HWND question = Close(Main, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED));
    if (question != nullptr) {
        EXPECT_TRUE(Driver.ClickToClose(question, IDYES));
    }
    // Tells TearDown that there is nothing left to close.
    Main = nullptr;
    return Driver.WaitForExit(ExitTimeoutMs);
}

HWND DisplayProgram::Close(HWND target, UINT message, WPARAM wParam) const {
    return Driver.PostToOpenOrEnd(target, Main, message, wParam);
}

bool DisplayProgram::StartsWith(int32_t list, int32_t row, const std::string& text) const {
    return Driver.GetRowText(Main, list, row).rfind(text, 0) == 0;
}

std::vector<std::string> DisplayProgram::Rows(int32_t list) const {
    std::vector<std::string> rows;
    for (int32_t row = 0; row < Driver.GetRowCount(Main, list); row++)
        rows.push_back(Driver.GetRowText(Main, list, row));
    return rows;
}

bool DisplayProgram::CloseDialog(HWND dialog, int32_t button) const {
    return Driver.ClickToClose(dialog, button) && Driver.WaitForIdle(Main);
}
