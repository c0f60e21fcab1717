#include <gtest/gtest.h>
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

Bytes ReadBytes(const fs::path& path) {
    const std::string text = ReadText(path);
    return Bytes(text.begin(), text.end());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& path, const std::string& text) {
    WriteBytes(path, Bytes(text.begin(), text.end()));
}

// The Office EDID of another product: ABC5678.
Bytes OtherEDID(int32_t extensions = 0) { return With(TestEDID(extensions), 10, {0x78, 0x56}); }

struct RunResult {
    int Status;
    std::string Output;
    std::string Error;
};

}  // namespace

class DRMCommands : public ::testing::Test {
protected:
    DRMCommands() : Folder(fs::absolute("scratch-" + TestName())), Root(Folder / "root") {
        fs::remove_all(Folder);
        fs::create_directories(Root / "sys/class/drm");
        WriteText(Root / "proc/cmdline", "BOOT_IMAGE=/vmlinuz root=/dev/sda1 ro quiet\n");
    }
    ~DRMCommands() override {
        fs::permissions(Root / "lib/firmware", fs::perms::owner_all, fs::perm_options::add, Ignored);
        fs::remove_all(Folder);
    }

    void AddConnector(const std::string& name, const char* status, const char* enabled, const Bytes& edid) {
        const fs::path folder = Root / "sys/class/drm" / name;
        WriteText(folder / "status", std::string(status) + "\n");
        WriteText(folder / "enabled", std::string(enabled) + "\n");
        WriteBytes(folder / "edid", edid);
    }
    // A debugfs whose edid_override of the connector accepts writes.
    fs::path AddDebugfs(const std::string& card, const std::string& connector, const Bytes& override = {}) {
        const fs::path path = Root / "sys/kernel/debug/dri" / card / connector / "edid_override";
        WriteBytes(path, override);
        return path;
    }
    fs::path Firmware(const std::string& file) const { return Root / "lib/firmware" / file; }
    fs::path Record(const std::string& file) const { return Root / "var/lib/veltrane" / file; }
    fs::path Sysfs(const std::string& name, const char* attribute) const {
        return Root / "sys/class/drm" / name / attribute;
    }
    std::string Input(const std::string& name, const Bytes& bytes) {
        WriteBytes(Folder / name, bytes);
        return (Folder / name).string();
    }

    // Runs veltrane-cli with the arguments, --drm and --root.
    RunResult Run(const std::vector<std::string>& arguments, const fs::path* root = nullptr) {
        std::string command = Quote(VELTRANE_CLI);
        for (const std::string& argument : arguments) command.append(" ").append(Quote(argument));
        command += " --drm --root " + Quote((root != nullptr ? *root : Root).string());
        command +=
            " >" + Quote((Folder / "stdout.txt").string()) + " 2>" + Quote((Folder / "stderr.txt").string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(Folder / "stdout.txt"),
                ReadText(Folder / "stderr.txt")};
    }
    // What the model makes of a file imported as a complete EDID, from convert.
    Bytes Converted(const std::string& input) {
        const std::string out = (Folder / "converted.bin").string();
        const std::string command = Quote(VELTRANE_CLI) + " convert " + Quote(input) + " " + Quote(out);
        EXPECT_EQ(std::system(command.c_str()), 0);
        return ReadBytes(out);
    }

