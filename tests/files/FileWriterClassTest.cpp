/*
 * Checks what the writer puts into a file for its four formats and when it refuses to write. The
 * tests build a four-block image with CountingImage, pass it through the Write helper to a file in
 * a temporary folder and compare what is read back, as a whole or by line with LineAt and
 * CountLines. The expected values rest on the counting bytes, so a shifted or missing byte shows
 * up. Block counting and the lookup of formats by name need no file.
 */
#include "files/FileWriterClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FileTestSupport.h"

namespace {

using Writer = FileWriterClass;

// An image whose present blocks hold counting bytes from their own offset.
Image CountingImage(std::initializer_list<int> presentBlocks) {
    // The zero fill is what makes a block that is not listed count as absent.
    Image image{};
    // The byte at offset n holds n + 1 modulo 256: offset 0 gives 01, offset 254 gives FF and
    // offset 255 gives 00. Block 2 therefore repeats the bytes of block 0.
    for (int block : presentBlocks)
        for (int i = 0; i < 128; i++) image[128 * block + i] = static_cast<uint8_t>(block * 128 + i + 1);
    return image;
}

std::string Write(const TempFolder& folder, int32_t format, const Image& image,
                  const char* modelName = "Model") {
    const std::string path = folder.File("out");
    // Several calls share one folder and file name, so the old file goes first; otherwise a failed
    // write could pass with the output of the call before.
    std::filesystem::remove(path);
    // This has to be an EXPECT, because the ASSERT macros return without a value and this function
    // returns a string.
    EXPECT_TRUE(Writer::Write(path.c_str(), format, image.data(), "ABC1234", modelName));
    return TempFolder::Read(path);
}

// The line of the text that starts at its index-th line start (from 0).
std::string LineAt(const std::string& text, int index) {
    size_t start = 0;
    // Each step moves past one CR LF, so index must not exceed the number of line ends in the
    // text.
    for (int i = 0; i < index; i++) start = text.find("\r\n", start) + 2;
    return text.substr(start, text.find("\r\n", start) - start);
}

int CountLines(const std::string& text) {
    int lines = 0;
    // Line ends are counted, not lines: text after the last CR LF and a lone LF add nothing, so
    // the counts check the line ending too.
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) lines++;
    return lines;
}

TEST(FileWriterClass, CountsBlocksUpToTheLastPresentOne) {
    // An image without any present block still counts as one block.
    EXPECT_EQ(Writer::CountBlocks(CountingImage({}).data()), 1);
    EXPECT_EQ(Writer::CountBlocks(CountingImage({0}).data()), 1);
    EXPECT_EQ(Writer::CountBlocks(CountingImage({0, 1}).data()), 2);
    // The absent block 1 is counted because block 2 follows it, which keeps block 2 at its own
    // offset in the file.
    EXPECT_EQ(Writer::CountBlocks(CountingImage({0, 2}).data()), 3);
    EXPECT_EQ(Writer::CountBlocks(CountingImage({3}).data()), 4);
}

TEST(FileWriterClass, BinWritesTheBlocksAsRawBytes) {
    TempFolder folder;
    const Image image = CountingImage({0, 2});
    // Three blocks of 128 bytes make 384, with the absent block 1 written as zeros between the
    // others.
    EXPECT_EQ(Write(folder, Writer::BinFormat, image), std::string(image.begin(), image.begin() + 384));
    EXPECT_EQ(Write(folder, Writer::BinFormat, CountingImage({})), std::string(128, '\0'));
}

