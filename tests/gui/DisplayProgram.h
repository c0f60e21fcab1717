#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "ExtensionBlockHelpers.h"
#include "WindowDriverClass.h"
#include "displays/RegistryClass.h"
#include "displays/RegistryFileClass.h"

// veltrane.exe driven from outside on the test prefix, seeded with four displays by reg import; the
// registry is read back with reg.exe, and the prefix's display key is restored when the suite ends.
namespace DisplayProgramHelpers {

using Bytes = std::vector<uint8_t>;
using Block = std::array<uint8_t, 128>;
using Descriptor = std::array<uint8_t, 18>;
using ExtensionBlockHelpers::SetChecksum;

inline constexpr uint32_t ExitTimeoutMs = 20000;
inline const std::string DisplayKey = std::string("HKEY_LOCAL_MACHINE\\") + RegistryClass::DisplayKeyPath;

// Runs Wine's reg.exe; its exit code, its output in output when given.
inline int Reg(const std::string& arguments, std::string* output = nullptr) {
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

inline Descriptor Detailed(std::initializer_list<uint8_t> bytes) {
    Descriptor descriptor{};
    std::copy(bytes.begin(), bytes.end(), descriptor.begin());
    return descriptor;
}

inline Descriptor Text(uint8_t tag, const char* text) {
    Descriptor descriptor = {0, 0, 0, tag, 0};
    size_t i = 5;
    for (; *text != '\0'; text++) descriptor[i++] = static_cast<uint8_t>(*text);
    descriptor[i++] = 0x0A;
    for (; i < descriptor.size(); i++) descriptor[i] = 0x20;
    return descriptor;
}

inline Descriptor RangeLimits() {
    return {0, 0, 0, 0xFD, 0, 56, 76, 30, 83, 17, 0, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
}

inline Descriptor Dummy() { return {0, 0, 0, 0x10}; }

// Six standard timings 16:9 at 60 Hz and up, their widths from the first code on.
inline Descriptor StandardTimings(uint8_t firstCode) {
    Descriptor descriptor = {0, 0, 0, 0xFA, 0};
    for (int32_t i = 0; i < 6; i++) {
        descriptor[5 + 2 * i] = static_cast<uint8_t>(firstCode + i);
        descriptor[6 + 2 * i] = static_cast<uint8_t>(0xC0 + i);
    }
    descriptor[17] = 0x0A;
    return descriptor;
}

inline const Descriptor Timing1080 = Detailed({0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C,
                                               0x45, 0x00, 0x56, 0x50, 0x21, 0x00, 0x00, 0x1E});
inline const Descriptor Timing720 = Detailed({0x01, 0x1D, 0x00, 0x72, 0x51, 0xD0, 0x1E, 0x20, 0x6E, 0x28,
                                              0x55, 0x00, 0x56, 0x50, 0x21, 0x00, 0x00, 0x1E});
inline const Descriptor Timing768 = Detailed({0x64, 0x19, 0x00, 0x40, 0x41, 0x00, 0x26, 0x30, 0x18, 0x88,
                                              0x36, 0x00, 0x56, 0x50, 0x21, 0x00, 0x00, 0x18});

// A digital EDID 1.3 base block of manufacturer "VL<letter>" and product code number.
inline Block BaseBlock(char letter, uint8_t number, std::array<uint8_t, 3> established, const Bytes& standard,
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
    SetChecksum(block);
    return block;
}

inline const Bytes EightStandard = {0x31, 0x40, 0x3B, 0x40, 0x45, 0x40, 0x61, 0x40,
                                    0x71, 0x4F, 0x81, 0x40, 0x81, 0x80, 0xA9, 0x40};

struct SeedDisplay {
    const char* Device;
    const char* Name;
    Block EDID;
};

// A: three detailed resolutions and a name; B: 14 standard resolutions, which take one slot, and
// descriptors of the properties; C: a name and free slots; D: 32 standard resolutions, 8 in the
// base block and 24 in all four slots.
inline const SeedDisplay Seeds[] = {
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

inline std::string InstanceKey(const SeedDisplay& seed) {
    return std::string(RegistryClass::DisplayKeyPath) + "\\" + seed.Device + "\\1&inst";
}

// The override key of the display, quoted for reg.exe.
inline std::string OverrideKey(const SeedDisplay& seed) {
    return "\"HKEY_LOCAL_MACHINE\\" + InstanceKey(seed) + "\\Device Parameters\\EDID_OVERRIDE\"";
}

// Seeds the displays afresh, overrides removed; Alpha's EDID is followed by the extension blocks.
inline bool Seed(std::span<const Block> alphaExtensions = {}) {
    RegistryFileClass file;
    for (const SeedDisplay& seed : Seeds) {
        Bytes edid(seed.EDID.begin(), seed.EDID.end());
        if (&seed == &Seeds[0] && !alphaExtensions.empty()) {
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
    return file.WriteFile("seed.reg", RegistryFileClass::Format::Ansi) && Reg("import seed.reg") == 0;
}

// A binary value of the display's override as reg.exe shows it; empty when it is absent.
inline Bytes QueryOverrideValue(const SeedDisplay& seed, const char* name) {
    std::string output;
    if (Reg("query " + OverrideKey(seed) + " /v " + name, &output) != 0) return {};
    const size_t type = output.find("REG_BINARY");
    if (type == std::string::npos) return {};
    std::istringstream line(output.substr(type + 10));
    std::string hex;
    line >> hex;
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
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

[[maybe_unused]] inline const testing::Environment* const Backup =
    testing::AddGlobalTestEnvironment(new DisplayKeyBackup);

// The program started for editing on the seeded displays, with its main window.
class DisplayProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Seed(AlphaExtensions()));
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
    // The extension blocks that the seeded Alpha reports; none unless a fixture gives some.
    virtual std::vector<Block> AlphaExtensions() const { return {}; }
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
inline constexpr int32_t Alpha = 1;
inline constexpr int32_t Bravo = 2;
inline constexpr int32_t Charlie = 3;
inline constexpr int32_t Delta = 4;

}  // namespace DisplayProgramHelpers
