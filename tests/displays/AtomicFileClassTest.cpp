/*
 * Checks that replacing a file is all or nothing: its name holds the old bytes or the new ones,
 * and no temporary file stays beside it. Tests work in a ScratchFolder and compare its complete
 * list of names afterwards. Failures that a real disk does not give on demand come from
 * FailingFileSystem, which is handed to Replace and forwards to the system's file system except
 * for the step being spoiled. Links, permissions and exclusive creation are tried on the real one.
 */
#include "displays/AtomicFileClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "tests/displays/ScratchFile.h"

namespace fs = std::filesystem;

namespace {

using Handle = FileSystemClass::Handle;

// The short form, without a file system or a reason for failure. The size goes along, so text may
// be empty or hold zero bytes.
bool Replace(const std::string& path, const std::string& text) {
    return AtomicFileClass::Replace(path.c_str(), reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file when the
// next call looks at it.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file also reads as "", so a comparison with an empty text does not prove that the file
// exists; Names() does.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of the test's own; what a replacement leaves in it shows every temporary file.
class ScratchFolder {
public:
    // Clears what an interrupted run left. The folder is found by name alone, so tests that may
    // run at the same time need different names.
    explicit ScratchFolder(const std::string& name) : Path(fs::absolute("scratch-" + name)) {
        fs::remove_all(Path);
        fs::create_directory(Path);
    }
    ~ScratchFolder() { fs::remove_all(Path); }
    std::string File(const std::string& name) const { return (Path / name).string(); }
    // A set, because the order of a directory listing is unspecified and the tests compare the
    // names as a whole.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(Path))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    fs::path Path;
};

// The system's file system with one operation made to fail, and the names it was asked to create.
class FailingFileSystem : public FileSystemClass {
public:
    enum class Step { None, CreateNew, Write, Flush, Close, Rename };
    Step Failing = Step::None;
    int32_t TakenNames = 0;  // the first names created are reported as someone else's
    std::vector<std::string> Names;

    Created CreateNew(const char* path, const char* modelPath, Handle& file) override {
        Names.push_back(path);
        // The current name is already in the list, so with TakenNames at 3 the first three calls
        // are refused and the fourth goes on. Taken differs from Failed in that the caller is
        // expected to try another name.
        if (static_cast<int32_t>(Names.size()) <= TakenNames) return Created::Taken;
        if (Failing == Step::CreateNew) return Created::Failed;
        return System().CreateNew(path, modelPath, file);
    }
    bool Write(Handle file, const uint8_t* data, size_t size) override {
        // A full disk takes part of the bytes.
        if (Failing != Step::Write) return System().Write(file, data, size);
        // Half the bytes really reach the file, 50000 of 100000, so there is a partly written
        // temporary file to clean up.
        System().Write(file, data, size / 2);
        return false;
    }
    bool Flush(Handle file) override { return Failing != Step::Flush && System().Flush(file); }
    // Closes first and fails afterwards, unlike the other steps: skipping the real call would leak
    // the handle, and Windows may then refuse to delete the file.
    bool Close(Handle file) override { return System().Close(file) && Failing != Step::Close; }
    bool Rename(const char* from, const char* to) override {
        return Failing != Step::Rename && System().Rename(from, to);
    }
    // Has no failing step, since the tests depend on the temporary file really being removed.
    bool Remove(const char* path) override { return System().Remove(path); }
    bool OpenLock(const char* path, Handle& file) override { return System().OpenLock(path, file); }
    bool TryLock(Handle file) override { return System().TryLock(file); }
    bool ReadStandardInput(uint8_t* data, size_t size, size_t& read) override {
        return System().ReadStandardInput(data, size, read);
    }
    // Every failing step says that the disk is full.
    Failure GetFailure() const override { return Failing == Step::None ? Failure::Other : Failure::NoSpace; }

private:
    static FileSystemClass& System() { return FileSystemClass::GetSystem(); }
};

}  // namespace

TEST(AtomicFileClass, ReplacesOrCreatesTheWholeFileAndLeavesNoTemporaryFile) {
    ScratchFolder folder("replace");
    // Longer than its replacement, so that writing over the old file without cutting it would
    // leave 997 old bytes behind.
    WriteText(folder.File("replaced.reg"), std::string(1000, 'o'));
    ASSERT_TRUE(Replace(folder.File("replaced.reg"), "new"));
    EXPECT_EQ(ReadText(folder.File("replaced.reg")), "new");
    ASSERT_TRUE(Replace(folder.File("created.reg"), ""));
    EXPECT_EQ(ReadText(folder.File("created.reg")), "");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"created.reg", "replaced.reg"}));
}

