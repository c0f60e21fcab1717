/*
 * Feeds the hex dump reader with text in the style of several tools and checks which blocks reach
 * a RecordingSink. The dump functions turn known bytes into text, Read runs the reader on it, and
 * Taken joins the recorded blocks for comparison with the source bytes. Damaged dumps show where
 * reading stops and that the complete blocks before that point are kept.
 */
#include "files/HexDumpReaderClass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DumpStyles.h"
#include "FileTestSupport.h"

namespace {

bool Read(const std::string& text, RecordingSink& sink) {
    sink.RequireHeader = true;
    ByteStreamClass stream(text.data(), text.size());
    return HexDumpReaderClass::Read(stream, sink);
}

// A base block whose fourth row reads DEAD BEEF 123456 as characters, and an extension block
// whose last rows are zeros.
Bytes TwoBlocks() {
    Bytes base = BaseBlock(1);
    // Offset 48 is the start of the fourth row. Its character column looks like more hex digits,
    // so a reader that does not stop after the 16 bytes would take them as data.
    std::memcpy(&base[48], "DEAD BEEF 123456", 16);
    Bytes extension = ExtensionBlock(0x02, 0x00);
    // Bytes 1 to 39 become A1 to C7, which leaves equal zero rows at the end for the dump styles
    // that shorten repeated lines.
    for (int i = 1; i < 40; i++) extension[i] = static_cast<uint8_t>(0xA0 + i);
    return Join({base, extension});
}

Bytes Blocks(const Bytes& bytes, size_t count) { return Bytes(bytes.begin(), bytes.begin() + 128 * count); }

Bytes Taken(const RecordingSink& sink) {
    Bytes taken;
    for (const RecordingSink::Block& block : sink.Blocks)
        taken.insert(taken.end(), block.Data.begin(), block.Data.end());
    return taken;
}

// text with its first occurrence of from replaced, or with every one when all.
std::string Replace(std::string text, const std::string& from, const std::string& to, bool all = false) {
    // The search goes on behind the inserted text. Replacing "\n" by "\r\n" would otherwise find
    // the same line feed again and never end.
    for (size_t at = text.find(from); at != std::string::npos;
         at = all ? text.find(from, at + to.size()) : std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(HexDumpReaderClass, ReadsTheDumpsOfEachTool) {
    const Bytes two = TwoBlocks();
    const Bytes other = Join({BaseBlock(0)});
    // Two, two and one make five blocks, one more than the reader takes.
    const Bytes five = Join({two, two, Bytes(128, 0x02)});
    struct Case {
        const char* Name;
        std::string Text;
        Bytes Expected;
    };
    // The damaged dumps each break inside the second block, so one block is expected: 250 bytes
    // are one block and 122 bytes over, and the offset a0 comes where 90 is due.
    const Case cases[] = {
        {"EdidDecodeWithItsListing", EdidDecodeDump(two), two},
        {"XrandrTakesTheFirstMonitor", XrandrDump({two, other}), two},
        {"XxdStopsAtItsCharacters", XxdDump(two), two},
        {"HexdumpWithRepeatedLines", HexdumpDump(two), two},
        {"OdWithRepeatedLines", OdDump(two), two},
        {"AfterOtherTextAndHex", "log\r\n00 11 22 33\r\n0000 00ff\r\n" + XxdDump(two), two},
        {"CarriageReturns", Replace(OdDump(two), "\n", "\r\n", true), two},
        {"AtMostFourBlocks", OdDump(five), Blocks(five, 4)},
        {"IncompleteLastBlockDropped", XxdDump(Bytes(two.begin(), two.begin() + 250)), Blocks(two, 1)},
        {"OffsetOutOfSequence", Replace(OdDump(two), "000090 ", "0000a0 "), Blocks(two, 1)},
        {"LineOfAnotherStyle", Replace(EdidDecodeDump(two), "\n02 a1", "\n000080 02 a1"), Blocks(two, 1)},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        // The result is true as soon as one block was taken, even if the dump breaks off later.
        EXPECT_EQ(Read(c.Text, sink), !c.Expected.empty()) << c.Name;
        EXPECT_EQ(Taken(sink), c.Expected) << c.Name;
    }
}

TEST(HexDumpReaderClass, NeedsTheHeaderAtTheStartOfTheDataOfALine) {
    const Bytes two = TwoBlocks();
    Bytes headerless = two;
    headerless[1] = 0xFE;
    // The header must be present, begin the data of its line and keep the spacing of the style;
    // the very long line of digits must simply be passed over.
    const std::string cases[] = {
        "",
        XxdDump(headerless),
        OdDump(headerless),
        "EDID: " + EdidDecodeDump(two).substr(20),
        Replace(EdidDecodeDump(two), "00 ff ff ff", "00  ff ff ff"),
        std::string(5000, 'f') + "\n",
    };
    for (const std::string& text : cases) {
        RecordingSink sink;
        EXPECT_FALSE(Read(text, sink)) << text.substr(0, 40);
        EXPECT_TRUE(sink.Blocks.empty());
    }
}

}  // namespace
