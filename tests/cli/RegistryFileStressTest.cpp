/*
 * Drives veltrane-cli as a separate process on a displays.reg in the test's own folder and judges
 * it from outside: by exit status, exact stderr text, the file's bytes and the names left in the
 * folder. A typical test seeds the file, spoils something around it, runs a command and compares
 * with the bytes read beforehand. Target.Runner holds shell words put before the program, and it
 * stays set until a test changes it. Cases that need root, a mount or an address-space limit skip
 * themselves where the machine does not offer it.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "displays/RegistryFileClass.h"
#include "tests/cli/CommandLineSupport.h"
#include "tests/cli/RegistryFileTarget.h"
#include "tests/displays/TestEDID.h"

// .reg files under stress: owners, links, the size limit, killed saves, refusals, a failing test.log
// and memory that runs out.

namespace {

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;
constexpr gid_t Users = 100;

bool IsRoot() { return geteuid() == 0; }

// The shell words that run a command as uid and gid, without other groups.
std::string AsUser(uid_t uid, gid_t gid) {
    // The text ends in a space because callers put the program or another command directly behind
    // it. Without --clear-groups the process would keep root's supplementary groups and might pass
    // a group permission check that the test means to fail.
    return "setpriv --reuid=" + std::to_string(uid) + " --regid=" + std::to_string(gid) + " --clear-groups ";
}

// The UTF-16LE bytes of an ASCII text.
Bytes Utf16(const std::string& text) {
    Bytes bytes;
    // Puts the low byte first and a zero after it, so 'x' becomes 78 00; this holds for ASCII
    // alone. No byte order mark is written, and a caller that starts a file with this text adds
    // one.
    for (char c : text) bytes.insert(bytes.end(), {static_cast<uint8_t>(c), 0});
    return bytes;
}

// The names in folder that a save's temporary files have: NAME.<16 hexadecimal digits>.tmp.
std::vector<std::string> TemporaryFiles(const fs::path& folder, const std::string& name) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        // 21 is the dot, the 16 digits and the four characters of ".tmp". For displays.reg, 12
        // characters long, a match has 33; displays.reg.mine.tmp has 21 and is passed over.
        if (file.size() == name.size() + 21 && file.rfind(name + ".", 0) == 0 && file.ends_with(".tmp"))
            names.push_back(file);
    }
    return names;
}

}  // namespace

// Helpers that act on the same folder and registry file as the program under test. Shell does not
// go through Target.Runner, so preparations run as the test's own user even while commands run as
// another.
class RegistryFileStress : public RegistryFileCommands {
protected:
    // Runs a shell command in the test's folder; its exit status, and what it printed on stderr.
    int Shell(const std::string& command, std::string* error = nullptr) {
        // The braces make both redirections cover a whole list of commands. The output files have
        // names of their own, so that a Shell call does not overwrite the stdout.txt and
        // stderr.txt of the last program run.
        const std::string run = "cd " + Quote(Target.GetFolder().string()) + " && { " + command +
                                "; } >shell-stdout.txt 2>shell-stderr.txt";
        const int status = std::system(run.c_str());
        if (error != nullptr) *error = ReadText(Target.GetFolder() / "shell-stderr.txt");
        // -1 stands for a shell that a signal ended; it cannot be mistaken for an exit status,
        // which lies between 0 and 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Adds a comment at the end of the (UTF-16) file that makes it size bytes long.
    void PadTo(size_t size) {
        Bytes file = Target.ReadFile(Target.RegistryPath());
        // The comment has n + 4 characters of two bytes: "; ", n times x, and the line end. To
        // grow from 1000 to 1200 bytes, 200 / 2 - 4 gives 96 x, and 100 characters fill the 200
        // bytes. The gap must be even and at least 8 bytes, since the unsigned subtraction would
        // wrap below that.
        const Bytes comment = Utf16("; " + std::string((size - file.size()) / 2 - 4, 'x') + "\r\n");
        file.insert(file.end(), comment.begin(), comment.end());
        ASSERT_EQ(file.size(), size);
        Target.WriteFile("displays.reg", file);
    }
    std::string NotReplaced(const std::string& reason) {
        // Gives the complete stderr of a refused save, to be compared for equality, so an extra
        // line from the program also fails the test.
        return "veltrane-cli: the registry file " + Target.RegistryPath() + " was not replaced: " + reason +
               "\n" + SaveFailed;
    }
    std::string TwoBlocks() { return Target.WriteFile("two-blocks.bin", TestEDID(1)); }
    // Whether commands can run as nobody here: as root, outside a namespace that lacks the user, and
    // in a test folder that nobody can reach by its full path (a checkout below a private folder is not).
    bool CanRunAsNobody() {
        // Opening the folder is a lasting side effect that callers rely on: a save makes its
        // temporary file there, so nobody needs write access as well as passage. IsRoot is asked
        // first because setpriv cannot switch users without root.
        fs::permissions(Target.GetFolder(), fs::perms::all);
        return IsRoot() &&
               Shell(AsUser(Nobody, NoGroup) + "test -x " + Quote(Target.GetFolder().string())) == 0;
    }
};

TEST_F(RegistryFileStress, ASaveKeepsTheOwnerGroupAndModeOrIsRefused) {
    if (!CanRunAsNobody())
        GTEST_SKIP()
            << "giving files to other users and running as them needs root and a test folder they reach";
    // Root can hand the new file to its former owner, so the first two saves succeed. In the third
    // case nobody may write the 0666 file, yet an unprivileged process cannot give a new file to
    // root, so the save has to be refused rather than change the owner.
    const struct {
        const char* Name;
        uid_t Owner;
        gid_t Group;
        mode_t Mode;
        bool AsNobody;  // else as root
        const char* Refusal;
    } cases[] = {
        {"root into nobody's 0600 file", Nobody, NoGroup, 0600, false, nullptr},
        {"root into nobody's 0640 file of group users", Nobody, Users, 0640, false, nullptr},
        {"nobody into root's 0666 file", 0, NoGroup, 0666, true,
         "its owner and group cannot be given to the new file"},
    };
    fs::permissions(Target.GetFolder(), fs::perms::all);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SeedDisplays(TestEDID(0));
        const std::string path = Target.RegistryPath();
        if (chown(path.c_str(), c.Owner, c.Group) != 0)
            GTEST_SKIP() << "files cannot be given to other users here";
        ASSERT_EQ(chmod(path.c_str(), c.Mode), 0);
        const std::string bytes = FileBytes();
        // The empty string matters: the round before ended with Runner set to the file's owner.
        Target.Runner = c.AsNobody ? AsUser(Nobody, NoGroup) : "";
        std::string error;
        const int status = Target.Run({"import", A, TwoBlocks()}, nullptr, &error);
        struct stat after {};
        // Looked up by path after the run, so it describes whichever file now bears the name; the
        // checks below hold for saved and refused cases alike.
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, c.Owner);
        EXPECT_EQ(after.st_gid, c.Group);
        // The mask drops the file type bits that stat adds: 0100640 & 07777 is 0640.
        EXPECT_EQ(after.st_mode & 07777, c.Mode);
        EXPECT_TRUE(TemporaryFiles(Target.GetFolder(), "displays.reg").empty());
        if (c.Refusal != nullptr) {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(error, NotReplaced(c.Refusal));
            EXPECT_EQ(FileBytes(), bytes);
            continue;
        }
        EXPECT_EQ(status, 0) << error;
        EXPECT_NE(FileBytes(), bytes);
        // Its owner still reads it.
        Target.Runner = AsUser(c.Owner, c.Group);
        EXPECT_EQ(Target.Run({"list"}, nullptr, &error), 0) << error;
    }
}

TEST_F(RegistryFileStress, AFileOfTwoNamesIsNotChangedThroughEither) {
    SeedDisplays(TestEDID(0));
    const std::string second = Target.FilePath("second.reg");
    // The existing file comes first and the new name second. Both names now lead to one file with
    // a link count of 2.
    fs::create_hard_link(Target.RegistryPath(), second);
    const std::string bytes = FileBytes();
    EXPECT_EQ(RunError({"import", A, TwoBlocks()}, 1),
              "veltrane-cli: the registry file " + Target.RegistryPath() +
                  " has 2 names (hard links); a save would replace only this one, so it is not changed: "
                  "give the file a single name\n");
    EXPECT_EQ(FileBytes(), bytes);
    EXPECT_EQ(ReadText(second), bytes);
    EXPECT_FALSE(fs::exists(Target.RegistryPath() + ".lock"));
    // Reading through either name is harmless.
    EXPECT_EQ(Run({"list"}), 0);
    // Back to a single name, the same import goes through, which shows that the link was the sole
    // reason for the refusal.
    fs::remove(second);
    EXPECT_EQ(Run({"import", A, TwoBlocks()}), 0);
}

TEST_F(RegistryFileStress, ASaveBeyondTheReadLimitIsRefusedAndTheFileStaysUsable) {
    SeedDisplays(TestEDID(0), TestEDID(1));
    // Leaves 200 bytes of room. Regedit writes a binary byte as two digits and a comma, six bytes
    // in UTF-16, so 34 bytes of data are already too many.
    PadTo(RegistryFileClass::MaxFileSize - 200);
    const std::string bytes = FileBytes();
    // An override for B makes the file larger; deleting A's makes it smaller.
    EXPECT_EQ(RunError({"import", "VLT0102\\1&b", TwoBlocks()}, 1),
              NotReplaced("it would be larger than 64 MiB, the most that a registry file may hold"));
    EXPECT_EQ(FileBytes(), bytes);
    EXPECT_EQ(Run({"list"}), 0);
    ASSERT_EQ(Run({"delete", A}), 0);
    EXPECT_LE(FileBytes().size(), RegistryFileClass::MaxFileSize);
    EXPECT_FALSE(Target.ReadBack().HasKey(OverrideA.c_str()));
}

TEST_F(RegistryFileStress, TheNextSaveRemovesWhatAKilledSaveLeft) {
    SeedDisplays(TestEDID(0));
    // Large enough that the write lasts, so that the kill lands in it.
    PadTo(24 << 20);
    const std::string bytes = FileBytes();
    // Built by hand instead of through Target.Run, because the shell must put the program in the
    // background and know its process id. The relative file name works since Shell changes to the
    // folder first.
    const std::string cli =
        Quote(VELTRANE_CLI) + " import " + Quote(A) + " " + Quote(TwoBlocks()) + " --registry displays.reg";
    // Polls every 2 ms, at most 5000 times, until a temporary file shows up, then kills the
    // program with a signal it cannot catch, so it has no chance to clean up. wait then gives 128
    // + 9 = 137; a program that finished earlier gives its own status and fails the assertion.
    ASSERT_EQ(
        Shell(
            cli +
            " & pid=$!; i=0; until ls | grep -q '^displays\\.reg\\.[0-9a-f]*\\.tmp$' || [ $i -ge 5000 ]; do "
            "i=$((i + 1)); sleep 0.002; done; kill -9 $pid; wait $pid; [ $? -eq 137 ]"),
        0)
        << "the save ended before it could be killed";
    EXPECT_EQ(FileBytes(), bytes);
    // The leftover has to exist here, or the check after the next import would pass without
    // proving anything.
    ASSERT_EQ(TemporaryFiles(Target.GetFolder(), "displays.reg").size(), 1u);
    // Names that a save does not make are not its own.
    std::ofstream(Target.FilePath("displays.reg.mine.tmp")) << "kept";
    // Has the right shape but belongs to another registry file; the name above has the right file
    // but not the 16 digits.
    std::ofstream(Target.FilePath("other.reg.0123456789abcdef.tmp")) << "kept";
    ASSERT_EQ(Run({"import", A, TwoBlocks()}), 0);
    EXPECT_TRUE(TemporaryFiles(Target.GetFolder(), "displays.reg").empty());
    EXPECT_TRUE(fs::exists(Target.FilePath("displays.reg.mine.tmp")));
    EXPECT_TRUE(fs::exists(Target.FilePath("other.reg.0123456789abcdef.tmp")));
}

TEST_F(RegistryFileStress, EveryRefusalOfTheFileSaysWhy) {
    SeedDisplays(TestEDID(0));
    // Seeded as UTF-16LE with its mark, the default FileFormat. Dropping the first two bytes gives
    // the case without a mark, and one added byte gives the odd size.
    const Bytes seeded = Target.ReadFile(Target.RegistryPath());
    const std::string path = Target.RegistryPath();
    const std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
    const std::string encoding =
        ", which is not read: a regedit file is in UTF-16LE with a byte order mark, or "
        "in 8-bit text for REGEDIT4\n";
    Bytes odd = seeded;
    odd.push_back(0);
    Bytes badLine = Utf16(text + "[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\"a\"=dword:1\r\n\r\n\"b\"=word:2\r\n");
    badLine.insert(badLine.begin(), {0xFF, 0xFE});
    Bytes bigEndian = {0xFE, 0xFF};
    for (char c : text) bigEndian.insert(bigEndian.end(), {0, static_cast<uint8_t>(c)});
    const struct {
        const char* Name;
        Bytes File;
        std::string Error;
    } cases[] = {
        {"UTF-8 with its mark", Bytes{0xEF, 0xBB, 0xBF, 'R', 'E', 'G', 'E', 'D', 'I', 'T', '4'},
         "veltrane-cli: " + path + " is in UTF-8 with a byte order mark" + encoding},
        {"UTF-16BE", bigEndian, "veltrane-cli: " + path + " is in UTF-16BE" + encoding},
        {"UTF-16LE without its mark", Bytes(seeded.begin() + 2, seeded.end()),
         "veltrane-cli: " + path + " is in UTF-16LE without a byte order mark" + encoding},
        {"an odd size", odd,
         "veltrane-cli: " + path + " is in UTF-16LE of an odd number of bytes" + encoding},
        {"the UTF-16 header in 8-bit text", Bytes(text.begin(), text.end()),
         "veltrane-cli: " + path + " is in 8-bit text, with the header of a UTF-16 file" + encoding},
        {"another header", Bytes{'[', 'x', ']', '\r', '\n'},
         "veltrane-cli: " + path +
             " is not a regedit file: it does not begin with \"Windows Registry Editor Version 5.00\" or "
             "\"REGEDIT4\"\n"},
        {"a line that is not a value", badLine,
         "veltrane-cli: " + path + " is not a regedit file: line 6 is not a key, a value or a comment\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Target.WriteFile("displays.reg", c.File);
        EXPECT_EQ(RunError({"list"}, 1), c.Error);
        // delete would rewrite the file, so it shows that a file which cannot be parsed is refused
        // before anything is saved over it.
        EXPECT_EQ(RunError({"delete", A}, 1), c.Error);
        EXPECT_EQ(Target.ReadFile(path), c.File);
    }

    // A file that may not be read: root reads every file, so the command runs as nobody.
    Target.WriteFile("displays.reg", seeded);
    // Mode 0 shuts out the owner too, so an ordinary user needs no Runner for this case.
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    if (IsRoot() && !CanRunAsNobody())
        GTEST_SKIP() << "the other cases passed; root cannot run as nobody here";
    if (IsRoot()) {
        fs::permissions(Target.GetFolder(), fs::perms::all);
        Target.Runner = AsUser(Nobody, NoGroup);
    }
    EXPECT_EQ(RunError({"list"}, 1),
              "veltrane-cli: cannot read the registry file " + path + ": permission denied\n");
}

TEST_F(RegistryFileStress, DiagnoseWarnsWhenWritingTheLogFailsAfterItOpened) {
    SeedDisplays(TestEDID(0));
    const struct {
        const char* Name;
        const char* Setup;
        // A limit belongs here and not in Setup, whose shell has ended before the program starts.
        // "ulimit -f" also covers the stdout.txt that the program writes, so the expected line has
        // to come early in the output.
        const char* Runner;
        const char* Reason;
        bool NeedsRoot;
    } cases[] = {
        {"/dev/full", "ln -s /dev/full test.log", "", "no space left on the device", false},
        {"a file size limit of 512 bytes", "rm -f test.log", "ulimit -f 1; ",
         "the file would pass the file size limit", false},
        {"a full tmpfs",
         "mkdir -p disk && mount -t tmpfs -o size=4k tmpfs disk && dd if=/dev/zero of=disk/filler bs=1k "
         "count=3 "
         "2>/dev/null && ln -s disk/test.log test.log",
         "", "no space left on the device", true},
    };
    std::string skipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removes the link itself and not what it points to; ln would fail if the name were still
        // there.
        fs::remove(Target.GetFolder() / "test.log");
        // For the root case Setup runs inside this condition, so a refused mount skips the case.
        // The other setups must succeed.
        if (c.NeedsRoot && (!IsRoot() || Shell(c.Setup) != 0)) {
            skipped += std::string(skipped.empty() ? "" : ", ") + c.Name + " (a small tmpfs needs root)";
            continue;
        }
        if (!c.NeedsRoot) {
            ASSERT_EQ(Shell(c.Setup), 0);
        }
        Target.Runner = c.Runner;
        std::string output, error;
        EXPECT_EQ(Target.Run({"diagnose"}, &output, &error), 0);
        EXPECT_EQ(error, std::string("veltrane-cli: warning: writing test.log failed: ") + c.Reason +
                             "; the diagnostic log is incomplete\n");
        EXPECT_NE(output.find("ABC1234 - Office (active)"), std::string::npos) << output;
        // A mounted folder cannot be deleted, so it is released before the target's destructor
        // clears the test folder. The checks above are EXPECT so that a failure still gets here.
        if (c.NeedsRoot) umount((Target.GetFolder() / "disk").c_str());
    }
    if (!skipped.empty()) GTEST_SKIP() << "the other cases passed; skipped: " << skipped;
}

TEST_F(RegistryFileStress, AFileTooLargeForMemoryEndsWithAClearError) {
    // At about 51 bytes a key this makes some 15 MB, well below MaxFileSize, so the size limit
    // does not refuse the file before memory runs out.
    constexpr int32_t Keys = 300000;
    constexpr const char* Limit = "ulimit -v 100000; ";  // KiB of address space
    std::string error;
    // Tries the program without a registry file first, so that a build which cannot even start
    // under the limit is not taken for a failed load.
    if (Shell(std::string(Limit) + Quote(VELTRANE_CLI) + " --version", &error) != 0)
        GTEST_SKIP() << "this build does not run within an address-space limit (sanitizers): " << error;
    // Must be set before seeding, which writes in this format; the keys appended below are 8-bit
    // text and would not fit a UTF-16 file.
    Target.FileFormat = RegistryFileClass::Format::Ansi;
    SeedDisplays(TestEDID(0));
    {
        // The inner block closes the stream, so all keys are on disk before the program reads
        // them.
        std::ofstream file(Target.RegistryPath(), std::ios::binary | std::ios::app);
        for (int32_t i = 0; i < Keys; i++)
            file << "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Key " << i << "]\r\n";
    }
    // Without the limit the same file loads, which leaves memory as the cause of the error below.
    ASSERT_EQ(Run({"list"}), 0);
    Target.Runner = Limit;
    EXPECT_EQ(RunError({"list"}, 1),
              "veltrane-cli: not enough memory to load the registry file " + Target.RegistryPath() + "\n");
}