TEST(AtomicFileClass, EveryFailedStepLeavesTheOriginalAndNoTemporaryFile) {
    using Step = FailingFileSystem::Step;
    for (Step step : {Step::CreateNew, Step::Write, Step::Flush, Step::Close, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // A new folder for each step, so a leftover from one cannot show up in the next.
        ScratchFolder folder("failing");
        const std::string path = folder.File("kept.reg");
        WriteText(path, "old");
        FailingFileSystem files;
        files.Failing = step;
        const std::string text(100000, 'n');
        FileSystemClass::Failure failure;
        EXPECT_FALSE(AtomicFileClass::Replace(files, path.c_str(),
                                              reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                              AtomicFileClass::Flush::Durable, failure));
        // FailingFileSystem gives this reason for all five steps, and it has to reach the caller
        // through the last argument.
        EXPECT_EQ(failure, FileSystemClass::Failure::NoSpace);
        EXPECT_EQ(ReadText(path), "old");
        EXPECT_EQ(folder.Names(), std::set<std::string>{"kept.reg"});
    }
}

TEST(AtomicFileClass, NamesThatAreTakenAreLeftAloneAndNamesAreNeverReused) {
    ScratchFolder folder("taken");
    const std::string path = folder.File("taken.reg");
    // What earlier runs that were killed left behind, and names someone else holds.
    WriteText(folder.File("taken.reg.tmp"), "stale");
    // Shaped like a real temporary name, yet Replace has to leave it alone, as the list of names
    // at the end confirms.
    WriteText(folder.File("taken.reg.0000000000000000.tmp"), "stale");
    FailingFileSystem files;
    files.TakenNames = 3;
    const uint8_t text[] = {'n', 'e', 'w'};
    ASSERT_TRUE(AtomicFileClass::Replace(files, path.c_str(), text, sizeof text));
    EXPECT_EQ(ReadText(path), "new");
    // Three names reported as taken and the one that worked.
    ASSERT_EQ(files.Names.size(), 4u);
    // The set drops duplicates, so it still holds four only if no name was tried twice.
    EXPECT_EQ(std::set<std::string>(files.Names.begin(), files.Names.end()).size(), 4u);
    // The temporary file has to lie beside its target, because a rename does not work across file
    // systems.
    for (const std::string& name : files.Names)
        EXPECT_EQ(fs::path(name).parent_path(), fs::path(path).parent_path());
    EXPECT_EQ(folder.Names(),
              (std::set<std::string>{"taken.reg", "taken.reg.tmp", "taken.reg.0000000000000000.tmp"}));
}

TEST(AtomicFileClass, ANewFileIsNeverCreatedOverAFileOrThroughALinkAtItsName) {
    ScratchFolder folder("planted");
    const std::string victim = folder.File("victim.txt");
    WriteText(victim, "victim");
    Handle file;
    EXPECT_EQ(FileSystemClass::GetSystem().CreateNew(victim.c_str(), nullptr, file),
              FileSystemClass::Created::Taken);
    // One link leads to an existing file and the other to nothing. Following the first could
    // overwrite victim.txt, and following the second would create missing.txt; the checks after
    // the loop look for both.
    for (const char* target : {"victim.txt", "missing.txt"}) {
        SCOPED_TRACE(target);
        const std::string planted = folder.File(std::string("planted-") + target);
        std::error_code error;
        // The form with an error code does not throw, so a system that forbids symbolic links
        // skips the test instead of failing it.
        fs::create_symlink(folder.File(target), planted, error);
        if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
        EXPECT_EQ(FileSystemClass::GetSystem().CreateNew(planted.c_str(), nullptr, file),
                  FileSystemClass::Created::Taken);
        EXPECT_TRUE(fs::is_symlink(planted));
    }
    EXPECT_EQ(ReadText(victim), "victim");
    EXPECT_FALSE(fs::exists(folder.File("missing.txt")));
}

TEST(AtomicFileClass, RefusesWhatItCannotReplaceAndSaysWhy) {
    ScratchFolder folder("refused");
    const std::string readOnly = folder.File("read-only.reg");
    WriteText(readOnly, "old");
    // On POSIX systems a rename needs write permission for the folder and not for the file, so a
    // read-only file would be replaced without complaint unless its mode is checked first.
    fs::permissions(readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::create_directory(folder.File("folder.reg"));
    using Failure = FileSystemClass::Failure;
    // The last path lacks its folder, which is an error; a file missing from an existing folder is
    // simply created.
    const struct {
        std::string Path;
        Failure Expected;
    } cases[] = {
        {readOnly, Failure::ReadOnlyFile},
        {folder.File("folder.reg"), Failure::NotRegular},
        {folder.File("no-such-folder/registry.reg"), Failure::Missing},
    };
    const uint8_t text[] = {'n', 'e', 'w'};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        Failure failure;
        EXPECT_FALSE(AtomicFileClass::Replace(FileSystemClass::GetSystem(), c.Path.c_str(), text, sizeof text,
                                              AtomicFileClass::Flush::Durable, failure));
        EXPECT_EQ(failure, c.Expected);
    }
    EXPECT_EQ(ReadText(readOnly), "old");
    // Windows does not normally delete read-only files, so the permission returns before
    // ScratchFolder clears up.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(fs::is_directory(folder.File("folder.reg")));
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"folder.reg", "read-only.reg"}));
}

TEST(AtomicFileClass, WritesThroughASymbolicLinkAndKeepsThePermissions) {
    ScratchFolder folder("link");
    const std::string file = folder.File("target.reg");
    const std::string link = folder.File("link.reg");
    WriteText(file, "old");
    std::error_code error;
    fs::create_symlink(file, link, error);
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    // This is mode 0640, unlike the 0600 or 0644 that new files commonly get, so a replacement
    // that kept its own default would be noticed.
    const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, permissions);
    // Renaming onto the link's own path would put a plain file in its place, so the link has to be
    // resolved to target.reg first.
    ASSERT_TRUE(Replace(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), permissions);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"link.reg", "target.reg"}));
}
