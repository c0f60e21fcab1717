/*
 * Checks which lines of a driver file the INF reader turns into blocks and which end the reading.
 * The Line helpers build registry lines from block bytes, Read runs the reader over the text, and
 * a RecordingSink keeps the number and data of each block handed over. Unrelated lines are passed
 * over, whereas a malformed override line stops everything after it.
 */
#include "files/InfReaderClass.h"

#include <gtest/gtest.h>

#include <string>

#include "FileTestSupport.h"

namespace {

// An AddReg line of the driver file: key, block number and type words, then the values.
std::string Line(const std::string& start, const Bytes& bytes, const std::string& end = "\r\n") {
    std::string line = start;
    char value[8];
    for (uint8_t byte : bytes) {
        snprintf(value, sizeof value, ",0x%02X", byte);
        // Each value brings its own comma, so start must end without one.
        line += value;
    }
    return line + end;
}

std::string Line(int block, const Bytes& bytes) {
    return Line("HKR,EDID_OVERRIDE,\"" + std::to_string(block) + "\",0x01", bytes);
}

bool Read(const std::string& text, RecordingSink& sink) {
    ByteStreamClass stream(text.data(), text.size());
    return InfReaderClass::Read(stream, sink);
}

const Bytes kBase = BaseBlock(1);
const Bytes kExtension = ExtensionBlock(0x02, 0x11);

TEST(InfReaderClass, TakesOverrideLinesAndSkipsEveryOtherLine) {
    // The last override line is taken in spite of its lower case, the spaces around its commas and
    // its type written as a plain 1.
    const std::string text = "[Monitor.DelReg]\r\nHKR,EDID_OVERRIDE\r\nHKR,,DPMS\r\n" +
                             Line("HKR,EDID_OVERRIDE,\"1\",0x00", kExtension) +  // not binary
                             Line("HKR,EDID_OVERRIDE,\"4\",0x01", kExtension) +  // no such block
                             Line("HKR,MODES,\"1\",0x01", kExtension) + Line(0, kBase) +
                             Line("hkr , edid_override , \"1\" , 1", kExtension) + "\r\n[Strings]\r\n";
    RecordingSink sink;
    ASSERT_TRUE(Read(text, sink));
    EXPECT_EQ(sink.Indexes(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(sink.Blocks[0].Data, kBase);
    EXPECT_EQ(sink.Blocks[1].Data, kExtension);
}

TEST(InfReaderClass, AnOverrideLineWithoutExactly128ByteValuesEndsTheReading) {
    const Bytes longer = Join({kExtension, Bytes{0x00}});
    std::string large = Line(1, kExtension);
    // Changes a single value to 256 and keeps the number of values at 128, so only the range can
    // be at fault.
    large.replace(large.rfind("0x11"), 4, "0x100");
    struct Case {
        const char* Name;
        std::string Broken;
    };
    // The negative case also has 128 values, -1 and 127 others. In the last case 26 characters,
    // 400 spaces and 128 values of five characters make 1066, which is more than 1023.
    const Case cases[] = {
        {"127Values", Line(1, Bytes(kExtension.begin(), kExtension.end() - 1))},
        {"129Values", Line(1, longer)},
        {"AWordAfterTheValues", Line("HKR,EDID_OVERRIDE,\"1\",0x01", kExtension, ",end\r\n")},
        {"AValueAbove255", large},
        {"ANegativeValue",
         Line("HKR,EDID_OVERRIDE,\"1\",0x01,-1", Bytes(kExtension.begin() + 1, kExtension.end()))},
        {"ALineCutAt1023Characters",
         Line("HKR,EDID_OVERRIDE,\"1\",0x01" + std::string(400, ' '), kExtension)},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        // Block 0 came before the broken line, so the reading counts as a success, but block 2
        // after it is not reached.
        EXPECT_TRUE(Read(Line(0, kBase) + c.Broken + Line(2, kExtension), sink)) << c.Name;
        EXPECT_EQ(sink.Indexes(), std::vector<int32_t>{0}) << c.Name;

        RecordingSink alone;
        // With no block before the broken line the reading fails, although a good line follows.
        EXPECT_FALSE(Read(c.Broken + Line(2, kExtension), alone)) << c.Name;
    }
}

TEST(InfReaderClass, ABlockNumberMayComeAgainAndARefusedBlockEndsTheReading) {
    const Bytes other = ExtensionBlock(0x70, 0x22);
    RecordingSink sink;
    // The reader hands over repeated numbers in file order and leaves it to the sink which data
    // counts.
    ASSERT_TRUE(Read(Line(1, kExtension) + Line(1, other) + Line(3, kExtension), sink));
    EXPECT_EQ(sink.Indexes(), (std::vector<int32_t>{1, 1, 3}));
    EXPECT_EQ(sink.Blocks[1].Data, other);

    RecordingSink refusing;
    refusing.Refuse = 2;
    EXPECT_TRUE(Read(Line(1, kExtension) + Line(1, other) + Line(3, kExtension), refusing));
    // The sink also records the block it refuses, so two are listed though only the first was
    // accepted.
    EXPECT_EQ(refusing.Blocks.size(), 2u);
}

}  // namespace
