/*
 * Uses Wine's reg.exe as the judge of what RegistryFileClass writes and reads, then runs the
 * command line program on .reg and EDID files and compares the results byte for byte. The first
 * test sends one sample document through the registry in both formats: write, import, export,
 * delete, compare. The later tests start the program through RunCli, where exit status 0 means
 * success, and build their input and expected files with ReadBytes and WriteBytes.
 */
#include "RegTool.h"
#include "displays/RegistryFileClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/displays/ScratchFile.h"

namespace {

using Format = RegistryFileClass::Format;
using Bytes = std::vector<uint8_t>;

const std::string Key = "Software\\Veltrane Tests";

// Keys and values as reg export lists them: keys in name order, values sorted without regard to case.
RegistryFileClass Sample() {
    // Seven is odd, so the cast to a byte gives 256 different values (i = 37 gives 259, stored as
    // 3). A shifted, repeated or shortened copy therefore can't compare equal.
    Bytes edid(256);
    for (size_t i = 0; i < edid.size(); i++) edid[i] = static_cast<uint8_t>(i * 7);
    // With 90 characters the name alone makes the value's line longer than 80 columns, an edge
    // case for wrapping hex data.
    const std::string longName(90, 'n');
    RegistryFileClass file;
    file.AddSection({Key, false, {}});
    file.AddSection({Key + "\\Empty", false, {}});
    // Text data carries its closing NUL, and numbers are low byte first: CD AB 00 00 is
    // 0x0000ABCD. Backslashes and quotes in "S" need escaping in the file, and "Z" has no data at
    // all.
    file.AddSection({Key + "\\Sub Key",
                     false,
                     {{"", false, 1, {'d', 'e', 'f', 0}},
                      {"0", false, 3, Bytes(edid.begin(), edid.begin() + 128)},
                      {"D", false, 4, {0xCD, 0xAB, 0, 0}},
                      {"EDID", false, 3, edid},
                      {longName, false, 3, {1, 2, 3}},
                      {"Q", false, 11, {1, 0, 0, 0, 0, 0, 0, 0}},
                      {"S", false, 1, {'a', '\\', 'b', ' ', '"', 'q', '"', 0}},
                      {"Z", false, 3, {}}}});
    return file;
}

}  // namespace

// Whichever format is imported, reg export writes back exactly the UTF-16 file of the writer.
TEST(RegistryFile, RegExportWritesWhatTheWriterWrites) {
    const RegistryFileClass sample = Sample();
    Bytes expected;
    ASSERT_TRUE(sample.Write(Format::Unicode, expected));
    for (Format format : {Format::Unicode, Format::Ansi}) {
        SCOPED_TRACE(format == Format::Unicode ? "unicode" : "ansi");
        ScratchFile imported("imported.reg");
        ScratchFile exported("exported.reg");
        ASSERT_TRUE(sample.WriteFile(imported.GetPath().c_str(), format));
        ASSERT_EQ(RegTool::Run("import " + imported.GetPath()), 0);
        ASSERT_EQ(RegTool::Run("export \"HKEY_LOCAL_MACHINE\\" + Key + "\" " + exported.GetPath() + " /y"),
                  0);
        // Without this the second round could export what the first one left behind and pass
        // whatever its own import did.
        RegTool::Run("delete \"HKEY_LOCAL_MACHINE\\" + Key + "\" /f");
        const std::string bytes = exported.Read();
        EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);
        // The byte comparison tests the writer; this one tests that the reader takes reg's own
        // file back to the same sections.
        RegistryFileClass again;
        ASSERT_TRUE(again.ReadFile(exported.GetPath().c_str()));
        EXPECT_EQ(again.GetSections(), sample.GetSections());
    }
}

// veltrane-cli.exe on .reg files: commands at the same time, Unicode names and standard input.
namespace {

namespace fs = std::filesystem;

const std::string Fixtures = VELTRANE_TEST_FIXTURES;

// Binary mode keeps CR LF and the UTF-16 bytes as they are. A file that can't be opened reads as
// empty.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening truncates the file, so a longer earlier content leaves no tail. The temporary stream
// closes at the end of the statement, before a command can be started on the file.
void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs veltrane-cli with the arguments through cmd, output discarded; its exit status.
int RunCli(const std::string& arguments) {
    // After cmd drops the outer quotes, the inner pair still encloses the program's path, which
    // may then contain spaces.
    return std::system(("\"\"" VELTRANE_CLI "\" " + arguments + " >NUL 2>&1\"").c_str());
}

// Imports the office EDID into display index of the file; the exit status.
int Import(int index, const std::string& file) {
    // The registry file's name goes in without quotes, so it must not contain spaces.
    return RunCli("import " + std::to_string(index) + " \"" + Fixtures +
                  "\\files\\fixtures\\office.txt\" --registry " + file);
}

std::string FourDisplays() { return Fixtures + "\\fixtures\\four-displays.reg"; }

// Low byte first and without a byte order mark: U+5382 becomes 82 53.
Bytes Utf16(const std::u16string& text) {
    Bytes bytes;
    for (char16_t c : text)
        bytes.insert(bytes.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)});
    return bytes;
}

}  // namespace

