/*
 * Checks that FileReaderClass recovers EDID blocks from each export format and from several text
 * layouts. The reader tries its layouts in turn, starting a new run on the sink for each, until
 * one delivers a block. Files are read through ImportTargetClass into an image, texts through a
 * RecordingSink, whose run count shows which layout succeeded.
 */
#include "files/FileReaderClass.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "FileTestSupport.h"
#include "files/FileWriterClass.h"
#include "files/ImportTargetClass.h"

namespace {

// Reads the file at path into a zeroed image, as a complete import would.
bool ReadFile(const std::string& path, Image& image) {
    // The target needs properties to write to; they are discarded, as only the image is compared.
    PropertiesClass properties;
    ImportTargetClass target(image.data(), properties, true);
    ByteStreamClass stream;
    return stream.Open(path.c_str()) && FileReaderClass::Read(stream, target);
}

bool ReadText(const std::string& text, RecordingSink& sink) {
    // Without this the raw layout, which comes first, could take the first 128 characters of any
    // text as block 0, and the later layouts would not be reached.
    sink.RequireHeader = true;
    ByteStreamClass stream(text.data(), text.size());
    return FileReaderClass::Read(stream, sink);
}

Image ThreeBlockImage() {
    Image image{};
    // A base block and three extensions fill all 512 bytes. The all-zero extension in the middle
    // shows whether a format drops an empty block or stops at it.
    const Bytes blocks =
        Join({BaseBlock(3), ExtensionBlock(0x02, 0x5A), Bytes(128, 0), ExtensionBlock(0x70, 0xA5)});
    std::copy(blocks.begin(), blocks.end(), image.begin());
    return image;
}

TEST(FileReaderClass, EveryExportFormatReadsBackToTheSameBlocks) {
    TempFolder folder;
    const Image image = ThreeBlockImage();
    // Relies on the format constants being consecutive from BinFormat to TxtFormat.
    for (int32_t format = FileWriterClass::BinFormat; format <= FileWriterClass::TxtFormat; format++) {
        const std::string path = folder.File("export" + std::to_string(format));
        ASSERT_TRUE(FileWriterClass::Write(path.c_str(), format, image.data(), "ABC1234", "Model"));
        Image read{};
        // If the image began as zeros, an empty block that the reader skipped would still compare
        // equal.
        read.fill(0xEE);
        EXPECT_TRUE(ReadFile(path, read)) << format;
        EXPECT_EQ(read, image) << format;
    }
}

// Rows of two words and up to ten byte pairs, after three heading lines.
std::string FourthLayout(const Bytes& bytes) {
    std::string text = "Heading\r\nline\r\n\r\n";
    // 128 bytes make 13 rows, the last with only eight pairs.
    for (size_t row = 0; row * 10 < bytes.size(); row++) {
        text += "row: |";
        for (size_t i = row * 10; i < bytes.size() && i < row * 10 + 10; i++)
            text.append(" ").append(HexByte(bytes[i]));
        text += "\r\n";
    }
    return text;
}

std::string List(const Bytes& bytes) {
    std::string list;
    for (uint8_t byte : bytes) list.append("0x").append(HexByte(byte)).append(", ");
    return list;
}

TEST(FileReaderClass, TriesTheLayoutsInOrderEachFromTheStart) {
    const Bytes base = BaseBlock(1);
    struct Case {
        const char* Name;
        std::string Text;
        int32_t Runs;
    };
    const Case cases[] = {
        {"Raw", std::string(base.begin(), base.end()), 1},
        {"Pairs", HexLines(base, 16, ""), 2},
        {"FourthLayout", FourthLayout(base), 4},
        {"List", List(base), 5},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        EXPECT_TRUE(ReadText(c.Text, sink)) << c.Name;
        // The second layout must match in the second run, the fourth in the fourth, so adding or
        // reordering layouts changes these numbers.
        EXPECT_EQ(sink.Runs, c.Runs) << c.Name;
        ASSERT_FALSE(sink.Blocks.empty()) << c.Name;
        EXPECT_EQ(sink.Blocks.front().Data, base) << c.Name;
    }
}

TEST(FileReaderClass, FailsWhenNoLayoutCompletesABlock) {
    const Bytes base = BaseBlock(0);
    Bytes headerless = base;
    // One wrong header byte is enough for the sink to refuse block 0, although the block is
    // complete.
    headerless[1] = 0xFE;
    std::mt19937 random(7);
    Bytes noise(1 << 20);
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
    const std::string cases[] = {
        "",
        "0",
        std::string(headerless.begin(), headerless.end()),
        HexLines(headerless, 16, " "),
        HexLines(Bytes(base.begin(), base.end() - 1), 16, " "),
        std::string(10000, 'A') + "\n" + std::string(10000, ' ') + "\n",
        std::string(noise.begin(), noise.end()),
    };
    for (const std::string& text : cases) {
        RecordingSink sink;
        EXPECT_FALSE(ReadText(text, sink)) << text.size();
        // Every layout gets its run before the reader gives up, even on empty text.
        EXPECT_EQ(sink.Runs, 7) << text.size();
    }
}

}  // namespace
