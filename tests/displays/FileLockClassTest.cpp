/*
 * Checks that two lock objects aimed at one file shut each other out until the holder releases,
 * and what symbolic links do to that. The lock shows up as a file beside the locked one, with
 * ".lock" added to its name. Each test gets a folder of its own holding displays.reg, made anew
 * before the test and removed after it.
 */
#include "displays/FileLockClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

class LockFolder : public ::testing::Test {
protected:
    // One folder per test, as the tests of a suite may run at the same time.
    LockFolder()
        : Folder(fs::absolute(std::string("scratch-locks-") +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(Folder);
        fs::create_directory(Folder);
        std::ofstream(File("displays.reg")) << "REGEDIT4\r\n";
    }
    ~LockFolder() override { fs::remove_all(Folder); }
    std::string File(const std::string& name) const { return (Folder / name).string(); }

    fs::path Folder;
};

}  // namespace

TEST_F(LockFolder, OneHolderAtATimeUntilItReleases) {
    FileLockClass first, second;
    ASSERT_TRUE(first.Acquire(File("displays.reg").c_str(), 0));
    EXPECT_TRUE(fs::is_regular_file(File("displays.reg.lock")));
    EXPECT_FALSE(second.Acquire(File("displays.reg").c_str(), 50));
    first.Release();
    EXPECT_TRUE(second.Acquire(File("displays.reg").c_str(), 0));
}

TEST_F(LockFolder, ALinkToTheFileSharesItsLockAndALinkAtTheLockIsRefused) {
    std::error_code error;
    fs::create_symlink(File("displays.reg"), File("link.reg"), error);
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    FileLockClass first, second;
    ASSERT_TRUE(first.Acquire(File("link.reg").c_str(), 0));
    EXPECT_FALSE(second.Acquire(File("displays.reg").c_str(), 0));
    // The lock is named after the file the link leads to, so both spellings meet at
    // displays.reg.lock.
    EXPECT_FALSE(fs::exists(File("link.reg.lock")));

    std::ofstream(File("other.reg")) << "REGEDIT4\r\n";
    // The link leads nowhere on purpose: an open that followed it would create the file elsewhere.
    fs::create_symlink(File("elsewhere"), File("other.reg.lock"));
    EXPECT_FALSE(second.Acquire(File("other.reg").c_str(), 0));
    EXPECT_FALSE(fs::exists(File("elsewhere")));
}
