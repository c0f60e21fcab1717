/*
 * Checks that EDIDListClass gets its vendor libraries from the system directory and not from the
 * program's own folder, using fake DLLs in both places. The first test clears the system directory
 * and expects nothing to load. The second installs the fakes for its own duration and checks the
 * EDIDs read, the log and the lookups in the list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "displays/DiagnosticLogClass.h"
#include "displays/EDIDListClass.h"
#include "displays/win32/SystemLibraryLoaderClass.h"
#include "tests/displays/ScratchFile.h"
#include "tests/fakes/FakeADL.h"
#include "tests/fakes/FakeNVAPI.h"

namespace {

namespace fs = std::filesystem;

// The fake DLLs are built beside the test program, which runs in its own folder.
const char* const FakeLibraries[] = {"atiadlxx.dll", "nvapi64.dll"};

fs::path SystemDirectory() {
    const char* root = std::getenv("SystemRoot");
    return fs::path(root != nullptr ? root : "C:\\windows") / "system32";
}

// Copies of the fake DLLs in the system directory, removed again at the end.
class InstalledFakes {
public:
    // Copies left by an interrupted run are overwritten. The source names are relative, so the
    // working folder must be the one that holds the fakes.
    InstalledFakes() {
        for (const char* name : FakeLibraries) {
            fs::copy_file(name, SystemDirectory() / name, fs::copy_options::overwrite_existing);
        }
    }
    ~InstalledFakes() { RemoveInstalledFakes(); }
    static void RemoveInstalledFakes() {
        for (const char* name : FakeLibraries) fs::remove(SystemDirectory() / name);
    }
};

// Copies a whole FakeImage from each entry, so the images stay comparable apart from the list.
std::vector<FakeImage> Contents(const EDIDListClass& list) {
    std::vector<FakeImage> images;
    for (int32_t i = 0; i < list.GetCount(); i++) {
        FakeImage image;
        std::copy_n(list.Get(i), image.size(), image.begin());
        images.push_back(image);
    }
    return images;
}

}  // namespace

TEST(VendorLibraries, FakesBesideTheProgramAreNotLoaded) {
    InstalledFakes::RemoveInstalledFakes();
    // If the fakes were missing here, the test would pass without proving anything.
    for (const char* name : FakeLibraries) ASSERT_TRUE(fs::exists(name)) << name;
    ScratchFile logFile("beside.log");
    SystemLibraryLoaderClass loader;
    DiagnosticLogClass log(logFile.GetPath());
    EDIDListClass list(loader, log);
    EXPECT_FALSE(list.ReadADL());
    EXPECT_FALSE(list.ReadNVAPI());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(logFile.Exists());
}

TEST(VendorLibraries, FakesInTheSystemDirectoryAreLoadedAndMatched) {
    InstalledFakes installed;
    ScratchFile logFile("system.log");
    SystemLibraryLoaderClass loader;
    DiagnosticLogClass log(logFile.GetPath());
    EDIDListClass list(loader, log);
    ASSERT_TRUE(list.ReadADL());
    ASSERT_TRUE(list.ReadNVAPI());
    // The list keeps the order of reading: the ADL images first, then the NVAPI ones.
    std::vector<FakeImage> expected = FakeADLExpectedImages();
    for (const FakeImage& image : FakeNVAPIExpectedImages()) expected.push_back(image);
    EXPECT_EQ(Contents(list), expected);
    // Searching backwards from position 0 can only match at the start, so this checks how the log
    // begins.
    EXPECT_EQ(
        logFile.Read().rfind("GPU Count: 2\r\nGPU Index: 0\r\nOutput Mask: 9\r\nOutput Index: 0\r\n", 0), 0u);

    // A display whose own EDID is the base block of the 384-byte NVAPI EDID takes its two blocks.
    FakeImage current{};
    // The second half of "current" stays zero until FindSameBase fills it in.
    std::copy_n(expected[3].begin(), 128, current.begin());
    EXPECT_TRUE(list.FindSameBase(current.data()));
    EXPECT_EQ(current, expected[3]);
    EXPECT_TRUE(list.FindExact(expected[0].data()));
    // The lookups have neither added nor removed entries.
    EXPECT_EQ(list.GetCount(), 4);
}
