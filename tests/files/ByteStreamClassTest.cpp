/*
 * Exercises ByteStreamClass on both of its sources, text in memory and a file on disk. A table of
 * cases drives one parameterised test for the three number scans, and the other tests cover words,
 * lines, reads of varying size and rewinding. What a call leaves behind matters as much as what it
 * returns: the scan test drains the stream after each scan, so one character consumed too many or
 * too few fails the case even when the value is right.
 */
#include "files/ByteStreamClass.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "FileTestSupport.h"

namespace {

// HexPair cases go through ScanHexPair, which fills a single byte; Hex and Decimal cases go
// through the scans that fill a signed 64-bit value.
enum class Scan { HexPair, Hex, Decimal };

// Name becomes the suffix of the generated test's name, so it has to be unique and made of
// letters, digits or underscores. Value is compared only when Scanned is true; rows that expect a
// failure merely put 0 there.
struct ScanCase {
    const char* Name;
    const char* Text;
    Scan Kind;
    bool Scanned;
    // Signed and wider than 32 bits, so it holds both -0x80 and 0xFFFFFFFF, the limit at which the
    // HexSaturates row expects 123456789ABC to stop.
    int64_t Value;
    const char* Rest;  // what the stream holds after the scan
};

// clang-format off
const ScanCase ScanCases[] = {
    {"PairSkipsSpaceAndLineEnds", " \r\n\t7f x",   Scan::HexPair, true,  0x7F,       " x"},
    {"PairStopsAfterTwoDigits",   "ABCD",           Scan::HexPair, true,  0xAB,       "CD"},
    {"PairOfOneDigit",            "a,",             Scan::HexPair, true,  0x0A,       ","},
    {"PairTakesNoPrefix",         "0x1F",           Scan::HexPair, true,  0x00,       "x1F"},
    {"PairReadsHexLetters",       "  ED",           Scan::HexPair, true,  0xED,       ""},
    {"PairFailsOnNonDigit",       "  |",            Scan::HexPair, false, 0,          "|"},
    {"PairFailsAtTheEnd",         " \r\n",          Scan::HexPair, false, 0,          ""},
    {"HexWithPrefix",             " 0xFF,",         Scan::Hex,     true,  0xFF,       ","},
    {"HexWithUpperPrefix",        "0X1a",           Scan::Hex,     true,  0x1A,       ""},
    {"HexPrefixWithoutDigits",    "0xg",            Scan::Hex,     true,  0,          "g"},
    {"HexOfManyDigits",           "00000000000080", Scan::Hex,     true,  0x80,       ""},
    {"HexNegative",               "-80 ",           Scan::Hex,     true,  -0x80,      " "},
    {"HexSaturates",              "123456789ABC",   Scan::Hex,     true,  0xFFFFFFFF, ""},
    {"HexSignWithoutDigits",      "-|",             Scan::Hex,     false, 0,          "|"},
    {"HexFailsOnText",            "HKR",            Scan::Hex,     false, 0,          "HKR"},
    {"DecimalStopsAtLetters",     "3abc",           Scan::Decimal, true,  3,          "abc"},
    {"DecimalTakesNoHexDigits",   "a1",             Scan::Decimal, false, 0,          "a1"},
    {"DecimalNegative",           "-2",             Scan::Decimal, true,  -2,         ""},
};
// clang-format on

std::string Rest(ByteStreamClass& stream) {
    // Empties the stream, so it has to be the last use of it in a test.
    std::string rest;
    // The result of Next stays an int32_t until it has been compared with EndOfInput; narrowed to
    // char first, the end could be mistaken for a byte.
    for (int32_t c; (c = stream.Next()) != ByteStreamClass::EndOfInput;) rest += static_cast<char>(c);
    return rest;
}

class ByteStreamScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ByteStreamScanTest, ScansLikeScanf) {
    const ScanCase& c = GetParam();
    // The size leaves out the terminating null, so the stream ends right after the last visible
    // character of the text.
    ByteStreamClass stream(c.Text, std::string(c.Text).size());
    int64_t value = 0;
    bool scanned = false;
    // ScanHexPair writes to a uint8_t, so its result is widened into value and all three kinds
    // share the checks below.
    if (c.Kind == Scan::HexPair) {
        uint8_t byte = 0;
        scanned = stream.ScanHexPair(byte);
        value = byte;
    } else {
        scanned = c.Kind == Scan::Hex ? stream.ScanHex(value) : stream.ScanDecimal(value);
    }
    EXPECT_EQ(scanned, c.Scanned);
    if (c.Scanned) {
        EXPECT_EQ(value, c.Value);
    }
    // Checked after failures too, because a failed scan may still consume input: "  |" loses its
    // blanks and "-|" its sign, leaving "|" in both cases.
    EXPECT_EQ(Rest(stream), c.Rest);
}