    // What the registry backend exports for a present display whose monitor reports edid.
    Bytes RegistryExport(const Bytes& edid) {
        std::string reg =
            "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0101\\1]\r\n"
            "\"DeviceDesc\"=\";\"\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0101\\1\\Device "
            "Parameters]\r\n"
            "\"EDID\"=hex:";
        for (size_t i = 0; i < edid.size(); i++) {
            char byte[4];
            snprintf(byte, sizeof byte, i == 0 ? "%02x" : ",%02x", edid[i]);
            reg += byte;
        }
        reg += "\r\n";
        WriteText(Folder / "display.reg", reg);
        const std::string out = (Folder / "registry.bin").string();
        const std::string command = Quote(VELTRANE_CLI) + " export 0 " + Quote(out) + " --registry " +
                                    Quote((Folder / "display.reg").string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        return ReadBytes(out);
    }

    // The firmware file's bytes form a whole EDID: its extension count plus one blocks, checksums.
    static void ExpectWholeEDID(const Bytes& edid) {
        ASSERT_GE(edid.size(), 128u);
        EXPECT_EQ(edid.size(), (edid[126] + 1u) * 128u);
        EXPECT_TRUE(AreChecksumsValid(edid.data(), edid.size()));
    }

    fs::path Folder;
    fs::path Root;
    std::error_code Ignored;
};

TEST_F(DRMCommands, ListShowsEveryConnectorInOrderWithItsDisplayLine) {
    AddConnector("card1-HDMI-A-1", "connected", "disabled", TestEDID(1));
    AddConnector("card0-eDP-1", "connected", "enabled", OtherEDID());
    AddConnector("card0-DP-10", "disconnected", "disabled", {});
    AddConnector("card0-DP-2", "disconnected", "disabled", {});
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    fs::create_directories(Root / "sys/class/drm/card0");  // the card itself, not a connector
    const RunResult result = Run({"list"});
    EXPECT_EQ(result.Status, 0) << result.Error;
    EXPECT_EQ(result.Output,
              "0\tcard0-DP-1\tABC1234 - Office (active)\n"
              "1\tcard0-DP-2\n"
              "2\tcard0-DP-10\n"
              "3\tcard0-eDP-1\tABC5678 - Office (active)\n"
              "4\tcard1-HDMI-A-1\tABC1234 - Office\n");
}

TEST_F(DRMCommands, ListMarksBootTimeAndRunTimeOverrides) {
    AddConnector("card0-eDP-1", "connected", "enabled", OtherEDID());
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    AddConnector("card0-DP-2", "disconnected", "disabled", {});
    AddConnector("card1-DP-1", "connected", "enabled", TestEDID(0));
    WriteText(Root / "proc/cmdline",
              "quiet drm.edid_firmware=eDP-1:edid/panel.bin,DP-2:edid/../../etc/passwd,DP-1:edid/desk.bin\n");
    WriteBytes(Firmware("edid/panel.bin"), OtherEDID());  // the EDID the kernel uses
    WriteBytes(Firmware("edid/desk.bin"), OtherEDID());   // not in use yet
    WriteBytes(Root / "lib/etc/passwd", OtherEDID());     // a name the firmware loader refuses
    AddDebugfs("1", "DP-1", TestEDID(0));                 // the kernel takes it before the file
    const RunResult result = Run({"list"});
    EXPECT_EQ(result.Status, 0) << result.Error;
    EXPECT_EQ(result.Output,
              "0\tcard0-DP-1\tABC5678 - Office (restart required)\n"
              "1\tcard0-DP-2\n"
              "2\tcard0-eDP-1\tABC5678 - Office (active)*\n"
              "3\tcard1-DP-1\tABC1234 - Office (active)*\n");
}

TEST_F(DRMCommands, ExportWritesTheEDIDInUseOrTheOverrideFile) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(1));
    AddConnector("card0-HDMI-A-1", "connected", "enabled", TestEDID(0));
    AddConnector("card0-DP-2", "disconnected", "disabled", {});
    const Bytes override = Converted(Input("other.bin", OtherEDID(1)));
    WriteBytes(Firmware("edid/hdmi.bin"), override);
    WriteText(Root / "proc/cmdline", "drm.edid_firmware=HDMI-A-1:edid/hdmi.bin\n");
    const std::string out = (Folder / "out.bin").string();

    ASSERT_EQ(Run({"export", "card0-HDMI-A-1", out}).Status, 0);
    EXPECT_EQ(ReadBytes(out), override);
    ASSERT_EQ(Run({"export", "0", out}).Status, 0);
    EXPECT_EQ(ReadBytes(out), RegistryExport(TestEDID(1)));
    ASSERT_EQ(Run({"export", "0", (Folder / "out.txt").string()}).Status, 0);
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
    const fs::path file = Firmware("edid/veltrane-DP-1.bin");
    EXPECT_EQ(first.Output,
              "Wrote " + file.string() +
                  " (256 bytes).\n"
                  "Add to the kernel command line: drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin\n");
    const Bytes written = ReadBytes(file);
    ExpectWholeEDID(written);
    EXPECT_EQ(written, Converted(input));
    EXPECT_EQ(ReadBytes(Record("edid/veltrane-DP-1.bin")), written);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

    const fs::file_time_type old = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, old);
    const RunResult second = Run({"import", "0", input, "--complete"});
    EXPECT_EQ(second.Status, 0) << second.Error;
    EXPECT_EQ(second.Output, "Nothing to write: the override in place is this EDID.\n");
    EXPECT_EQ(fs::last_write_time(file), old);
    EXPECT_EQ(Run({"list"}).Output, "0\tcard0-DP-1\tABC5678 - Office (restart required)\n");
}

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
        fs::remove_all(Root / "lib");
        fs::remove_all(Root / "var");
        fs::remove_all(Root / "etc");
        WriteText(Root / "proc/cmdline", c.CommandLine);
        WriteText(Root / c.Configuration, "");
        const RunResult result = Run({"import", "card0-DP-1", Input("other.bin", OtherEDID())});
        EXPECT_EQ(result.Status, 0) << result.Error;
        EXPECT_EQ(result.Output, "Wrote " + Firmware("edid/veltrane-DP-1.bin").string() + " (128 bytes).\n" +
                                     c.Advice +
                                     "The entry DP-1 applies to card1-DP-1 as well.\n"
                                     "Then refresh the initramfs, which carries the firmware folder: " +
                                     c.Initramfs + "\n");
    }
}

