/*
 * Checks the text the diagnostic log writes, by letting it write to a scratch file and comparing
 * the whole content of that file, line ends included.
 */
#include "displays/DiagnosticLogClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/displays/ScratchFile.h"

namespace {

std::string RepeatedLine(const std::string& line, int32_t count) {
    std::string lines;
    for (int32_t i = 0; i < count; i++) lines += line;
    return lines;
}

}  // namespace

TEST(DiagnosticLogClass, WritesByteLinesOfSixteenUpperCasePairs) {
    ScratchFile file("bytes.log");
    DiagnosticLogClass log(file.GetPath());
    uint8_t bytes[20];
    // The values step by 3 from A0 to D9, so a lost, repeated or swapped byte shows in the text.
    // Twenty bytes make one full line of sixteen pairs and a rest of four, which ends without a
    // trailing space.
    for (int32_t i = 0; i < 20; i++) bytes[i] = static_cast<uint8_t>(0xA0 + i * 3);
    ASSERT_TRUE(log.WriteBytes(bytes, 20));
    EXPECT_EQ(file.Read(),
              "A0 A3 A6 A9 AC AF B2 B5 B8 BB BE C1 C4 C7 CA CD\r\n"
              "D0 D3 D6 D9\r\n");
}

TEST(DiagnosticLogClass, WritesDisplayEntriesWithOrWithoutTheMatchedMark) {
    // Nonzero bytes stand only near the start and at byte 127, so the first and last of the eight
    // lines differ from the six between them and a wrong order or length shows.
    uint8_t block[128] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x04, 0x43};
    block[127] = 0x7E;
    const std::string bytes = "00 FF FF FF FF FF FF 00 04 43 00 00 00 00 00 00\r\n" +
                              RepeatedLine("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\r\n", 6) +
                              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 7E\r\n";
    struct Case {
        bool Matched;
        const char* Expected;
    };
    for (const Case& c : {Case{true, "MATCHED: ABC0123 - Office (active)\r\n"},
                          Case{false, "ABC0123 - Office (active)\r\n"}}) {
        ScratchFile file("display.log");
        DiagnosticLogClass log(file.GetPath());
        ASSERT_TRUE(log.WriteDisplay(c.Matched, "ABC0123 - Office (active)", block));
        EXPECT_EQ(file.Read(), c.Expected + bytes);
    }
}

TEST(DiagnosticLogClass, AppendsToWhatTheFileHolds) {
    ScratchFile file("append.log");
    DiagnosticLogClass log(file.GetPath());
    ASSERT_TRUE(log.WriteLine("first start"));
    // A second object writes to the same path between two writes of the first; the order in the
    // file proves that neither overwrites what the other added.
    ASSERT_TRUE(DiagnosticLogClass(file.GetPath()).WriteNumber("GPU Count", -3));
    ASSERT_TRUE(log.WriteLine("*** NOT ACTIVE ***"));
    EXPECT_EQ(file.Read(), "first start\r\nGPU Count: -3\r\n*** NOT ACTIVE ***\r\n");
}

TEST(DiagnosticLogClass, ALogThatCannotBeOpenedIsSkipped) {
    DiagnosticLogClass log("no-such-folder/test.log");
    uint8_t block[128] = {};
    EXPECT_FALSE(log.WriteLine("text"));
    EXPECT_FALSE(log.WriteNumber("GPU Index", 0));
    EXPECT_FALSE(log.WriteBytes(block, 128));
    EXPECT_FALSE(log.WriteDisplay(false, "line", block));
}
