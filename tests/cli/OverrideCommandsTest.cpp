#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "displays/RegistryFileClass.h"
#include "tests/cli/CommandLineSupport.h"
#include "tests/cli/CommandTarget.h"
#include "tests/cli/OverrideCommandTests.h"
#include "tests/cli/RegistryFileTarget.h"
#include "tests/displays/TestEDID.h"

namespace fs = std::filesystem;

namespace {

using Format = RegistryFileClass::Format;

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(RegistryFile, OverrideCommands, RegistryFileTarget);

TEST_F(RegistryFileCommands, ListPrintsEveryDisplayAndWritesNothing) {
    SeedDisplays(TestEDID(0), TestEDID(1));
    // The bytes are taken and the date is set after seeding and before the command, so any
    // difference comes from the command.
    const std::string bytes = FileBytes();
    const fs::file_time_type time = Backdate();
    std::string output;
    ASSERT_EQ(Target.Run({"list"}, &output), 0);
    // The complete output is compared, which also fixes the order and the indexes from 0. A's
    // override has two blocks and its "EDID" value one, hence "restart required".
    EXPECT_EQ(output,
              "0\tVLT0101\\1&a\tABC1234 - Office (restart required)\n"
              "1\tVLT0102\\1&b\tABC1234 - Office (active)\n"
              "2\tVLT0103\\1&c\tABC1234 - Office\n");
    EXPECT_FALSE(fs::exists(Target.GetFolder() / "test.log"));
    EXPECT_EQ(FileBytes(), bytes);
    EXPECT_EQ(fs::last_write_time(Target.RegistryPath()), time);
}

TEST_F(RegistryFileCommands, ASaveReplacesTheFileInItsOwnFormatAndAnUnchangedOneIsNotTouched) {
    for (Format format : {Format::Unicode, Format::Ansi}) {
        SCOPED_TRACE(format == Format::Unicode ? "unicode" : "ansi");
        // Has to precede SeedDisplays, which writes the file in this format.
        Target.FileFormat = format;
        SeedDisplays(TestEDID(0));
        const std::string file = Target.WriteFile("two-blocks.bin", TestEDID(1));
        ASSERT_EQ(Run({"import", A, file}), 0);
        RegistryFileClass written;
        ASSERT_TRUE(written.ReadFile(Target.RegistryPath().c_str()));
        // The program is not told a format, so it has to save in the one it read.
        EXPECT_EQ(written.GetFormat(), format);
        EXPECT_FALSE(fs::exists(Target.RegistryPath() + ".tmp"));

        // Taken after the first import: the second brings the same override, so neither the bytes
        // nor the date may change.
        const std::string bytes = FileBytes();
        const fs::file_time_type time = Backdate();
        ASSERT_EQ(Run({"import", A, file}), 0);
        EXPECT_EQ(FileBytes(), bytes);
        EXPECT_EQ(fs::last_write_time(Target.RegistryPath()), time);
        EXPECT_FALSE(fs::exists(Target.GetFolder() / "test.log"));
    }
}

TEST_F(RegistryFileCommands, AFileThatCannotBeReplacedStaysAsItWas) {
    SeedDisplays(TestEDID(0));
    const std::string bytes = FileBytes();
    fs::permissions(Target.RegistryPath(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string file = Target.WriteFile("two-blocks.bin", TestEDID(1));
    EXPECT_EQ(RunError({"import", A, file}, 1), "veltrane-cli: the registry file " + Target.RegistryPath() +
                                                    " was not replaced: the file is read-only\n" +
                                                    SaveFailed);
    EXPECT_EQ(FileBytes(), bytes);
    EXPECT_FALSE(fs::exists(Target.RegistryPath() + ".tmp"));
}

TEST_F(RegistryFileCommands, TheRegistryFileIsRequiredAndMustBeReadable) {
    std::string error;
    for (const char* command : {"list", "delete 0"}) {
        const std::string run =
            Quote(VELTRANE_CLI) + " " + command + " 2>" + Quote(Target.FilePath("stderr.txt"));
        const int status = std::system(run.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << command;
        EXPECT_EQ(ReadText(Target.FilePath("stderr.txt")),
                  "veltrane-cli: this build has no system registry; name a file with --registry FILE.reg\n");
    }
    EXPECT_EQ(RunError({"list"}, 1), "veltrane-cli: cannot read the registry file " + Target.RegistryPath() +
                                         ": no such file or folder\n");
    EXPECT_EQ(RunError({"delete"}, 2),
              "usage: veltrane-cli delete DISPLAY [--registry FILE.reg]\n"
              "usage: veltrane-cli delete DISPLAY --drm [--live] [--root DIR]\n");
}

// The file differs from the display's EDID past its identity as well (established resolutions), so
// that either import writes an override.
TEST_F(RegistryFileCommands, CompleteImportTakesTheIdentityFromTheFile) {
    const Bytes edid = With(With(TestEDID(0), 10, {0x78, 0x56}), 35, {0x20});
    const std::string file = Target.WriteFile("other-product.bin", edid);
    const struct {
        const char* Name;
        std::vector<std::string> Arguments;
        Bytes Product;
    } cases[] = {
        {"the display's own identity", {"import", A, file}, {0x34, 0x12}},
        {"the file's identity", {"import", A, file, "--complete"}, {0x78, 0x56}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SeedDisplays(TestEDID(0));
        ASSERT_EQ(Run(c.Arguments), 0);
        const Bytes zero = Target.ReadBack().Read(OverrideA, "0");
        ASSERT_EQ(zero.size(), 128u);
        EXPECT_EQ(Bytes(zero.begin() + 10, zero.begin() + 12), c.Product);
        EXPECT_EQ(zero[35], 0x20);
    }
}

TEST_F(RegistryFileCommands, ExportTakesItsFormatAndModelNameAsConvertDoes) {
    SeedDisplays(TestEDID(0), TestEDID(1));
    // Start must open the exported file and Contains may stand anywhere in it. The extension picks
    // the format unless --format names one, and --model sets the model text. "dump.txt" is
    // exported twice, first as dat and last as plain hex, so the last case also needs the earlier
    // file to be replaced.
    const struct {
        const char* Out;
        std::vector<std::string> Options;
        const char* Start;
        const char* Contains;
    } cases[] = {
        {"dump.dat", {}, "EDID BYTES:\r\n", "\r\n00 | 00 FF FF FF FF FF FF 00"},
        {"dump.txt", {"--format", "dat"}, "EDID BYTES:\r\n", "\r\n00 | 00 FF FF FF FF FF FF 00"},
        {"Office.inf", {}, "[Version]\r\n", "\r\nMODEL=\"Office\"\r\n"},
        {"driver.txt", {"--format", "inf", "--model", "Desk 2"}, "[Version]\r\n", "\r\nMODEL=\"Desk 2\"\r\n"},
        {"dump.txt", {}, "00 FF FF FF FF FF FF 00", "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Out);
        std::vector<std::string> arguments = {"export", A, Target.FilePath(c.Out)};
        arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
        ASSERT_EQ(Run(arguments), 0);
        const std::string text = ReadText(Target.FilePath(c.Out));
        // rfind with position 0 looks at the beginning alone, so the result is 0 for a matching
        // prefix and npos otherwise.
        EXPECT_EQ(text.rfind(c.Start, 0), 0u) << text;
        EXPECT_NE(text.find(c.Contains), std::string::npos) << text;
    }
}

TEST_F(RegistryFileCommands, UsageErrorsChangeNothing) {
    SeedDisplays(TestEDID(0));
    const std::string bytes = FileBytes();
    const std::string file = Target.WriteFile("two-blocks.bin", TestEDID(1));
    // The mistakes in order: an argument too many, a missing file, an unknown option, a repeated
    // option, an extension without a format, an unknown format, an option without its value and a
    // second display. After --model comes the --registry that Execute appends, so that run must be
    // refused although the option is not last.
    const std::vector<std::string> runs[] = {
        {"list", "extra"},
        {"import", A},
        {"import", A, file, "--all"},
        {"import", A, file, "--complete", "--complete"},
        {"export", A, Target.FilePath("out.edid")},
        {"export", A, Target.FilePath("out.bin"), "--format", "raw"},
        {"export", A, Target.FilePath("out.bin"), "--model"},
        {"delete", A, "B"},
    };
    for (const std::vector<std::string>& arguments : runs) {
        SCOPED_TRACE(arguments.back());
        const std::string error = RunError(arguments, 2);
        EXPECT_EQ(error.rfind("usage: veltrane-cli " + arguments[0] + " ", 0), 0u) << error;
    }
    EXPECT_EQ(FileBytes(), bytes);
    // The run has to be refused before its output file is created.
    EXPECT_FALSE(fs::exists(Target.FilePath("out.edid")));
}

namespace {

// Writes each unit low byte first and adds no byte order mark: U+4E00 becomes 00 4E.
Bytes Utf16(const std::u16string& text) {
    Bytes bytes;
    for (char16_t c : text)
        bytes.insert(bytes.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)});
    return bytes;
}

bool Contains(const Bytes& bytes, const Bytes& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

}  // namespace

TEST_F(RegistryFileCommands, AUnicodeFileKeepsEveryKeyThatTheCommandDidNotChangeByteForByte) {
    SeedDisplays(TestEDID(0));
    // Keys of other vendors whose names differ only beyond Latin-1, and a display described in Japanese.
    const std::u16string display = u"SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0104\\\u753B\u9762";
    // The added display has no Control key and so counts as absent; a save must leave its "EDID"
    // value alone. The text ends at "hex:" because the bytes are appended separately below.
    const std::u16string kept =
        u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\\u5382\u5546\\\u8BBE\u7F6E]\r\n\"\u540D\u79F0\"=\"\u4E00\"\r\n\r\n"
        u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\\u5382\u5546\\\u8A2D\u5B9A]\r\n\"\u540D\u79F0\"=\"\u4E8C\"\r\n\r\n"
        u"[HKEY_LOCAL_MACHINE\\" +
        display +
        u"]\r\n\"DeviceDesc\"=\"%1;\u30E2\u30CB\u30BF\u30FC\"\r\n\r\n"
        u"[HKEY_LOCAL_MACHINE\\" +
        display + u"\\Device Parameters]\r\n\"EDID\"=hex:";
    Bytes edidText;
    for (uint8_t byte : TestEDID(0)) {
        char hex[4];
        // Each byte gives three characters, 0xFF for example "ff,", and the fourth place in the
        // buffer takes the terminator. The comma after the last byte is removed after the loop.
        snprintf(hex, sizeof hex, "%02x,", byte);
        edidText.insert(edidText.end(), hex, hex + 3);
    }
    edidText.pop_back();
    const Bytes seeded = Target.ReadFile(Target.RegistryPath());
    // The header line has 36 characters and the two line ends add 4, so 40 units of two bytes
    // follow the two-byte mark: 82 bytes.
    Bytes file(seeded.begin(), seeded.begin() + 2 + 2 * 40);  // the mark and the header's two lines
    const Bytes vendorKeys = Utf16(kept);
    file.insert(file.end(), vendorKeys.begin(), vendorKeys.end());
    for (uint8_t c : edidText) file.insert(file.end(), {c, 0});
    const Bytes end = Utf16(u"\r\n\r\n");
    file.insert(file.end(), end.begin(), end.end());
    // The new keys go in front of the seeded ones, so everything that must survive is one prefix
    // of the file. The import changes keys behind it and cannot shift it.
    const Bytes keysAfter = file;
    file.insert(file.end(), seeded.begin() + 2 + 2 * 40, seeded.end());
    // The name is the one in RegistryPath, so this replaces the seeded file.
    Target.WriteFile("displays.reg", file);

    std::string output;
    ASSERT_EQ(Target.Run({"list"}, &output), 0);
    // The same two characters, U+753B and U+9762, are expected in UTF-8 on standard output. No
    // "(active)" follows, since the display is absent.
    EXPECT_NE(output.find("\tVLT0104\\\xE7\x94\xBB\xE9\x9D\xA2\tABC1234 - Office\n"), std::string::npos)
        << output;
    ASSERT_EQ(Run({"import", A, Target.WriteFile("two-blocks.bin", TestEDID(1))}), 0);
    const Bytes after = Target.ReadFile(Target.RegistryPath());
    // This form of std::equal takes the length from the first range, so the saved file must be at
    // least as long as the prefix.
    ASSERT_GE(after.size(), keysAfter.size());
    EXPECT_TRUE(std::equal(keysAfter.begin(), keysAfter.end(), after.begin()));
    EXPECT_TRUE(Contains(after, Utf16(u"\\VLT0101\\1&a\\Device Parameters\\EDID_OVERRIDE]\r\n\"0\"=hex:")));
}

TEST_F(RegistryFileCommands, TextsOfTheRegistryReachTheTerminalWithTheirControlCharactersEscaped) {
    // The name descriptor of the EDID, which the display's line shows.
    Bytes edid = TestEDID(0);
    const std::string office = "Office";
    const auto name = std::search(edid.begin(), edid.end(), office.begin(), office.end());
    ASSERT_NE(name, edid.end());
    // Six bytes for the six letters of "Office", so the descriptor keeps its length. They are a
    // terminal's clear-screen sequence, a bell and the one-byte form of the sequence start.
    const uint8_t controls[] = {0x1B, '[', '2', 'J', 0x07, 0x9B};
    std::copy(std::begin(controls), std::end(controls), name);
    SeedDisplays(edid);
    for (const char* command : {"list", "diagnose"}) {
        SCOPED_TRACE(command);
        std::string output;
        ASSERT_EQ(Target.Run({command}, &output), 0);
        EXPECT_EQ(output.find_first_of("\x1B\x07\x9B"), std::string::npos) << output;
        // Just the control bytes are escaped; the printable "[2J" stays as it is.
        EXPECT_NE(output.find("ABC1234 - \\x1B[2J\\x07\\x9B"), std::string::npos) << output;
    }
}

TEST_F(RegistryFileCommands, DiagnoseWarnsWhenTheLogCannotBeWritten) {
    SeedDisplays(TestEDID(0));
    // A folder at the log's name makes opening it for writing fail, whatever rights the test runs
    // with.
    fs::create_directory(Target.GetFolder() / "test.log");
    std::string output, error;
    // The diagnosis itself still succeeds: status 0 and full output, with the warning kept to
    // standard error.
    ASSERT_EQ(Target.Run({"diagnose"}, &output, &error), 0);
    EXPECT_EQ(error, "veltrane-cli: warning: cannot write test.log; the diagnostic log was not written\n");
    EXPECT_NE(output.find("ABC1234 - Office (active)"), std::string::npos);
}
