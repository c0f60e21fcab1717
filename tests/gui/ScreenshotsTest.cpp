#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "BlockHostClass.h"
#include "DialogProgramClass.h"
#include "ScreenDpiClass.h"
#include "WindowDriverClass.h"

// Screenshots of every window at 96 and at 144 pixels per inch, set in the prefix's registry for the
// programs started meanwhile and put back afterwards: NAME-96.png and NAME-144.png.

namespace {

constexpr uint32_t ExitTimeoutMs = 20000;

std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof(path));
    const std::string file(path);
    return file.substr(0, file.find_last_of("\\/") + 1);
}

// Takes the screenshot NAME-DPI of a program's window and cancels it.
void Shoot(WindowDriverClass& driver, HWND window, const char* what, DWORD dpi) {
    char name[64];
    snprintf(name, sizeof(name), "%s-%lu", what, dpi);
    ASSERT_NE(window, nullptr) << name;
    EXPECT_TRUE(driver.Screenshot(window, name)) << name;
    EXPECT_TRUE(driver.Click(window, IDCANCEL)) << name;
    driver.WaitForExit(ExitTimeoutMs);
}

}  // namespace

TEST(Screenshots, EveryWindowAt96And144Dpi) {
    for (DWORD dpi : {96u, 144u}) {
        const ScreenDpiClass setting(dpi);
        {
            WindowDriverClass driver;
            ASSERT_TRUE(driver.Start(VELTRANE_PROGRAM, "--edit"));
            Shoot(driver, driver.WaitForWindow("#32770", nullptr), "main", dpi);
        }
        for (const char* kind : {"properties", "descriptor", "displayid", "standard"}) {
            DialogProgramClass program;
            ASSERT_TRUE(program.Open(kind, ""));
            Shoot(program.GetDriver(), program.GetDialog(), kind, dpi);
        }
        {
            WindowDriverClass driver;
            ASSERT_TRUE(driver.Start(ProgramFolder() + "veltrane_gui_extension.exe", "new NUL"));
            Shoot(driver, driver.WaitForWindow("#32770", nullptr), "extension", dpi);
        }
        for (const char* kind :
             {"tv", "audio", "speaker", "hdmi", "hdmi2", "freesync", "colorimetry", "video", "hdr"}) {
            BlockHostClass host;
            Shoot(host.Driver, host.Open(kind, "add", "30", {}), kind, dpi);
        }
    }
}
