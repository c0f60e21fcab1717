/*
 * Takes pictures of the program's windows at two screen resolutions by opening them one after
 * another and cancelling them. For each resolution the registry setting is made first, then the
 * programs are started, as it is meant for programs started during its lifetime. One pass saves 23
 * pictures: the main window, 4 single dialogs, 6 around the extension block, and 9 data block
 * dialogs with 3 item dialogs. The tests check that the windows open and the pictures are saved,
 * not what they show.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "BlockHostClass.h"
#include "DialogProgramClass.h"
#include "ExtensionBlockHelpers.h"
#include "ScreenDpiClass.h"
#include "WindowDriverClass.h"
#include "ui/DataBlockDialogIds.h"

// Screenshots of every window at 96 and at 144 pixels per inch, set in the prefix's registry for the
// programs started meanwhile and put back afterwards: NAME-96.png and NAME-144.png.

namespace {

// In milliseconds, for each wait for a program's end.
constexpr uint32_t ExitTimeoutMs = 20000;

// The screenshot NAME-DPI of a window.
void Shoot(const WindowDriverClass& driver, HWND window, const char* what, DWORD dpi) {
    char name[64];
    snprintf(name, sizeof(name), "%s-%lu", what, dpi);
    // A missing window ends Shoot only, not its caller; the name in the message tells which
    // picture is lacking.
    ASSERT_NE(window, nullptr) << name;
    EXPECT_TRUE(driver.Screenshot(window, name)) << name;
}

void ShootAndCancel(const WindowDriverClass& driver, HWND window, const char* what, DWORD dpi) {
    Shoot(driver, window, what, dpi);
    EXPECT_TRUE(driver.ClickToClose(window, IDCANCEL)) << what;
}

// The extension block dialog, the add dialogs it opens and the DisplayID item dialogs.
void ShootExtensionDialogs(DWORD dpi) {
    using namespace ExtensionBlockHelpers;
    WindowDriverClass driver;
    ASSERT_TRUE(driver.Start(WindowDriverClass::ProgramFolder() + "veltrane_gui_extension.exe", "new NUL"));
    HWND block = driver.WaitForWindow("#32770", nullptr);
    Shoot(driver, block, "extension", dpi);
    // The block dialog has not been switched to DisplayID yet, so the CEA add dialog has to come
    // first.
    ShootAndCancel(driver, driver.ClickToOpen(block, CEAData(AddRole)), "add-cea", dpi);
    ASSERT_TRUE(driver.SelectItem(block, ExtensionTypeComboBox, ExtensionBlockClass::DisplayID));
    const char* const editors[] = {"displayid-detailed", "tiled"};
    // The type picks both the choice in the add dialog and the picture's name: 0 gives
    // "displayid-detailed" and 1 gives "tiled". The add dialog itself is shot in the first round
    // only.
    for (int32_t type = 0; type < 2; type++) {
        HWND add = driver.ClickToOpen(block, DIDData(AddRole));
        ASSERT_NE(add, nullptr);
        if (type == 0) Shoot(driver, add, "add-displayid", dpi);
        EXPECT_TRUE(driver.Click(add, AddType(type)));
        EXPECT_TRUE(driver.ClickToClose(add, IDOK));
        // Accepting the add dialog brings up the item's own dialog, which no click returns and
        // which therefore has to be waited for.
        ShootAndCancel(driver, driver.WaitForWindow("#32770", block), editors[type], dpi);
    }
    // Comes last because it closes the block dialog that opened the others.
    ShootAndCancel(driver, block, "extension-displayid", dpi);
    driver.WaitForExit(ExitTimeoutMs);
}

}  // namespace

TEST(Screenshots, EveryWindowAt96And144Dpi) {
    // The data block dialogs, and the item dialog that a button of some of them opens.
    const struct {
        // Selects the dialog to open and also names its picture.
        const char* Kind;
        // 0 marks a dialog without an item dialog; Item is then null and is not read.
        int32_t ItemButton;
        const char* Item;
    } blocks[] = {
        {"tv", TVResolutionListIds::TVAddButton, "tv-resolution"},
        {"audio", AudioFormatListIds::AudioAddButton, "audio-format"},
        {"speaker", 0, nullptr},
        {"hdmi", HDMISupportIds::HDMIResolutionsAddButton, "hdmi-resolution"},
        {"hdmi2", 0, nullptr},
        {"freesync", 0, nullptr},
        {"colorimetry", 0, nullptr},
        {"video", 0, nullptr},
        {"hdr", 0, nullptr},
    };
    for (DWORD dpi : {96u, 144u}) {
        // Declared before the programs' objects, it outlives them in each pass and puts the old
        // setting back before the next pass reads it.
        const ScreenDpiClass setting(dpi);
        {
            WindowDriverClass driver;
            ASSERT_TRUE(driver.Start(VELTRANE_PROGRAM, "--edit"));
            ShootAndCancel(driver, driver.WaitForWindow("#32770", nullptr), "main", dpi);
            driver.WaitForExit(ExitTimeoutMs);
        }
        for (const char* kind : {"properties", "descriptor", "displayid", "standard"}) {
            DialogProgramClass program;
            ASSERT_TRUE(program.Open(kind, ""));
            ShootAndCancel(program.GetDriver(), program.GetDialog(), kind, dpi);
            program.GetDriver().WaitForExit(ExitTimeoutMs);
        }
        ShootExtensionDialogs(dpi);
        for (const auto& b : blocks) {
            BlockHostClass host;
            HWND dialog = host.Open(b.Kind, "add", "30", {});
            Shoot(host.Driver, dialog, b.Kind, dpi);
            // The item dialog belongs to the open block dialog, so it is shot and cancelled before
            // that one closes.
            if (b.ItemButton != 0)
                ShootAndCancel(host.Driver, host.Driver.ClickToOpen(dialog, b.ItemButton), b.Item, dpi);
            EXPECT_TRUE(host.Driver.ClickToClose(dialog, IDCANCEL));
            host.Driver.WaitForExit(ExitTimeoutMs);
        }
    }
}
