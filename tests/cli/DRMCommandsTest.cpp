/*
 * Checks the command-line program from the outside: a test builds a small copy of the system files
 * under its own root, runs the program on it through the shell, then compares exit status, printed
 * text and the files left behind. The DRMCommands fixture owns the tree and supplies the helpers
 * for connectors, run-time overrides, the boot command line and input files. Expected bytes come
 * from the program's own convert and registry export commands, because an import writes an EDID as
 * the model encodes it. No kernel acts on the tree, so a test that needs an answer from it must
 * place that answer itself. Steps within a test build on each other's files, so their order
 * matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/cli/CommandLineSupport.h"
#include "tests/displays/TestEDID.h"

// veltrane-cli list, export, import and delete with --drm on trees of sysfs, /proc/cmdline, the
// firmware folders and debugfs that each test makes under a root of its own. Every result is read
// back from the tree.

namespace fs = std::filesystem;

namespace {

// Goes through ReadText, so a file that cannot be opened reads as empty bytes; a comparison with a
// non-empty EDID then fails instead of throwing.
Bytes ReadBytes(const fs::path& path) {
    const std::string text = ReadText(path);
    return Bytes(text.begin(), text.end());
}

// Makes the missing parent folders first, so that tests can name a path deep in the tree directly.
// An existing file is truncated, and empty bytes leave an empty file, which is how a connector
// without an EDID is made.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the whole content is on
    // disk before the next command runs.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& path, const std::string& text) {
    WriteBytes(path, Bytes(text.begin(), text.end()));
}

// The Office EDID of another product: ABC5678.
// Another product, which also differs past the identity (640x480 at 75 Hz among its established
// resolutions), so that importing it without its identity changes an override too.
Bytes OtherEDID(int32_t extensions = 0) {
    // Bytes 10 and 11 of an EDID hold the product code, low byte first, so 0x78, 0x56 is shown as
    // 5678. Byte 35 is the first byte of established timings.
    return With(With(TestEDID(extensions), 10, {0x78, 0x56}), 35, {0x25});
}

// The outcome of one run. Status is the exit status, or -1 when the shell did not exit normally,
// for example because a signal ended it.
struct RunResult {
    int Status;
    std::string Output;
    std::string Error;
};

}  // namespace

// Gives each test a folder named after it, so tests running side by side do not share files. The
// fake system lies in Root, one level below Folder; inputs and captured output stay beside it and
// survive when a test clears Root or parts of it.
class DRMCommands : public ::testing::Test {
protected:
    // Starts from a machine that has the DRM class folder but no connector, and a command line
    // without drm.edid_firmware. Tests then add just what their case needs.
    DRMCommands() : Folder(fs::absolute("scratch-" + TestName())), Root(Folder / "root") {
        // A run that was cut short leaves its folder behind, and old firmware files or records
        // would change what an import decides.
        fs::remove_all(Folder);
        fs::create_directories(Root / "sys/class/drm");
        WriteText(Root / "proc/cmdline", "BOOT_IMAGE=/vmlinuz root=/dev/sda1 ro quiet\n");
    }
    ~DRMCommands() override {
        // One test takes the write permission from this folder, and entries of a read-only folder
        // cannot be deleted. Where the folder does not exist the call fails; the error code
        // overload keeps that from throwing out of the destructor, which would end the test
        // program.
        fs::permissions(Root / "lib/firmware", fs::perms::owner_all, fs::perm_options::add, Ignored);
        fs::remove_all(Folder);
    }

    // Writes the three attributes that describe a connector. The two texts end in a newline as
    // sysfs delivers them, while edid is raw and empty when no EDID is reported. Calling it again
    // for the same name replaces the values.
    void AddConnector(const std::string& name, const char* status, const char* enabled, const Bytes& edid) {
        const fs::path folder = Root / "sys/class/drm" / name;
        WriteText(folder / "status", std::string(status) + "\n");
        WriteText(folder / "enabled", std::string(enabled) + "\n");
        WriteBytes(folder / "edid", edid);
    }
    // A debugfs whose edid_override of the connector accepts writes.
    fs::path AddDebugfs(const std::string& card, const std::string& connector, const Bytes& override = {}) {
        // The path splits the sysfs name: card0-DP-1 becomes card "0" and connector "DP-1". An
        // empty file stands for no run-time override, and making it also creates the dri folder
        // whose absence makes --live fail.
        const fs::path path = Root / "sys/kernel/debug/dri" / card / connector / "edid_override";
        WriteBytes(path, override);
        return path;
    }
    // Takes names in the form that drm.edid_firmware uses, relative to the firmware folder, such
    // as edid/veltrane-DP-1.bin.
    fs::path Firmware(const std::string& file) const { return Root / "lib/firmware" / file; }
    // The copy that Veltrane keeps of each firmware file it wrote. Import and delete accept a
    // firmware file as Veltrane's own only when it matches this copy, so tests plant or remove the
    // copy to change who owns the file.
    fs::path Record(const std::string& file) const { return Root / "var/lib/veltrane" / file; }
    fs::path Sysfs(const std::string& name, const char* attribute) const {
        return Root / "sys/class/drm" / name / attribute;
    }
    // Puts the file into Folder rather than Root, so one input can serve several cases that wipe
    // the tree in between.
    std::string Input(const std::string& name, const Bytes& bytes) {
        WriteBytes(Folder / name, bytes);
        return (Folder / name).string();
    }

    // Runs veltrane-cli with the arguments, --drm and --root.
    RunResult Run(const std::vector<std::string>& arguments, const fs::path* root = nullptr) {
        // A command that hangs on a file is ended and fails.
        std::string command = "timeout 20 " + Quote(VELTRANE_CLI);
        // Each argument is quoted by itself, so spaces, quotes and dollar signs reach the program
        // unchanged by the shell.
        for (const std::string& argument : arguments) command.append(" ").append(Quote(argument));
        // These options come after the test's own arguments, so a test lists just the command and
        // its operands. A null root means the fixture's tree; another one is given to try a
        // machine without connectors.
        command += " --drm --root " + Quote((root != nullptr ? *root : Root).string());
        // Both files are truncated by each run, so the result holds the text of this run alone.
        command +=
            " >" + Quote((Folder / "stdout.txt").string()) + " 2>" + Quote((Folder / "stderr.txt").string());
        const int status = std::system(command.c_str());
        // The value of system is a wait status and has to be unpacked first. A command that
        // timeout ends counts as a normal exit with status 124, so a hang shows as an unexpected
        // status and not as -1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(Folder / "stdout.txt"),
                ReadText(Folder / "stderr.txt")};
    }
    // What the model makes of a file imported as a complete EDID, from convert.
    Bytes Converted(const std::string& input) {
        // The result is read at once because the next call overwrites the same file. Import is
        // compared with this output and not with the raw input, since both pass through the model.
        const std::string out = (Folder / "converted.bin").string();
        const std::string command = Quote(VELTRANE_CLI) + " convert " + Quote(input) + " " + Quote(out);
        // EXPECT and not ASSERT, as a function that returns a value cannot use the latter; after a
        // failure the caller goes on with whatever bytes are there.
        EXPECT_EQ(std::system(command.c_str()), 0);
        return ReadBytes(out);
    }

    // What the registry backend exports for a present display whose monitor reports edid.
    Bytes RegistryExport(const Bytes& edid) {
        // Builds the smallest registry file that describes one present display: its instance key
        // with a device description and the EDID value below it. The lines end in CR LF as regedit
        // writes them.
        std::string reg =
            "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0101\\1]\r\n"
            "\"DeviceDesc\"=\";\"\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0101\\1\\Device "
            "Parameters]\r\n"
            "\"EDID\"=hex:";
        // The bytes are listed on one line with commas between them, so 00 FF FF becomes 00,ff,ff.
        // The buffer of four holds a comma, two digits and the terminator.
        for (size_t i = 0; i < edid.size(); i++) {
            char byte[4];
            snprintf(byte, sizeof byte, i == 0 ? "%02x" : ",%02x", edid[i]);
            reg += byte;
        }
        reg += "\r\n";
        WriteText(Folder / "display.reg", reg);
        const std::string out = (Folder / "registry.bin").string();
        // The file describes a single display, so index 0 is the right one whatever the EDID says.
        const std::string command = Quote(VELTRANE_CLI) + " export 0 " + Quote(out) + " --registry " +
                                    Quote((Folder / "display.reg").string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        return ReadBytes(out);
    }

    // The firmware file's bytes form a whole EDID: its extension count plus one blocks, checksums.
    static void ExpectWholeEDID(const Bytes& edid) {
        // Must stop the helper here when the file is short, as the next check reads byte 126.
        ASSERT_GE(edid.size(), 128u);
        // Byte 126 is the number of extension blocks that follow the base block: with 1 the size
        // must be (1 + 1) * 128 = 256 bytes.
        EXPECT_EQ(edid.size(), (edid[126] + 1u) * 128u);
        EXPECT_TRUE(AreChecksumsValid(edid.data(), edid.size()));
    }

    // Has to stay declared before Root: members are initialised in this order, and the constructor
    // derives Root from Folder.
    fs::path Folder;
    fs::path Root;
    std::error_code Ignored;
};

// The connectors are added out of order, so the sequence in the output is the command's own work.
// Numbers sort by value, DP-2 before DP-10, and card0 comes before card1.
TEST_F(DRMCommands, ListShowsEveryConnectorInOrderWithItsDisplayLine) {
    AddConnector("card1-HDMI-A-1", "connected", "disabled", TestEDID(1));
    AddConnector("card0-eDP-1", "connected", "enabled", OtherEDID());
    AddConnector("card0-DP-10", "disconnected", "disabled", {});
    AddConnector("card0-DP-2", "disconnected", "disabled", {});
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    fs::create_directories(Root / "sys/class/drm/card0");  // the card itself, not a connector
    const RunResult result = Run({"list"});
    EXPECT_EQ(result.Status, 0) << result.Error;
    // The leading number is the index that the other commands accept in place of the name.
    // "(active)" follows the enabled attribute: the HDMI connector is connected but disabled and
    // goes without it, and a disconnected connector shows its name alone.
    EXPECT_EQ(result.Output,
              "0\tcard0-DP-1\tABC1234 - Office (active)\n"
              "1\tcard0-DP-2\n"
              "2\tcard0-DP-10\n"
              "3\tcard0-eDP-1\tABC5678 - Office (active)\n"
              "4\tcard1-HDMI-A-1\tABC1234 - Office\n");
}

// Tells three states apart: an override in force gets a star, one that waits for a boot gets
// "(restart required)", and an entry that the firmware loader would refuse is ignored.
TEST_F(DRMCommands, ListMarksBootTimeAndRunTimeOverrides) {
    AddConnector("card0-eDP-1", "connected", "enabled", OtherEDID());
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    AddConnector("card0-DP-2", "disconnected", "disabled", {});
    AddConnector("card1-DP-1", "connected", "enabled", TestEDID(0));
    WriteText(Root / "proc/cmdline",
              "quiet drm.edid_firmware=eDP-1:edid/panel.bin,DP-2:edid/../../etc/passwd,DP-1:edid/desk.bin\n");
    // The connector reports these same bytes, and that is how the list can tell that the override
    // is already in force.
    WriteBytes(Firmware("edid/panel.bin"), OtherEDID());  // the EDID the kernel uses
    WriteBytes(Firmware("edid/desk.bin"), OtherEDID());   // not in use yet
    // The refused name leads from lib/firmware/edid two folders up to lib/etc/passwd. A usable
    // EDID lies exactly there, so the entry is passed over for its name and not for a missing
    // file.
    WriteBytes(Root / "lib/etc/passwd", OtherEDID());     // a name the firmware loader refuses
    // An entry without a card, here DP-1, applies to both cards. On card1 the run-time override
    // takes precedence, so its line shows ABC1234 with the star, while card0-DP-1 shows the file's
    // ABC5678.
    AddDebugfs("1", "DP-1", TestEDID(0));                 // the kernel takes it before the file
    const RunResult result = Run({"list"});
    EXPECT_EQ(result.Status, 0) << result.Error;
    EXPECT_EQ(result.Output,
              "0\tcard0-DP-1\tABC5678 - Office (restart required)\n"
              "1\tcard0-DP-2\n"
              "2\tcard0-eDP-1\tABC5678 - Office (active)*\n"
              "3\tcard1-DP-1\tABC1234 - Office (active)*\n");
}

// The HDMI connector reports one EDID and has a file with another. Its export must give the file,
// while DP-1, which has no override, must give what the monitor reports.
TEST_F(DRMCommands, ExportWritesTheEDIDInUseOrTheOverrideFile) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(1));
    AddConnector("card0-HDMI-A-1", "connected", "enabled", TestEDID(0));
    AddConnector("card0-DP-2", "disconnected", "disabled", {});
    // Stored in the model's own encoding, so that the export can be compared byte for byte.
    const Bytes override = Converted(Input("other.bin", OtherEDID(1)));
    WriteBytes(Firmware("edid/hdmi.bin"), override);
    WriteText(Root / "proc/cmdline", "drm.edid_firmware=HDMI-A-1:edid/hdmi.bin\n");
    const std::string out = (Folder / "out.bin").string();

    ASSERT_EQ(Run({"export", "card0-HDMI-A-1", out}).Status, 0);
    EXPECT_EQ(ReadBytes(out), override);
    ASSERT_EQ(Run({"export", "0", out}).Status, 0);
    // Ties the two backends together: the same monitor gives the same exported bytes through DRM
    // and through a registry.
    EXPECT_EQ(ReadBytes(out), RegistryExport(TestEDID(1)));
    ASSERT_EQ(Run({"export", "0", (Folder / "out.txt").string()}).Status, 0);
    // The .txt name selects the text format. Nine bytes of two digits with eight spaces between
    // them are 26 characters: the fixed eight-byte EDID header and 04, the first byte of the
    // manufacturer code ABC.
    EXPECT_EQ(ReadText(Folder / "out.txt").substr(0, 26), "00 FF FF FF FF FF FF 00 04");

    const RunResult noEDID = Run({"export", "card0-DP-2", out});
    EXPECT_EQ(noEDID.Status, 1);
    EXPECT_EQ(noEDID.Error, "veltrane-cli: card0-DP-2 reports no EDID\n");
}

TEST_F(DRMCommands, ImportWritesTheFirmwareFileAndASecondIdenticalImportWritesNothing) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(1));
    const std::string input = Input("other.bin", OtherEDID(1));
    const RunResult first = Run({"import", "card0-DP-1", input, "--complete"});
    ASSERT_EQ(first.Status, 0) << first.Error;
    // The file is named after the connector without its card, just like the entry printed for the
    // command line.
    const fs::path file = Firmware("edid/veltrane-DP-1.bin");
    EXPECT_EQ(first.Output,
              "Wrote " + file.string() +
                  " (256 bytes).\n"
                  "Add to the kernel command line: drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin\n");
    const Bytes written = ReadBytes(file);
    ExpectWholeEDID(written);
    EXPECT_EQ(written, Converted(input));
    // File and record must be equal from the start, or a later import or delete would take the
    // file for a foreign one.
    EXPECT_EQ(ReadBytes(Record("edid/veltrane-DP-1.bin")), written);
    // No temporary file may stay behind in the firmware folder after a finished import.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

    // Moves the file's time an hour back, so that a rewrite shows even if it happens within the
    // resolution of the clock.
    const fs::file_time_type old = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, old);
    const RunResult second = Run({"import", "0", input, "--complete"});
    EXPECT_EQ(second.Status, 0) << second.Error;
    EXPECT_EQ(second.Output, "Nothing to write: the override in place is this EDID.\n");
    EXPECT_EQ(fs::last_write_time(file), old);
    // The command line does not name the file yet, but the list already shows the imported display
    // and that it needs a restart.
    EXPECT_EQ(Run({"list"}).Output, "0\tcard0-DP-1\tABC5678 - Office (restart required)\n");
}

// Two cards have a DP-1 here, so the import has to warn that the entry, which carries no card,
// reaches the other connector too. The advice must give the whole parameter with the entries of
// other connectors kept.
TEST_F(DRMCommands, ImportPrintsTheWholeParameterAndTheInitramfsCommand) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    AddConnector("card1-DP-1", "connected", "enabled", TestEDID(0));
    const struct {
        const char* Name;
        const char* CommandLine;
        const char* Configuration;
        const char* Advice;
        const char* Initramfs;
    } cases[] = {
        {"another entry", "ro drm.edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/old.bin",
         "etc/initramfs-tools/initramfs.conf",
         "On the kernel command line, replace drm.edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/old.bin with: "
         "drm.edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/veltrane-DP-1.bin\n",
         "update-initramfs -u"},
        {"named already", "drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin", "etc/dracut.conf.d/local.conf",
         "The kernel command line names it already; the kernel takes it at the next boot.\n", "dracut -f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears what the previous case left. With the firmware file and its record still in
        // place, the same import would find nothing to write and print no advice.
        fs::remove_all(Root / "lib");
        fs::remove_all(Root / "var");
        fs::remove_all(Root / "etc");
        WriteText(Root / "proc/cmdline", c.CommandLine);
        // An empty configuration file is enough: its presence tells which initramfs tool the
        // system uses, and so which command is printed.
        WriteText(Root / c.Configuration, "");
        const RunResult result = Run({"import", "card0-DP-1", Input("other.bin", OtherEDID())});
        EXPECT_EQ(result.Status, 0) << result.Error;
        // Compares the complete output, so the order of the lines counts as well: the file, the
        // command line, the shared entry, then the initramfs.
        EXPECT_EQ(result.Output, "Wrote " + Firmware("edid/veltrane-DP-1.bin").string() + " (128 bytes).\n" +
                                     c.Advice +
                                     "The entry DP-1 applies to card1-DP-1 as well.\n"
                                     "Then refresh the initramfs, which carries the firmware folder: " +
                                     c.Initramfs + "\n");
    }
}

// A live import does both things: it sets the override for the running kernel and writes the
// firmware file that keeps it after a boot.
TEST_F(DRMCommands, ImportLiveWritesTheRunTimeOverrideAndAsksForAProbe) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    const fs::path override = AddDebugfs("0", "DP-1");
    const std::string input = Input("other.bin", OtherEDID());
    const RunResult result = Run({"import", "card0-DP-1", input, "--complete", "--live"});
    ASSERT_EQ(result.Status, 0) << result.Error;
    EXPECT_EQ(ReadBytes(override), Converted(input));
    EXPECT_EQ(ReadBytes(override), ReadBytes(Firmware("edid/veltrane-DP-1.bin")));
    // Writing "detect" to status is how the kernel is asked to probe a connector. In this tree it
    // simply replaces the former text.
    EXPECT_EQ(ReadText(Sysfs("card0-DP-1", "status")), "detect");
    // Nothing here updates the connector's edid file, so the command still reads the old EDID and
    // must say so. The text is searched for because the advice about the firmware file is printed
    // as well.
    EXPECT_NE(
        result.Output.find("Wrote the run-time override of card0-DP-1 and asked the kernel to probe it.\n"
                           "The kernel does not report the new EDID yet.\n"),
        std::string::npos)
        << result.Output;
}

// No AddDebugfs call, so the dri folder does not exist. The check for it has to come before the
// first write, or a failed command would leave a boot-time override behind.
TEST_F(DRMCommands, LiveWithoutDebugfsFailsBeforeWritingAnything) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    const RunResult result = Run({"import", "0", Input("other.bin", OtherEDID()), "--live"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Error, "veltrane-cli: debugfs is not mounted (" +
                                (Root / "sys/kernel/debug/dri").string() +
                                " is missing); mount it with mount -t debugfs none /sys/kernel/debug\n");
    // The fixture creates neither lib nor var, so their mere existence would prove a write.
    EXPECT_FALSE(fs::exists(Root / "lib"));
    EXPECT_FALSE(fs::exists(Root / "var"));
}

// A plain file in the place of the edid folder makes creating the folder fail, even for root. The
// message names the firmware file and the system's reason, and the blocking file keeps its
// content.
TEST_F(DRMCommands, AFirmwareFolderThatCannotBeMadeFailsAndWritesNothing) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    WriteText(Firmware("edid"), "a file where the folder should be");
    const RunResult result = Run({"import", "0", Input("other.bin", OtherEDID())});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Error, "veltrane-cli: cannot write " + Firmware("edid/veltrane-DP-1.bin").string() +
                                ": Not a directory\n");
    EXPECT_EQ(ReadText(Firmware("edid")), "a file where the folder should be");
    // A record without its firmware file must not stay behind after the failure.
    EXPECT_FALSE(fs::exists(Root / "var"));
}

TEST_F(DRMCommands, FilesThatMayNotBeWrittenAskForRoot) {
    // Permission bits do not hold root back, so both imports would succeed and the expected
    // messages would not appear.
    if (geteuid() == 0) GTEST_SKIP() << "root may write into read-only files; this case needs another user";
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    const fs::path override = AddDebugfs("0", "DP-1");
    // Replaces the permissions, leaving read access alone. The override can then be found and read
    // but not written.
    fs::permissions(override, fs::perms::owner_read);
    const std::string input = Input("other.bin", OtherEDID());
    RunResult result = Run({"import", "0", input, "--live"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Error,
              "veltrane-cli: cannot write " + override.string() + ": Permission denied; run as root\n");
    // The live import stopped before the firmware file, so that a refused override does not leave
    // half of the work done.
    EXPECT_FALSE(fs::exists(Root / "lib"));

    fs::create_directories(Root / "lib/firmware");
    // Reading and searching stay allowed, so what fails is creating the edid folder inside. The
    // fixture's destructor gives the permission back.
    fs::permissions(Root / "lib/firmware", fs::perms::owner_read | fs::perms::owner_exec);
    result = Run({"import", "0", input});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Error, "veltrane-cli: cannot write " + Firmware("edid/veltrane-DP-1.bin").string() +
                                ": Permission denied; run as root\n");
    EXPECT_FALSE(fs::exists(Root / "var"));
}

TEST_F(DRMCommands, DeleteRemovesTheFileVeltraneWroteAndResetsTheRunTimeOverride) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    const fs::path override = AddDebugfs("0", "DP-1");
    ASSERT_EQ(Run({"import", "0", Input("other.bin", OtherEDID()), "--live"}).Status, 0);
    // Plays the user who followed the advice of the import; delete must then say which entry to
    // take out again.
    WriteText(Root / "proc/cmdline", "ro drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin quiet\n");
    // The import left "detect" here. Putting the old text back makes the check at the end prove
    // that delete asked for a probe of its own.
    WriteText(Sysfs("card0-DP-1", "status"), "connected\n");

    const RunResult result = Run({"delete", "card0-DP-1", "--live"});
    ASSERT_EQ(result.Status, 0) << result.Error;
    // The connector's edid file still holds the monitor's EDID, which differs from the override,
    // so the command can report at once that the override is gone.
    EXPECT_EQ(result.Output,
              "Removed " + Firmware("edid/veltrane-DP-1.bin").string() +
                  ".\n"
                  "Remove from the kernel command line: drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin\n"
                  "Reset the run-time override of card0-DP-1 and asked the kernel to probe it.\n"
                  "The kernel no longer reports the override.\n");
    EXPECT_FALSE(fs::exists(Firmware("edid/veltrane-DP-1.bin")));
    EXPECT_FALSE(fs::exists(Record("edid/veltrane-DP-1.bin")));
    // The word "reset" is what the kernel's edid_override file takes to drop an override; it is
    // written in place of EDID bytes.
    EXPECT_EQ(ReadText(override), "reset");
    EXPECT_EQ(ReadText(Sysfs("card0-DP-1", "status")), "detect");
}

// Goes through the ways in which a firmware file can be foreign: no record exists, the file no
// longer equals its record, or the command line names a file from elsewhere. The file's bytes must
// be unchanged after each attempt.
TEST_F(DRMCommands, NoCommandReplacesOrRemovesAFileVeltraneDidNotWrite) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    AddConnector("card0-HDMI-A-1", "connected", "enabled", TestEDID(0));
    const fs::path own = Firmware("edid/veltrane-DP-1.bin");
    const std::string input = Input("other.bin", OtherEDID());

    WriteBytes(own, OtherEDID(1));  // the same name, but no record of it
    RunResult result = Run({"import", "0", input});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Error,
              "veltrane-cli: " + own.string() + " was not written by Veltrane; it is left as it is\n");
    // Deleting is refused for the same reason as importing: the name alone does not make the file
    // Veltrane's.
    result = Run({"delete", "0"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(ReadBytes(own), OtherEDID(1));

    fs::remove(own);
    ASSERT_EQ(Run({"import", "0", input}).Status, 0);
    Bytes changed = ReadBytes(own);
    // One changed bit is enough to make file and record differ, and with that the file counts as
    // somebody else's work.
    changed[20] ^= 1;  // edited by hand since
    WriteBytes(own, changed);
    result = Run({"delete", "0"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Error,
              "veltrane-cli: " + own.string() +
                  " was not written by Veltrane (it differs from the copy Veltrane keeps of what it "
                  "wrote); it is left in place\n");
    EXPECT_EQ(ReadBytes(own), changed);

    WriteBytes(Firmware("edid/tv.bin"), OtherEDID());
    // Deleting the HDMI override has to keep the DP-1 entry, so the advice is a replacement of the
    // parameter and not its removal. It succeeds although the file stays, since dropping the entry
    // is what ends the override.
    WriteText(Root / "proc/cmdline", "drm.edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/veltrane-DP-1.bin");
    result = Run({"delete", "card0-HDMI-A-1"});
    EXPECT_EQ(result.Status, 0) << result.Error;
    EXPECT_EQ(result.Output,
              "On the kernel command line, replace "
              "drm.edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/veltrane-DP-1.bin "
              "with: drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin\n"
              "The file it names, edid/tv.bin, was not written by Veltrane; it is left in place.\n");
    EXPECT_EQ(ReadBytes(Firmware("edid/tv.bin")), OtherEDID());
}

// The word "reset" and the probe belong to a run-time override alone. For an override from the
// boot, the running kernel cannot be changed this way and the command has to say so.
TEST_F(DRMCommands, DeleteLiveResetsOnlyARunTimeOverride) {
    const struct {
        const char* Name;
        bool Runtime;        // debugfs holds an override
        bool BootTime;       // the command line names a file
        Bytes AfterReset;    // what the connector reports after the reset
        const char* Output;  // after the lines about the firmware file
    } cases[] = {
        {"no override", false, false, {}, "Nothing to delete: card0-DP-1 has no override.\n"},
        {"only a boot-time one",
         false,
         true,
         {},
         "card0-DP-1 has no run-time override; the kernel keeps the EDID it reports now until the next "
         "boot.\n"},
        {"a run-time one, the monitor's EDID back", true, false, TestEDID(0),
         "Reset the run-time override of card0-DP-1 and asked the kernel to probe it.\n"
         "The kernel no longer reports the override.\n"},
        {"a run-time one, the driver needs a replug",
         true,
         false,
         {},
         "Reset the run-time override of card0-DP-1 and asked the kernel to probe it.\n"
         "The kernel reports no EDID for card0-DP-1 now: its driver reads the monitor's EDID again only when "
         "the monitor is plugged in again or the driver is loaded again (at the latest at the next boot).\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts each case from nothing; the writing helpers make the folders again as they go.
        fs::remove_all(Root);
        // While a run-time override is set, the kernel reports that EDID and not the monitor's, so
        // the tree must agree with it on both paths.
        AddConnector("card0-DP-1", "connected", "enabled", c.Runtime ? OtherEDID() : TestEDID(0));
        const fs::path override = AddDebugfs("0", "DP-1", c.Runtime ? OtherEDID() : Bytes());
        WriteText(Root / "proc/cmdline", c.BootTime ? "drm.edid_firmware=DP-1:edid/desk.bin" : "ro");
        // The file equals what the connector reports, so this boot-time override is one that the
        // kernel already uses.
        if (c.BootTime) WriteBytes(Firmware("edid/desk.bin"), TestEDID(0));
        // The kernel's answer to the probe, in place already as the tree cannot change it.
        if (c.Runtime) WriteBytes(Sysfs("card0-DP-1", "edid"), c.AfterReset);
        const RunResult result = Run({"delete", "card0-DP-1", "--live"});
        EXPECT_EQ(result.Status, 0) << result.Error;
        EXPECT_NE(result.Output.find(c.Output), std::string::npos) << result.Output;
        // Without a run-time override both files must be untouched: the override still empty and
        // status still as AddConnector wrote it.
        EXPECT_EQ(ReadText(override), c.Runtime ? "reset" : "");
        EXPECT_EQ(ReadText(Sysfs("card0-DP-1", "status")), c.Runtime ? "detect" : "connected\n");
        // The connector keeps its row whatever it reports after the reset. The 12 characters are
        // the index, a tab and the name; the display text behind them differs between cases.
        EXPECT_EQ(Run({"list"}).Output.substr(0, 12), "0\tcard0-DP-1");
    }
}

// The file the kernel's firmware loader takes, in its order, for drm.edid_firmware=DP-1:edid/x.bin.
TEST_F(DRMCommands, TheOverrideFileIsTheOneTheFirmwareLoaderFinds) {
    // Files are listed in the order in which they should be found, so the first must win. A case
    // with Found false places a file where the loader does not look.
    const struct {
        const char* Name;
        std::vector<std::string> Files;  // each holding the EDID of another display, the first the other's
        const char* CommandLine;
        bool Found;
    } cases[] = {
        {"updates of the release first",
         {"lib/firmware/updates/6.1.0-test/edid/x.bin", "lib/firmware/updates/edid/x.bin",
          "lib/firmware/6.1.0-test/edid/x.bin", "lib/firmware/edid/x.bin"},
         "",
         true},
        {"updates next", {"lib/firmware/updates/edid/x.bin", "lib/firmware/6.1.0-test/edid/x.bin"}, "", true},
        {"the release's folder next",
         {"lib/firmware/6.1.0-test/edid/x.bin", "lib/firmware/edid/x.bin"},
         "",
         true},
        {"firmware_class.path before all",
         {"opt/fw/edid/x.bin", "lib/firmware/updates/edid/x.bin"},
         "firmware_class.path=/opt/fw",
         true},
        {"not usr/lib/firmware", {"usr/lib/firmware/edid/x.bin"}, "", false},
        {"an empty file is passed over",
         {"lib/firmware/updates/edid/x.bin", "lib/firmware/edid/x.bin"},
         "",
         true},
    };
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    const std::string out = (Folder / "out.bin").string();
    const Bytes other = Converted(Input("other.bin", OtherEDID()));
    // Expected when no file is found: the export then falls back to the EDID that the connector
    // reports.
    const Bytes own = RegistryExport(TestEDID(0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each folder that a case can fill is emptied, as a file left from an earlier case could
        // win the search.
        fs::remove_all(Root / "lib");
        fs::remove_all(Root / "usr");
        fs::remove_all(Root / "opt");
        // The release names one of the searched folders: 6.1.0-test leads to
        // lib/firmware/6.1.0-test.
        WriteText(Root / "proc/sys/kernel/osrelease", "6.1.0-test\n");
        WriteText(Root / "proc/cmdline", std::string("drm.edid_firmware=DP-1:edid/x.bin ") + c.CommandLine);
        for (size_t i = 0; i < c.Files.size(); i++)
            WriteBytes(Root / c.Files[i], i == 0 ? other : TestEDID(1));
        // Here the first file is emptied and the second gets the expected EDID, so the export
        // shows that the search went on past the empty one.
        if (std::string(c.Name) == "an empty file is passed over") {
            WriteBytes(Root / c.Files[0], {});
            WriteBytes(Root / c.Files[1], other);
        }
        ASSERT_EQ(Run({"export", "0", out}).Status, 0);
        EXPECT_EQ(ReadBytes(out), c.Found ? other : own);
        // A file that was found is not what the connector reports, hence the restart. Without one,
        // the line is that of a display with no override at all.
        EXPECT_EQ(Run({"list"}).Output, c.Found ? "0\tcard0-DP-1\tABC5678 - Office (restart required)\n"
                                                : "0\tcard0-DP-1\tABC1234 - Office (active)\n");
    }
}

TEST_F(DRMCommands, BuiltInAndCompressedFilesAreOverridesInForce) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    AddConnector("card0-DP-2", "connected", "enabled", OtherEDID());
    // A file of a built-in name is not what the kernel takes; its own EDID is, which the connector reports.
    WriteBytes(Firmware("edid/1024x768.bin"), TestEDID(1));
    // The command line names the file without .xz, and the content is six bytes with no EDID in
    // them. ABC5678 in the list can therefore come only from what the connector reports.
    WriteBytes(Firmware("edid/packed.bin.xz"), {0xfd, '7', 'z', 'X', 'Z', 0});
    WriteText(Root / "proc/cmdline", "drm.edid_firmware=DP-1:edid/1024x768.bin,DP-2:edid/packed.bin");
    // Both lines carry the star: the entries count as overrides in force even though there is no
    // plain file to compare with the reported EDID.
    EXPECT_EQ(Run({"list"}).Output,
              "0\tcard0-DP-1\tABC1234 - Office (active)*\n"
              "1\tcard0-DP-2\tABC5678 - Office (active)*\n");
}

// The imports go without --complete. Normally the display's identity is kept then, but here is
// none to keep, so the whole input has to be written.
TEST_F(DRMCommands, AConnectorWithoutAnEDIDTakesAWholeEDID) {
    AddConnector("card0-DP-1", "connected", "enabled", {});
    AddConnector("card0-DP-2", "disconnected", "disabled", {});
    const fs::path override = AddDebugfs("0", "DP-2");
    const std::string input = Input("other.bin", OtherEDID(1));
    RunResult result = Run({"import", "card0-DP-1", input});
    ASSERT_EQ(result.Status, 0) << result.Error;
    EXPECT_EQ(ReadBytes(Firmware("edid/veltrane-DP-1.bin")), Converted(input));
    result = Run({"import", "card0-DP-2", input, "--live"});
    ASSERT_EQ(result.Status, 0) << result.Error;
    EXPECT_EQ(ReadBytes(override), Converted(input));
    // DP-1 has just the file and waits for a boot. DP-2 has its run-time override and gets the
    // star, but as a disabled connector it is not marked active.
    EXPECT_EQ(Run({"list"}).Output,
              "0\tcard0-DP-1\tABC5678 - Office (restart required)\n"
              "1\tcard0-DP-2\tABC5678 - Office*\n");
    const std::string out = (Folder / "out.bin").string();
    ASSERT_EQ(Run({"export", "0", out}).Status, 0);
    EXPECT_EQ(ReadBytes(out), Converted(input));
}

// The kernel already reports this EDID, but through an override that does not outlast a boot. The
// import must not answer that there is nothing to write, since the firmware file is still missing.
TEST_F(DRMCommands, ABootTimeImportOfTheRunTimeOverrideWritesTheFile) {
    AddConnector("card0-DP-1", "connected", "enabled", OtherEDID());
    const std::string input = Input("other.bin", OtherEDID());
    AddDebugfs("0", "DP-1", Converted(input));
    const RunResult result = Run({"import", "0", input});
    ASSERT_EQ(result.Status, 0) << result.Error;
    EXPECT_EQ(result.Output.substr(0, 6), "Wrote ");
    EXPECT_EQ(ReadBytes(Firmware("edid/veltrane-DP-1.bin")), Converted(input));
}

// The next boot's command line, from the boot loader's configuration, and the exact edit printed.
TEST_F(DRMCommands, TheBootConfigurationIsReadAndItsEditPrinted) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    AddConnector("card0-HDMI-A-1", "connected", "enabled", TestEDID(0));
    WriteText(Root / "proc/sys/kernel/osrelease", "6.1.0-test\n");
    // Text is the file before the import. ImportEdit is relative to it, and DeleteEdit is relative
    // to the file after that edit was made. An empty Command means that no line about applying the
    // change is expected.
    const struct {
        const char* Name;
        const char* File;
        const char* Text;
        const char* Command;
        const char* ImportEdit;
        const char* DeleteEdit;
    } cases[] = {
        {"grub", "etc/default/grub",
         "GRUB_DEFAULT=0\nGRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\nGRUB_CMDLINE_LINUX=\"\"\n", "update-grub",
         "replace the line GRUB_CMDLINE_LINUX=\"\" with: "
         "GRUB_CMDLINE_LINUX=\"drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin\"",
         "replace the line GRUB_CMDLINE_LINUX=\"drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin\" with: "
         "GRUB_CMDLINE_LINUX=\"\""},
        {"grub.d adds to it", "etc/default/grub.d/50-local.cfg",
         "GRUB_CMDLINE_LINUX=\"$GRUB_CMDLINE_LINUX drm.edid_firmware=HDMI-A-1:edid/tv.bin\"\n", "update-grub",
         "replace the line GRUB_CMDLINE_LINUX=\"$GRUB_CMDLINE_LINUX drm.edid_firmware=HDMI-A-1:edid/tv.bin\" "
         "with: GRUB_CMDLINE_LINUX=\"$GRUB_CMDLINE_LINUX "
         "drm.edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/veltrane-DP-1.bin\"",
         "replace the line GRUB_CMDLINE_LINUX=\"$GRUB_CMDLINE_LINUX "
         "drm.edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/veltrane-DP-1.bin\" with: "
         "GRUB_CMDLINE_LINUX=\"$GRUB_CMDLINE_LINUX drm.edid_firmware=HDMI-A-1:edid/tv.bin\""},
        {"kernel-install", "etc/kernel/cmdline", "root=/dev/sda1 ro\n",
         "kernel-install add 6.1.0-test /boot/vmlinuz-6.1.0-test",
         "replace the line root=/dev/sda1 ro with: root=/dev/sda1 ro "
         "drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin",
         "replace the line root=/dev/sda1 ro drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin with: "
         "root=/dev/sda1 ro"},
        // modprobe's options for the module come after the command line's.
        {"modprobe options", "etc/modprobe.d/edid.conf", "options drm edid_firmware=HDMI-A-1:edid/tv.bin\n",
         "",
         "replace the line options drm edid_firmware=HDMI-A-1:edid/tv.bin with: options drm "
         "edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/veltrane-DP-1.bin",
         "replace the line options drm edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/veltrane-DP-1.bin with: "
         "options drm edid_firmware=HDMI-A-1:edid/tv.bin"},
    };
    const std::string input = Input("other.bin", OtherEDID());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Root / "etc");
        fs::remove_all(Root / "lib");
        fs::remove_all(Root / "var");
        // The running kernel was booted with another entry for DP-1. It must not appear in the
        // edits, because the next boot takes its command line from the configuration file.
        WriteText(Root / "proc/cmdline", "ro drm.edid_firmware=DP-1:edid/running.bin");
        // A file in grub.d extends the variable that the main file sets, so that case needs the
        // main file too.
        if (std::string(c.File).find("grub.d") != std::string::npos)
            WriteText(Root / "etc/default/grub", "GRUB_CMDLINE_LINUX=\"\"\n");
        WriteText(Root / c.File, c.Text);
        RunResult result = Run({"import", "card0-DP-1", input, "--complete"});
        ASSERT_EQ(result.Status, 0) << result.Error;
        const std::string apply =
            c.Command[0] != 0 ? std::string("Then apply it with: ") + c.Command + "\n" : "";
        // The printed edit gives the full path of the file and both versions of the line, followed
        // directly by the command that applies it, if there is one.
        EXPECT_NE(result.Output.find("In " + (Root / c.File).string() + ", " + c.ImportEdit + "\n" + apply),
                  std::string::npos)
            << result.Output;
        // The edit made, the next boot names the file: restart required, and delete says what to undo.
        const std::string edited = c.ImportEdit;
        const std::string text = ReadText(Root / c.File);
        // Cuts the two lines out of the printed instruction: the old one starts after "line ", 5
        // characters, and ends at " with: ", which is 7 long. For kernel-install the old line is
        // root=/dev/sda1 ro.
        const size_t from = edited.find("line ") + 5, to = edited.find(" with: ");
        const std::string oldLine = edited.substr(from, to - from), newLine = edited.substr(to + 7);
        // Carries out the edit as a user would, replacing just that line and keeping the rest of
        // the file, so that the later commands see a real result.
        WriteText(Root / c.File, text.substr(0, text.find(oldLine)) + newLine +
                                     text.substr(text.find(oldLine) + oldLine.size()));
        // The first 48 characters are the row of DP-1 up to the closing bracket; the row of the
        // HDMI connector follows.
        EXPECT_EQ(Run({"list"}).Output.substr(0, 48), "0\tcard0-DP-1\tABC5678 - Office (restart required)");
        result = Run({"delete", "card0-DP-1"});
        ASSERT_EQ(result.Status, 0) << result.Error;
        EXPECT_NE(result.Output.find("In " + (Root / c.File).string() + ", " + c.DeleteEdit + "\n"),
                  std::string::npos)
            << result.Output;
    }
}

// Files placed where the kernel's files or Veltrane's own are: no command hangs, follows a link or
// takes a file for its own that is not.
TEST_F(DRMCommands, PlantedFilesAreRefused) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    const std::string input = Input("other.bin", OtherEDID());
    const fs::path own = Firmware("edid/veltrane-DP-1.bin");
    const fs::path record = Record("edid/veltrane-DP-1.bin");
    const fs::path outside = Folder / "outside.bin";

    // FIFOs as the kernel's files and the firmware file: every command ends.
    for (const fs::path& fifo : {Root / "proc/cmdline", Sysfs("card0-DP-1", "status"), own}) {
        SCOPED_TRACE(fifo.string());
        // The FIFO takes the place of the real file. Opening a FIFO that has no writer blocks a
        // plain reader, so a command has to check the kind of file before it reads.
        fs::remove(fifo);
        // The firmware file comes last in the loop for a reason: the folder it lies in is made by
        // the imports of the earlier rounds, and mkfifo does not create folders.
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const RunResult list = Run({"list"});
        EXPECT_EQ(list.Status, 0) << list.Error;
        EXPECT_NE(Run({"import", "0", input}).Status, -1);
        fs::remove(fifo);
    }
    WriteText(Sysfs("card0-DP-1", "status"), "connected\n");
    AddDebugfs("0", "DP-1");
    fs::remove(Sysfs("card0-DP-1", "status"));
    // With debugfs in place, status is the one target of a live import that cannot be used. That
    // has to be noticed before the firmware file is written.
    ASSERT_EQ(mkfifo(Sysfs("card0-DP-1", "status").c_str(), 0600), 0);
    RunResult result = Run({"import", "0", input, "--live"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_FALSE(fs::exists(own)) << "--live wrote the file before it found status unwritable";
    fs::remove(Sysfs("card0-DP-1", "status"));
    WriteText(Sysfs("card0-DP-1", "status"), "connected\n");

    // A record linked outside the tree: nothing is written through it.
    fs::remove_all(Root / "lib");
    fs::remove_all(Root / "var");
    // Lies beside Root, so a change to it means that a command reached out of the tree.
    WriteBytes(outside, TestEDID(1));
    fs::create_directories(record.parent_path());
    fs::create_symlink(outside, record);
    // The import would have to write its record at the place of the link; it must refuse rather
    // than overwrite the target.
    result = Run({"import", "0", input});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Error,
              "veltrane-cli: " + record.string() + " is not a regular file; it is left as it is\n");
    EXPECT_EQ(ReadBytes(outside), TestEDID(1));
    // A record linked to a foreign file of the right name: delete leaves that file.
    WriteBytes(own, TestEDID(1));
    fs::remove(record);
    // Comparing the file with its record through this link would compare the file with itself and
    // find them equal. Delete must therefore reject a record that is a link.
    fs::create_symlink(own, record);
    EXPECT_EQ(Run({"delete", "0"}).Status, 1);
    EXPECT_EQ(ReadBytes(own), TestEDID(1));
    fs::remove(record);
    fs::remove(own);

    // A file and record that agree in their first 513 bytes only are not Veltrane's.
    Bytes longer = TestEDID(3);
    // Pads the EDID with filler to 700 bytes, more than its own blocks take up.
    longer.resize(700, 0x55);
    WriteBytes(own, longer);
    // Flips one bit in the last byte, so file and record have the same length and differ only at
    // the very end. A comparison that stops earlier would let delete remove the file.
    longer.back() ^= 1;
    WriteBytes(record, longer);
    EXPECT_EQ(Run({"delete", "0"}).Status, 1);
    EXPECT_TRUE(fs::exists(own));
}

// Concurrent imports of one connector: the file always equals its record, and each import after
// them finds the file its own.
TEST_F(DRMCommands, ConcurrentImportsKeepTheFileAndItsRecordTogether) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    // Six EDIDs that differ in byte 11, the high byte of the product code, so the imports compete
    // with different content and a mixture of two would show.
    std::vector<std::string> inputs;
    for (int i = 0; i < 6; i++)
        inputs.push_back(
            Input("input" + std::to_string(i) + ".bin", With(OtherEDID(), 11, {static_cast<uint8_t>(i)})));
    for (int round = 0; round < 30; round++) {
        // Every import succeeds: the shell exits with 1 when one of them failed.
        std::string command = "pids=; ";
        // Each import runs in the background and its process number is collected, so that all six
        // overlap.
        for (const std::string& input : inputs)
            command += Quote(VELTRANE_CLI) + " import 0 " + Quote(input) + " --complete --drm --root " +
                       Quote(Root.string()) + " >/dev/null 2>&1 & pids=\"$pids $!\"; ";
        // Waits for each process by number, because a plain wait returns success whatever the
        // processes returned.
        command += "for pid in $pids; do wait $pid || exit 1; done";
        ASSERT_EQ(std::system(command.c_str()), 0) << "round " << round;
        // Which import wins is left open; what counts is that both files come from the same one.
        // It also matters for the next round, where an import would refuse a file that differs
        // from its record.
        ASSERT_EQ(ReadBytes(Firmware("edid/veltrane-DP-1.bin")), ReadBytes(Record("edid/veltrane-DP-1.bin")))
            << "round " << round;
    }
    // Delete accepts the file only if it still matches its record, so success confirms the state
    // after the last round.
    EXPECT_EQ(Run({"delete", "0"}).Status, 0);
}

TEST_F(DRMCommands, ErrorsAreClear) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    // Has no sys/class/drm at all, unlike the fixture's tree, and so stands for a machine without
    // DRM devices.
    const fs::path empty = Folder / "empty";
    fs::create_directories(empty);
    // A null Root means the fixture's tree. Status 2 is expected for arguments that cannot be
    // used, including an unknown connector, and 1 for a command that was understood but could not
    // do its work.
    const struct {
        const char* Name;
        std::vector<std::string> Arguments;
        const fs::path* Root;
        int Status;
        std::string Error;
    } cases[] = {
        {"no DRM devices", {"list"}, &empty, 1, "No displays found.\n"},
        {"unknown connector",
         {"delete", "card0-DP-9"},
         nullptr,
         2,
         "veltrane-cli: no connector card0-DP-9; give its index or name as list --drm shows them\n"},
        {"index past the last",
         {"delete", "1"},
         nullptr,
         2,
         "veltrane-cli: no connector 1; give its index or name as list --drm shows them\n"},
        {"unreadable file",
         {"import", "0", (Folder / "missing.bin").string()},
         nullptr,
         1,
         "Failed to import file.\n"},
        {"live for export",
         {"export", "0", "out.bin", "--live"},
         nullptr,
         2,
         "usage: veltrane-cli export DISPLAY OUT [--format bin|dat|inf|txt] [--model NAME] [--registry "
         "FILE.reg]\n"
         "usage: veltrane-cli export DISPLAY OUT --drm [--format bin|dat|inf|txt] [--model NAME] [--root "
         "DIR]\n"},
        {"with a registry file",
         {"list", "--registry", "x.reg"},
         nullptr,
         2,
         "veltrane-cli: --drm and --registry cannot go together\n"
         "usage: veltrane-cli list [--registry FILE.reg]\n"
         "usage: veltrane-cli list --drm [--root DIR]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Run adds --drm by itself, so the case with a registry file has to pass just --registry
        // to bring the two together.
        const RunResult result = Run(c.Arguments, c.Root);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Error, c.Error);
    }
}

// The machine the tests run on may have no DRM devices at all.
TEST(DRMCommandsOnThisMachine, ListTheRealConnectors) {
    // Works out independently what the command should find: folders such as card0-DP-1 that have
    // an edid file. The dash tells a connector from the card itself.
    bool connectors = false;
    std::error_code error;
    // With the error code a missing folder gives an empty loop instead of an exception, and the
    // test then expects the message for no displays.
    for (const fs::directory_entry& entry : fs::directory_iterator("/sys/class/drm", error))
        connectors = connectors || (entry.path().filename().string().rfind("card", 0) == 0 &&
                                    entry.path().filename().string().find('-') != std::string::npos &&
                                    fs::exists(entry.path() / "edid"));
    const std::string out = fs::absolute("scratch-real-list.txt").string();
    // Runs without --root and so reads the real system. Both streams go into one file because the
    // message for no displays is printed on stderr.
    const int status = std::system((Quote(VELTRANE_CLI) + " list --drm >" + Quote(out) + " 2>&1").c_str());
    const std::string output = ReadText(out);
    fs::remove(out);
    if (connectors) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        // The displays differ from machine to machine, so just the start of the first row is
        // checked: index 0, a tab and a card name.
        EXPECT_EQ(output.rfind("0\tcard", 0), 0u) << output;
    } else {
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(output, "No displays found.\n");
    }
}
