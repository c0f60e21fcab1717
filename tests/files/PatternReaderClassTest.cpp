/*
 * Checks the small pattern language that describes a file layout to the reader. A pattern is
 * worked through character by character against the stream, its part in parentheses repeats, and
 * every 128 bytes gathered go to the sink as a block. The tests run four layouts (raw bytes, hex
 * pairs, rows with offsets, value lists) over generated text and look at the blocks recorded and
 * at the result, which is true once a block was accepted.
 */
#include "files/PatternReaderClass.h"

#include <gtest/gtest.h>

#include <string>

#include "FileTestSupport.h"

namespace {

// One pass of the repeated part reads 16 bytes, so eight passes fill a block.
constexpr char kRaw[] = "(bbbbbbbbbbbbbbbb)";
constexpr char kPairs[] = "(hhhhhhhhhhhhhhhh)";
// The three l stand for the three heading lines. Each row then has an offset, the bar and 16 hex
// pairs.
constexpr char kDat[] = "lll(oshhhhhhhhhhhhhhhh)";
constexpr char kList[] = "(xcxcxcxcxcxcxcxcxcxcxcxcxcxcxcxc)";

bool Read(const char* pattern, const std::string& text, RecordingSink& sink) {
    ByteStreamClass stream(text.data(), text.size());
    return PatternReaderClass::Read(pattern, stream, sink);
}

Bytes Counting(size_t size, int start = 0) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; i++) bytes[i] = static_cast<uint8_t>(start + i);
    return bytes;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // from must occur in text, since replace throws for the position that a failed find gives.
    return text.replace(text.find(from), from.size(), to);
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Rows as format 2 writes them, from byte offset first, with an offset column of width digits.
std::string DatRows(const Bytes& bytes, int first, int width) {
    // Exactly three lines, to match the lll at the start of kDat.
    std::string text = "EDID BYTES:\r\nheading\r\n----\r\n";
    for (size_t row = 0; row * 16 < bytes.size(); row++) {
        char offset[16];
        // Prints the row number and a literal 0, which multiplies it by 16: first 0x80 with width
        // 1 starts at "80 |", and width 3 gives "0000 |". So first must be a multiple of 16, and
        // so must the number of bytes.
        snprintf(offset, sizeof offset, "%0*X0 |", width, static_cast<int>(first / 16 + row));
        text += offset;
        text += ' ';
        text += HexLines(Bytes(bytes.begin() + row * 16, bytes.begin() + row * 16 + 16), 16, " ");
    }
    return text;
}

TEST(PatternReaderClass, RepeatsUntilFourBlocksAndDropsAnIncompleteBlock) {
    struct Case {
        size_t Size;
        std::vector<int32_t> Indexes;
    };
    // 200 bytes are one block with 72 bytes dropped, and 640 bytes are five blocks, of which four
    // are read.
    for (const Case& c : {Case{127, {}}, Case{200, {0}}, Case{256, {0, 1}}, Case{640, {0, 1, 2, 3}}}) {
        RecordingSink sink;
        const Bytes bytes = Counting(c.Size);
        EXPECT_EQ(Read(kRaw, Text(bytes), sink), !c.Indexes.empty()) << c.Size;
        EXPECT_EQ(sink.Indexes(), c.Indexes) << c.Size;
        for (size_t i = 0; i < sink.Blocks.size(); i++)
            EXPECT_EQ(sink.Blocks[i].Data, Bytes(bytes.begin() + 128 * i, bytes.begin() + 128 * (i + 1)));
    }
}

TEST(PatternReaderClass, ARefusedBlockEndsTheReadingWithTheBlocksTakenBefore) {
    RecordingSink first;
    first.Refuse = 1;
    // The refused block is the first, so nothing was accepted and the result is false, though the
    // sink has recorded it.
    EXPECT_FALSE(Read(kRaw, Text(Counting(512)), first));
    EXPECT_EQ(first.Blocks.size(), 1u);

    RecordingSink second;
    second.Refuse = 2;
    EXPECT_TRUE(Read(kRaw, Text(Counting(512)), second));
    EXPECT_EQ(second.Blocks.size(), 2u);
}

