#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "WindowDriverClass.h"

// veltrane.exe driven from outside on the test prefix, seeded with four displays by reg import; the
// registry is read back with reg.exe; each test starts from fresh seeds, and the prefix's display key
// is restored after the suite. The files the tests write for reg.exe and the program go to the run's
// own folder, never to the current directory.

using Bytes = std::vector<uint8_t>;
using Block = std::array<uint8_t, 128>;
using Descriptor = std::array<uint8_t, 18>;

inline constexpr uint32_t ExitTimeoutMs = 20000;

struct SeedDisplay {
    const char* Device;
    const char* Name;
    Block EDID;
};

// A: three detailed resolutions and a name; B: 14 standard resolutions, which take one slot, and
// descriptors of the properties; C: a name and free slots; D: 32 standard resolutions, 8 in the
// base block and 24 in all four slots.
extern const SeedDisplay Seeds[4];
// The first detailed resolution of A: 1920x1080 at 148.50 MHz.
extern const Descriptor Timing1080;

// The selector's items: the prefix's own monitor first (it is present), then the seeds by their line.
inline constexpr int32_t Alpha = 1;
inline constexpr int32_t Bravo = 2;
inline constexpr int32_t Charlie = 3;
inline constexpr int32_t Delta = 4;

// A text descriptor with the tag: the text, a line feed and spaces.
Descriptor Text(uint8_t tag, const char* text);

// The full path of a file of the run: in the screenshot folder, or in the temporary folder when the
// tests run without one.
std::string ScratchPath(const char* name);
// Runs Wine's reg.exe; its exit code, its output in output when given.
int Reg(const std::string& arguments, std::string* output = nullptr);
// Imports the seeds' device, instance and "EDID" values; Alpha's EDID is followed by the extension
// blocks given, its base block counting them.
bool Seed(std::span<const Block> alphaExtensions = {});
// The quoted EDID_OVERRIDE key of the seed's instance.
std::string OverrideKey(const SeedDisplay& seed);
// The data of a value of the key as reg query shows it (REG_BINARY data in hexadecimal); name is
// nullptr for the default value. False when the value is absent.
bool QueryValue(const std::string& key, const char* name, std::string& data);
Bytes HexToBytes(const std::string& hex);

// The program started for editing on the seeded displays, with its main window.
class DisplayProgram : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Seeds the displays afresh and starts the program; Main is its window.
    void Launch();
    // The extension blocks that the seeded Alpha reports; none unless a fixture gives some.
    virtual std::vector<Block> AlphaExtensions() const { return {}; }
    // Ends the program with the button, discarding any edits when Cancel asks; its exit code.
    int32_t End(int32_t button);
    // Posts to target (the main window or one of its controls) the message that closes the main
    // window: the discard question it asks, or nullptr when the program ended without one.
    HWND Close(HWND target, UINT message, WPARAM wParam) const;
    bool StartsWith(int32_t list, int32_t row, const std::string& text) const;
    // The texts of the list box's rows.
    std::vector<std::string> Rows(int32_t list) const;
    // Closes a dialog of the main window with the button and waits until the main window has handled
    // what the dialog returned.
    bool CloseDialog(HWND dialog, int32_t button) const;

    WindowDriverClass Driver;
    HWND Main = nullptr;
};
