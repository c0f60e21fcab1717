#include "displays/AtomicFileClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/displays/ScratchFile.h"

namespace fs = std::filesystem;

namespace {

bool Replace(const std::string& path, const std::string& text) {
    return AtomicFileClass::Replace(path.c_str(), reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(AtomicFileClass, ReplacesOrCreatesTheWholeFileAndLeavesNoTemporaryFile) {
    ScratchFile file("replaced.reg");
    ScratchFile temporary("replaced.reg.tmp");
    WriteText(file.GetPath(), std::string(1000, 'o'));
    ASSERT_TRUE(Replace(file.GetPath(), "new"));
    EXPECT_EQ(file.Read(), "new");
    EXPECT_FALSE(temporary.Exists());

    ScratchFile created("created.reg");
    ASSERT_TRUE(Replace(created.GetPath(), ""));
    EXPECT_TRUE(created.Exists());
    EXPECT_EQ(created.Read(), "");
}

TEST(AtomicFileClass, LeavesATemporaryNameThatIsTakenAlone) {
    ScratchFile file("taken.reg");
    ScratchFile taken("taken.reg.tmp");
    ScratchFile next("taken.reg.1.tmp");
    WriteText(file.GetPath(), "old");
    WriteText(taken.GetPath(), "someone else's");
    ASSERT_TRUE(Replace(file.GetPath(), "new"));
    EXPECT_EQ(file.Read(), "new");
    EXPECT_EQ(taken.Read(), "someone else's");
    EXPECT_FALSE(next.Exists());
}

TEST(AtomicFileClass, AFailureLeavesTheOriginalAndNoTemporaryFile) {
    ScratchFile readOnly("read-only.reg");
    WriteText(readOnly.GetPath(), "old");
    fs::permissions(readOnly.GetPath(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(Replace(readOnly.GetPath(), "new"));
    EXPECT_EQ(readOnly.Read(), "old");
    EXPECT_FALSE(fs::exists(readOnly.GetPath() + ".tmp"));
    fs::permissions(readOnly.GetPath(), fs::perms::owner_write, fs::perm_options::add);

    const std::string folder = "scratch-folder.reg";
    fs::remove_all(folder);
    fs::create_directory(folder);
    EXPECT_FALSE(Replace(folder, "new"));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder + ".tmp"));
    fs::remove_all(folder);

    EXPECT_FALSE(Replace("scratch-no-such-folder/registry.reg", "new"));
    EXPECT_FALSE(fs::exists("scratch-no-such-folder"));
}

TEST(AtomicFileClass, WritesThroughASymbolicLinkAndKeepsThePermissions) {
    ScratchFile file("target.reg");
    ScratchFile link("link.reg");
    WriteText(file.GetPath(), "old");
    std::error_code error;
    fs::create_symlink(file.GetPath(), link.GetPath(), error);
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(file.GetPath(), permissions);
    ASSERT_TRUE(Replace(link.GetPath(), "new"));
    EXPECT_TRUE(fs::is_symlink(link.GetPath()));
    EXPECT_EQ(file.Read(), "new");
    EXPECT_EQ(fs::status(file.GetPath()).permissions(), permissions);
}