TEST(PatternReaderClass, HexPairsWithOrWithoutSeparatorsReadAlike) {
    const Bytes bytes = Counting(128, 0x80);
    // The line break as separator puts each pair on a line of its own, so a row of the pattern
    // need not be a line of the text.
    for (const char* separator : {" ", "", "\t", "\r\n"}) {
        RecordingSink sink;
        EXPECT_TRUE(Read(kPairs, HexLines(bytes, 16, separator), sink)) << separator;
        ASSERT_EQ(sink.Blocks.size(), 1u);
        EXPECT_EQ(sink.Blocks[0].Data, bytes);
    }
    RecordingSink partial;
    EXPECT_FALSE(Read(kPairs, HexLines(Counting(127), 16, " "), partial));
}

TEST(PatternReaderClass, OffsetsChooseTheBlockAndMustFollowTheBytesRead) {
    const Bytes bytes = Counting(384);
    struct Case {
        const char* Name;
        std::string Text;
        std::vector<int32_t> Indexes;
    };
    // An offset picks block offset / 128 and must be its first byte: 0x80 starts block 1, 0x10
    // lies inside block 0, and 0x200 is 512, just past the last block. Later rows must continue
    // where the last one ended, so A0 in place of 90 loses block 1 but keeps block 0.
    const Case cases[] = {
        {"ThreeBlocksOfFourDigits", DatRows(bytes, 0, 3), {0, 1, 2}},
        {"StartAtBlockOne", DatRows(Counting(128), 0x80, 1), {1}},
        {"RowOutOfOrder", Replace(DatRows(Counting(256), 0, 1), "90 |", "A0 |"), {0}},
        {"StartInsideABlock", DatRows(Counting(128), 0x10, 1), {}},
        {"BackwardsToAnEarlierBlock",
         DatRows(Counting(128), 0x80, 1).append("00 | ").append(HexLines(Counting(16), 16, " ")),
         {1}},
        {"BeyondTheFourBlocks", DatRows(Counting(128), 0x200, 3), {}},
        {"NegativeOffset", Replace(DatRows(Counting(128), 0, 1), "10 |", "-10 |"), {}},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        EXPECT_EQ(Read(kDat, c.Text, sink), !c.Indexes.empty()) << c.Name;
        EXPECT_EQ(sink.Indexes(), c.Indexes) << c.Name;
    }
    RecordingSink sink;
    ASSERT_TRUE(Read(kDat, DatRows(bytes, 0, 3), sink));
    EXPECT_EQ(sink.Blocks[2].Data, Bytes(bytes.begin() + 256, bytes.end()));
}

TEST(PatternReaderClass, ListValuesMustBeBytesWithOneSeparatorEach) {
    std::string list;
    for (int i = 0; i < 128; i++) {
        list += "0x";
        list += static_cast<char>('0' + i % 10);
        // Every sixteenth value is followed by a line feed, which serves as the one separator
        // character just as the comma does.
        list += i % 16 == 15 ? '\n' : ',';
    }
    RecordingSink sink;
    EXPECT_TRUE(Read(kList, list, sink));
    ASSERT_EQ(sink.Blocks.size(), 1u);
    EXPECT_EQ(sink.Blocks[0].Data[19], 9);

    // Each bad start comes before 128 good values, so a reader that skipped it would still find a
    // block. The doubled comma fails because a value is due where the second one stands.
    for (const char* bad : {"0x100,", "-1,", "0x1,,"}) {
        RecordingSink refused;
        EXPECT_FALSE(Read(kList, std::string(bad).append(list), refused)) << bad;
    }
}

TEST(PatternReaderClass, UnknownCharactersAndUnopenedRepetitionsEndTheReading) {
    const std::string text = Text(Counting(256));
    // The text would fill two blocks, so the pattern alone causes the failure: an unknown z, a
    // closing parenthesis without an opening one, and no pattern at all.
    for (const char* pattern : {"(bz)", "b)", ""}) {
        RecordingSink sink;
        EXPECT_FALSE(Read(pattern, text, sink)) << pattern;
    }
    RecordingSink sink;
    EXPECT_TRUE(Read("c(b)", text, sink));
    // The c outside the parentheses is used once and takes the first byte, so the block starts
    // with the value 1.
    EXPECT_EQ(sink.Blocks[0].Data, Counting(128, 1));
}

}  // namespace