TEST(FileWriterClass, DatWritesRowsWithOffsetsOfOneOrThreeDigits) {
    TempFolder folder;
    const std::string two = Write(folder, Writer::DatFormat, CountingImage({0, 1}));
    // Three heading lines, then 256 / 16 = 16 rows.
    EXPECT_EQ(CountLines(two), 3 + 16);
    EXPECT_EQ(two.substr(0, 13), "EDID BYTES:\r\n");
    EXPECT_EQ(LineAt(two, 1), "0x   00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
    EXPECT_EQ(LineAt(two, 2), "    ------------------------------------------------");
    EXPECT_EQ(LineAt(two, 3), "00 | 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10");
    EXPECT_EQ(LineAt(two, 18), "F0 | F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF 00");

    const std::string three = Write(folder, Writer::DatFormat, CountingImage({0, 2}));
    // Block 2 reaches offset 0x170, so the offsets of all 24 rows, and the headings with them,
    // grow by two digits.
    EXPECT_EQ(CountLines(three), 3 + 24);
    EXPECT_EQ(LineAt(three, 1), "0x     00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
    EXPECT_EQ(LineAt(three, 2), "      ------------------------------------------------");
    EXPECT_EQ(LineAt(three, 3).substr(0, 9), "0000 | 01");
    EXPECT_EQ(LineAt(three, 19), "0100 | 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10");
    EXPECT_EQ(LineAt(three, 26).substr(0, 6), "0170 |");
}

TEST(FileWriterClass, TxtWritesSixteenPairsALine) {
    TempFolder folder;
    const std::string text = Write(folder, Writer::TxtFormat, CountingImage({0, 1}));
    EXPECT_EQ(CountLines(text), 16);
    // A line is 16 pairs with 15 spaces between them and a CR LF, 49 characters; 16 lines make
    // 784.
    EXPECT_EQ(text.size(), 16u * (16 * 3 - 1 + 2));
    EXPECT_EQ(LineAt(text, 0), "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10");
    EXPECT_EQ(LineAt(text, 15), "F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF 00");
}

TEST(FileWriterClass, InfWritesTheWholeTemplateAndALineForEachBlockUpToTheLastPresentOne) {
    TempFolder folder;
    const Image image = CountingImage({0, 2});
    std::string expected =
        "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=Monitor\r\n"
        "ClassGUID={4d36e96e-e325-11ce-bfc1-08002be10318}\r\nProvider=%MFR%\r\n\r\n"
        "[Manufacturer]\r\n%MFR%=Monitor,NTx86,NTamd64\r\n"
        "\r\n[Monitor.NTx86]\r\n%MODEL%=Monitor.Install,MONITOR\\ABC1234\r\n"
        "\r\n[Monitor.NTamd64]\r\n%MODEL%=Monitor.Install,MONITOR\\ABC1234\r\n"
        "\r\n[Monitor.Install]\r\nDelReg=Monitor.DelReg\r\n\r\n[Monitor.Install.HW]\r\n"
        "DelReg=Monitor.DelReg\r\nAddReg=Monitor.AddReg\r\n\r\n[Monitor.DelReg]\r\nHKR,EDID_OVERRIDE\r\n"
        "HKR,MODES\r\nHKR,,DPMS\r\nHKR,,ICMProfile\r\nHKR,,MaxResolution\r\nHKR,,PreferredMode\r\n\r\n"
        "[Monitor.AddReg]\r\n";
    for (int block : {0, 1, 2}) {  // the absent block 1 too, as 128 zero bytes
        expected += "HKR,EDID_OVERRIDE,\"" + std::to_string(block) + "\",0x01";
        // One value is five characters, such as ",0x0A", and the terminator.
        char value[8];
        for (int i = 0; i < 128; i++) {
            snprintf(value, sizeof value, ",0x%02X", image[128 * block + i]);
            expected += value;
        }
        expected += "\r\n";
    }
    expected += "\r\n[Strings]\r\nMFR=\"EDID Override\"\r\nMODEL=\"Office\"\r\n";
    EXPECT_EQ(Write(folder, Writer::InfFormat, image, "Office"), expected);
}

TEST(FileWriterClass, InfQuotesTheModelNameAndRefusesALineBreakInIt) {
    TempFolder folder;
    const std::string text = Write(folder, Writer::InfFormat, CountingImage({0}), "My \"Big\" Screen");
    // A quote inside the name is doubled, as INF strings need. The text ends with a line end, so
    // the last line has the index CountLines - 1.
    EXPECT_EQ(LineAt(text, CountLines(text) - 1), "MODEL=\"My \"\"Big\"\" Screen\"");
    const std::string unnamed = Write(folder, Writer::InfFormat, CountingImage({0}), "");
    EXPECT_EQ(LineAt(unnamed, CountLines(unnamed) - 1), "MODEL=\"\"");

    const Image image = CountingImage({0});
    // CR and LF are each refused alone as well as together, since either could end the MODEL line
    // and let the rest of the name act as a line of its own.
    for (const char* name : {"Evil\r\nHKR,,DPMS", "Evil\nX", "Evil\r"}) {
        const std::string path = folder.File("refused.inf");
        std::filesystem::remove(path);
        EXPECT_FALSE(Writer::Write(path.c_str(), Writer::InfFormat, image.data(), "ABC1234", name));
        EXPECT_FALSE(std::filesystem::exists(path));
        // The same name is no obstacle here, because the txt output holds only the hex pairs and
        // no name.
        EXPECT_TRUE(Writer::Write(path.c_str(), Writer::TxtFormat, image.data(), "ABC1234", name));
    }
}

TEST(FileWriterClass, FailsForAnUnknownFormatOrAFileThatCannotBeWritten) {
    TempFolder folder;
    const Image image = CountingImage({0});
    // 0 is also what FindFormat returns for an unknown name, so passing that result straight on
    // fails and leaves no file behind.
    for (int32_t format : {0, 5, -1}) {
        EXPECT_FALSE(Writer::Write(folder.File("x").c_str(), format, image.data(), "ABC1234", "x"));
        EXPECT_FALSE(std::filesystem::exists(folder.File("x")));
    }
    EXPECT_FALSE(
        Writer::Write(folder.File("missing/x.bin").c_str(), Writer::BinFormat, image.data(), "", ""));
#ifndef _WIN32
    // On Linux this device opens normally but fails each write for lack of space, so the result
    // must also cover errors that appear only when buffered output is flushed.
    for (int32_t format = Writer::BinFormat; format <= Writer::TxtFormat; format++)
        EXPECT_FALSE(Writer::Write("/dev/full", format, image.data(), "ABC1234", "x")) << format;
#endif
}

TEST(FileWriterClass, FindsFormatsByName) {
    EXPECT_EQ(Writer::FindFormat("bin"), Writer::BinFormat);
    EXPECT_EQ(Writer::FindFormat("DAT"), Writer::DatFormat);
    EXPECT_EQ(Writer::FindFormat("Inf"), Writer::InfFormat);
    EXPECT_EQ(Writer::FindFormat("txt"), Writer::TxtFormat);
    // The whole name has to match: a prefix or a longer name gives 0, while upper and lower case
    // make no difference.
    EXPECT_EQ(Writer::FindFormat("bi"), 0);
    EXPECT_EQ(Writer::FindFormat("binx"), 0);
    EXPECT_EQ(Writer::FindFormat(""), 0);
}

}  // namespace