// Either of two simultaneous imports may fail, but not both, and the file must then hold exactly
// the changes of those that reported success. The three possible results are made beforehand by
// running the imports one after the other.
TEST(RegistryFileCommands, ImportsAtTheSameTimeKeepEveryChangeThatSucceeded) {
    const ScratchFile both("both.reg"), office("office.reg"), lab("lab.reg"), shared("shared.reg");
    const Bytes original = ReadBytes(FourDisplays());
    for (const ScratchFile* file : {&both, &office, &lab}) WriteBytes(file->GetPath(), original);
    ASSERT_EQ(Import(2, both.GetPath()), 0);
    ASSERT_EQ(Import(3, both.GetPath()), 0);
    ASSERT_EQ(Import(2, office.GetPath()), 0);
    ASSERT_EQ(Import(3, lab.GetPath()), 0);
    for (int round = 0; round < 10; round++) {
        SCOPED_TRACE(round);
        WriteBytes(shared.GetPath(), original);
        // Each thread writes only its own status, and both are read after the joins, so they need
        // no lock.
        int first = -1, second = -1;
        std::thread a([&] { first = Import(2, shared.GetPath()); });
        std::thread b([&] { second = Import(3, shared.GetPath()); });
        a.join();
        b.join();
        ASSERT_TRUE(first == 0 || second == 0) << first << " " << second;
        // Statuses 0 and 1 select office (display 2 only), 1 and 0 select lab (display 3 only), 0
        // and 0 select both.
        const ScratchFile& expected = first != 0 ? lab : second != 0 ? office : both;
        EXPECT_EQ(ReadBytes(shared.GetPath()), ReadBytes(expected.GetPath())) << first << " " << second;
    }
    // Removing a lock file that doesn't exist is no error.
    for (const ScratchFile* file : {&both, &office, &lab, &shared}) fs::remove(file->GetPath() + ".lock");
}

// Puts two keys with Chinese names between the header and the seeded sections, then checks that an
// import into display 2 leaves everything up to their end byte for byte the same.
TEST(RegistryFileCommands, AUnicodeFileKeepsTheKeysThatAnImportDidNotChange) {
    RegistryFileClass seed;
    ASSERT_TRUE(seed.ReadFile(FourDisplays().c_str()));
    Bytes seeded;
    ASSERT_TRUE(seed.Write(Format::Unicode, seeded));
    // The title has 36 characters and two CR LF pairs follow, which makes 40 UTF-16 units and 82
    // bytes with the mark.
    const size_t header = 2 + 2 * 40;  // the mark and the two lines of the header
    Bytes kept(seeded.begin(), seeded.begin() + header);
    const Bytes vendors = Utf16(
        u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\\u5382\u5546\\\u8BBE\u7F6E]\r\n\"\u540D\u79F0\"=\"\u4E00\"\r\n\r\n"
        u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\\u5382\u5546\\\u8A2D\u5B9A]\r\n\"\u540D\u79F0\"=\"\u4E8C\"\r\n\r\n");
    kept.insert(kept.end(), vendors.begin(), vendors.end());
    Bytes file = kept;
    file.insert(file.end(), seeded.begin() + header, seeded.end());
    const ScratchFile registry("unicode.reg");
    WriteBytes(registry.GetPath(), file);
    ASSERT_EQ(Import(2, registry.GetPath()), 0);
    const Bytes after = ReadBytes(registry.GetPath());
    // The import must have added something. This also guards the next comparison, which reads as
    // many bytes from "after" as "kept" has.
    ASSERT_GT(after.size(), file.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), after.begin()));
    fs::remove(registry.GetPath() + ".lock");
}

TEST(RegistryFileCommands, StandardInputReadsAsTheFileDoes) {
    const ScratchFile fromFile("from-file.bin"), fromInput("from-input.bin");
    const std::string office = "\"" + Fixtures + "\\files\\fixtures\\office.txt\"";
    ASSERT_EQ(RunCli("convert " + office + " " + fromFile.GetPath()), 0);
    ASSERT_EQ(RunCli("convert - " + fromInput.GetPath() + " <" + office), 0);
    EXPECT_EQ(ReadBytes(fromInput.GetPath()), ReadBytes(fromFile.GetPath()));
    // Two missing outputs would both read as empty and compare equal, so the size is checked too.
    EXPECT_EQ(ReadBytes(fromFile.GetPath()).size(), 256u);
}
