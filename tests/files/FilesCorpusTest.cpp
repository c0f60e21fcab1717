#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "files/FileConverterClass.h"
#include "files/FileReaderClass.h"
#include "files/FileWriterClass.h"
#include "support/TestCorpus.h"

namespace {

using Writer = FileWriterClass;

struct FormatCase {
    int32_t Format;
    const char* Extension;
    int32_t Reader;  // the number of the layout that reads it back
};

constexpr FormatCase kFormats[] = {{Writer::BinFormat, "bin", 1},
                                   {Writer::DatFormat, "dat", 3},
                                   {Writer::InfFormat, "inf", 6},
                                   {Writer::TxtFormat, "txt", 2}};

bool HasValidChecksums(const Bytes& block) {
    uint8_t sum = 0;
    for (uint8_t byte : block) sum = static_cast<uint8_t>(sum + byte);
    return sum == 0;
}

// The blocks of a file as its layout reads them, and the number of that layout.
RecordingSink ReadBlocks(const std::string& path) {
    RecordingSink sink;
    sink.RequireHeader = true;
    ByteStreamClass stream;
    EXPECT_TRUE(stream.Open(path.c_str()) && FileReaderClass::Read(stream, sink)) << path;
    return sink;
}

bool HasHeader(const Bytes& bytes) {
    const Bytes header = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    return bytes.size() >= 128 && std::equal(header.begin(), header.end(), bytes.begin());
}

// File operations through Wine take milliseconds each: the Windows build converts every tenth EDID,
// the native builds all of them.
#ifdef _WIN32
constexpr size_t Stride = 10;
#else
constexpr size_t Stride = 1;
#endif

// Converts in to out, a new file each time (rewriting a file in place can cost a flush of the
// file system per file).
FileConverterClass::Result Convert(const std::string& in, const std::string& out, int32_t format) {
    std::filesystem::remove(out);
    return FileConverterClass::Convert(in.c_str(), out.c_str(), format, nullptr, true);
}

// Each EDID is converted to its normalised .bin, and that to each format and back: the format
// reads back through its own layout with valid checksums in every block it holds, and converting it
// back gives the normalised bytes again (for .bin itself: normalising is a fixed point).
TEST(FilesCorpus, EveryFormatConvertsBackToTheNormalisedEdid) {
    SKIP_WITHOUT_CORPUS();
    TempFolder folder;
    const std::string normal = folder.File("normal.bin");
    const std::string back = folder.File("back.bin");
    int converted = 0;
    const std::vector<CorpusEdid>& edids = CorpusEdids();
    for (size_t i = 0; i < edids.size(); i += Stride) {
        const CorpusEdid& edid = edids[i];
        const std::string source = (std::filesystem::path(CorpusDir()) / "edid" / edid.Name).string();
        const auto result = Convert(source, normal, Writer::BinFormat);
        EXPECT_EQ(result == FileConverterClass::Converted, HasHeader(edid.Bytes)) << edid.Name;
        if (result != FileConverterClass::Converted) continue;
        converted++;
        const std::string normalised = TempFolder::Read(normal);
        for (const FormatCase& format : kFormats) {
            const std::string out = folder.File(std::string("export.") + format.Extension);
            ASSERT_EQ(Convert(normal, out, format.Format), FileConverterClass::Converted)
                << edid.Name << " " << format.Extension;
            const RecordingSink sink = ReadBlocks(out);
            EXPECT_EQ(sink.Runs, format.Reader) << edid.Name << " " << format.Extension;
            for (const RecordingSink::Block& block : sink.Blocks)
                EXPECT_TRUE(HasValidChecksums(block.Data))
                    << edid.Name << " " << format.Extension << " " << block.Index;
            ASSERT_EQ(Convert(out, back, Writer::BinFormat), FileConverterClass::Converted)
                << edid.Name << " " << format.Extension;
            EXPECT_EQ(TempFolder::Read(back), normalised) << edid.Name << " " << format.Extension;
        }
    }
    EXPECT_GT(converted, 2900 / static_cast<int>(Stride));
}

}  // namespace
