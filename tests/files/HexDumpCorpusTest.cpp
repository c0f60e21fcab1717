/*
 * Compares two ways into the same image for each EDID of the corpus: its raw bytes, and the text
 * that each dump style makes of them. Both go through FileReaderClass and ImportTargetClass, so
 * the test also covers the choice of the layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DumpStyles.h"
#include "FileTestSupport.h"
#include "files/FileReaderClass.h"
#include "files/ImportTargetClass.h"
#include "support/TestCorpus.h"

namespace {

// The image that a complete import of text gives, starting from zeros; false when it fails.
bool Import(const std::string& text, Image& image) {
    // Images are reused between dumps, so bytes left by the previous import must go before two of
    // them can be compared.
    image.fill(0);
    PropertiesClass properties;
    ImportTargetClass target(image.data(), properties, true);
    ByteStreamClass stream(text.data(), text.size());
    return FileReaderClass::Read(stream, target);
}

TEST(HexDumpCorpus, EveryEdidDumpedByEachToolImportsLikeItsBinFile) {
    SKIP_WITHOUT_CORPUS();
    const std::pair<const char*, std::function<std::string(const Bytes&)>> styles[] = {
        {"edid-decode", EdidDecodeDump},
        {"xrandr",
         [](const Bytes& bytes) {
             // The second monitor must not reach the image.
             return XrandrDump({bytes, BaseBlock(0)});
         }},
        {"xxd", XxdDump},
        {"hexdump -C", HexdumpDump},
        {"od", OdDump},
    };
    int imported = 0;
    for (const CorpusEdid& edid : CorpusEdids()) {
        Image expected, read;
        // An EDID that does not import from its raw bytes gives nothing to compare with.
        if (!Import(std::string(edid.Bytes.begin(), edid.Bytes.end()), expected)) continue;
        imported++;
        for (const auto& [name, dump] : styles) {
            EXPECT_TRUE(Import(dump(edid.Bytes), read)) << edid.Name << " " << name;
            EXPECT_EQ(read, expected) << edid.Name << " " << name;
        }
    }
    // Guards against passing with hardly any EDID compared.
    EXPECT_GT(imported, 2900);
}

}  // namespace