TEST_F(DRMCommands, ImportLiveWritesTheRunTimeOverrideAndAsksForAProbe) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    const fs::path override = AddDebugfs("0", "DP-1");
    const std::string input = Input("other.bin", OtherEDID());
    const RunResult result = Run({"import", "card0-DP-1", input, "--complete", "--live"});
    ASSERT_EQ(result.Status, 0) << result.Error;
    EXPECT_EQ(ReadBytes(override), Converted(input));
    EXPECT_EQ(ReadBytes(override), ReadBytes(Firmware("edid/veltrane-DP-1.bin")));
    EXPECT_EQ(ReadText(Sysfs("card0-DP-1", "status")), "detect");
    EXPECT_NE(
        result.Output.find("Wrote the run-time override of card0-DP-1 and asked the kernel to probe it.\n"
                           "The kernel does not report the new EDID yet.\n"),
        std::string::npos)
        << result.Output;
}

TEST_F(DRMCommands, LiveWithoutDebugfsFailsBeforeWritingAnything) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    const RunResult result = Run({"import", "0", Input("other.bin", OtherEDID()), "--live"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Error, "veltrane-cli: debugfs is not mounted (" +
                                (Root / "sys/kernel/debug/dri").string() +
                                " is missing); mount it with mount -t debugfs none /sys/kernel/debug\n");
    EXPECT_FALSE(fs::exists(Root / "lib"));
    EXPECT_FALSE(fs::exists(Root / "var"));
}

TEST_F(DRMCommands, AFirmwareFolderThatCannotBeMadeFailsAndWritesNothing) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    WriteText(Firmware("edid"), "a file where the folder should be");
    const RunResult result = Run({"import", "0", Input("other.bin", OtherEDID())});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Error, "veltrane-cli: cannot write " + Firmware("edid/veltrane-DP-1.bin").string() +
                                ": Not a directory\n");
    EXPECT_EQ(ReadText(Firmware("edid")), "a file where the folder should be");
    EXPECT_FALSE(fs::exists(Root / "var"));
}

TEST_F(DRMCommands, FilesThatMayNotBeWrittenAskForRoot) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write into read-only files; this case needs another user";
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    const fs::path override = AddDebugfs("0", "DP-1");
    fs::permissions(override, fs::perms::owner_read);
    const std::string input = Input("other.bin", OtherEDID());
    RunResult result = Run({"import", "0", input, "--live"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Error,
              "veltrane-cli: cannot write " + override.string() + ": Permission denied; run as root\n");
    EXPECT_FALSE(fs::exists(Root / "lib"));

    fs::create_directories(Root / "lib/firmware");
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
    WriteText(Root / "proc/cmdline", "ro drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin quiet\n");
    WriteText(Sysfs("card0-DP-1", "status"), "connected\n");

    const RunResult result = Run({"delete", "card0-DP-1", "--live"});
    ASSERT_EQ(result.Status, 0) << result.Error;
    EXPECT_EQ(result.Output,
              "Removed " + Firmware("edid/veltrane-DP-1.bin").string() +
                  ".\n"
                  "Remove from the kernel command line: drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin\n"
                  "Reset the run-time override of card0-DP-1 and asked the kernel to probe it.\n"
                  "The kernel no longer reports the override.\n");
    EXPECT_FALSE(fs::exists(Firmware("edid/veltrane-DP-1.bin")));
    EXPECT_FALSE(fs::exists(Record("edid/veltrane-DP-1.bin")));
    EXPECT_EQ(ReadText(override), "reset");
    EXPECT_EQ(ReadText(Sysfs("card0-DP-1", "status")), "detect");
}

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
    result = Run({"delete", "0"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(ReadBytes(own), OtherEDID(1));

    fs::remove(own);
    ASSERT_EQ(Run({"import", "0", input}).Status, 0);
    Bytes changed = ReadBytes(own);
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

TEST_F(DRMCommands, ErrorsAreClear) {
    AddConnector("card0-DP-1", "connected", "enabled", TestEDID(0));
    const fs::path empty = Folder / "empty";
    fs::create_directories(empty);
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
        const RunResult result = Run(c.Arguments, c.Root);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Error, c.Error);
    }
}

// The machine the tests run on may have no DRM devices at all.
TEST(DRMCommandsOnThisMachine, ListTheRealConnectors) {
    bool connectors = false;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/sys/class/drm", error))
        connectors = connectors || (entry.path().filename().string().rfind("card", 0) == 0 &&
                                    entry.path().filename().string().find('-') != std::string::npos &&
                                    fs::exists(entry.path() / "edid"));
    const std::string out = fs::absolute("scratch-real-list.txt").string();
    const int status = std::system((Quote(VELTRANE_CLI) + " list --drm >" + Quote(out) + " 2>&1").c_str());
    const std::string output = ReadText(out);
    fs::remove(out);
    if (connectors) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        EXPECT_EQ(output.rfind("0\tcard", 0), 0u) << output;
    } else {
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(output, "No displays found.\n");
    }
}