INSTANTIATE_TEST_SUITE_P(Scans, ByteStreamScanTest, ::testing::ValuesIn(ScanCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The buffer size includes the terminating null. With four bytes, "abcdef" comes back as "abc" and
// then "def", and the blank after it stays in the stream to open the first line that ReadLine
// returns.
TEST(ByteStreamClass, WordsAndLinesStopAtTheirBufferAndLeaveTheRest) {
    const std::string text = "  abcdef ghi\nline two is long\n\nend";
    ByteStreamClass stream(text.data(), text.size());
    char word[4];
    ASSERT_TRUE(stream.ScanWord(word, sizeof word));
    EXPECT_STREQ(word, "abc");
    ASSERT_TRUE(stream.ScanWord(word, sizeof word));
    EXPECT_STREQ(word, "def");

    // Room for eight characters and the null. A newline that fits is kept in the line, as in "
    // ghi\n".
    char line[9];
    ASSERT_TRUE(stream.ReadLine(line, sizeof line));
    EXPECT_STREQ(line, " ghi\n");
    ASSERT_TRUE(stream.ReadLine(line, sizeof line));
    EXPECT_STREQ(line, "line two");
    ASSERT_TRUE(stream.ReadLine(line, sizeof line));
    EXPECT_STREQ(line, " is long");
    // "line two is long" has 16 characters, exactly two full buffers, so its newline comes back
    // alone here. The equal result of the next read is the blank line that follows.
    ASSERT_TRUE(stream.ReadLine(line, sizeof line));
    EXPECT_STREQ(line, "\n");
    ASSERT_TRUE(stream.ReadLine(line, sizeof line));
    EXPECT_STREQ(line, "\n");
    // The last line has no newline and is still returned; only the read after it reports the end.
    ASSERT_TRUE(stream.ReadLine(line, sizeof line));
    EXPECT_STREQ(line, "end");
    EXPECT_FALSE(stream.ReadLine(line, sizeof line));
    EXPECT_FALSE(stream.ScanWord(word, sizeof word));
    EXPECT_FALSE(stream.SkipCharacter());
}

TEST(ByteStreamClass, ReadsAFileAcrossItsBufferAndRewinds) {
    TempFolder folder;
    // Three full buffers and a remainder of five bytes, so reads have to cross buffer boundaries
    // and finish on a partly filled buffer.
    Bytes bytes(3 * ByteStreamClass::BufferSize + 5);
    // Since 7 is odd, the pattern passes through all 256 byte values before it repeats, and a
    // shift of fewer than 256 bytes shows up in the comparison.
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<uint8_t>(i * 7);
    const std::string path = folder.Write("data.bin", bytes);

    ByteStreamClass stream;
    ASSERT_TRUE(stream.Open(path.c_str()));
    // One byte at a time, then in pieces that end inside a buffer, then in pieces larger than one.
    for (const size_t piece : {size_t{1}, size_t{1000}, size_t{ByteStreamClass::BufferSize} + 3}) {
        SCOPED_TRACE(piece);
        Bytes read;
        Bytes chunk(piece);
        for (size_t n; (n = stream.ReadBytes(chunk.data(), piece)) != 0;) {
            read.insert(read.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
            // A read may return fewer bytes than asked for only at the end of the file, not merely
            // at the end of a buffer.
            if (n < piece) {
                EXPECT_EQ(stream.Peek(), ByteStreamClass::EndOfInput);
            }
        }
        EXPECT_EQ(read, bytes);
        // Rewinds from the end of the file, so the next piece size reads the same bytes on the
        // same open stream.
        ASSERT_TRUE(stream.Rewind());
    }
    EXPECT_TRUE(stream.Close());
    EXPECT_FALSE(stream.Open(folder.File("missing.bin").c_str()));
}

// Around the size that one buffer holds: a rewind after part of the file, after all of it and after
// reading past its end gives every byte again.
TEST(ByteStreamClass, RewindsFilesOfEverySizeAroundOneBuffer) {
    TempFolder folder;
    constexpr size_t Buffer = ByteStreamClass::BufferSize;
    for (size_t size : {size_t{0}, size_t{1}, size_t{300}, Buffer - 1, Buffer, Buffer + 1}) {
        SCOPED_TRACE(size);
        Bytes bytes(size);
        for (size_t i = 0; i < size; i++) bytes[i] = static_cast<uint8_t>(i * 13 + 1);
        const std::string path = folder.Write("sized.bin", bytes);
        ByteStreamClass stream;
        ASSERT_TRUE(stream.Open(path.c_str()));
        uint8_t byte;
        // Stops halfway, so the first pass rewinds from the middle of the file. For sizes 0 and 1
        // nothing has been read yet at that point, and the rewind has to work all the same.
        for (size_t i = 0; i < size / 2; i++) ASSERT_EQ(stream.ReadBytes(&byte, 1), 1u);
        // The second and third passes rewind after a read that returned nothing and a Peek at the
        // end, so having met the end must not stick to the stream.
        for (int pass = 0; pass < 3; pass++) {
            ASSERT_TRUE(stream.Rewind());
            Bytes read;
            while (stream.ReadBytes(&byte, 1) == 1) read.push_back(byte);
            EXPECT_EQ(read, bytes);
            EXPECT_EQ(stream.Peek(), ByteStreamClass::EndOfInput);
        }
        EXPECT_TRUE(stream.Close());
    }
}

}  // namespace
