#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "files/DefaultDisplayClass.h"
#include "model/EDIDCheckerClass.h"
#include "support/TestCorpus.h"

namespace {

using EDIDLayout::BlockSize;

// The comparison with edid-decode runs where edid-decode does, natively.
#ifndef _WIN32
// The raw blocks of a corpus file, as check reads a binary file: whole blocks, at most four.
struct RawEDID {
    uint8_t Image[EDIDLayout::ImageSize] = {};
    int32_t Blocks = 0;
};

RawEDID ReadRaw(const CorpusEdid& edid) {
    RawEDID raw;
    raw.Blocks =
        static_cast<int32_t>(std::min<size_t>(edid.Bytes.size() / BlockSize, EDIDLayout::BlockCount));
    std::memcpy(raw.Image, edid.Bytes.data(), static_cast<size_t>(raw.Blocks * BlockSize));
    return raw;
}

std::set<int32_t> ErrorBlocks(const EDIDProblemListClass& problems, const char* field) {
    std::set<int32_t> blocks;
    for (int32_t i = 0; i < problems.GetCount(); i++)
        if (problems.Get(i).GetSeverity() == EDIDProblemClass::Severity::Error &&
            std::strstr(problems.Get(i).GetText(), field) != nullptr)
            blocks.insert(problems.Get(i).GetBlock());
    return blocks;
}

// What edid-decode --check finds in a file: the blocks whose checksum is wrong, and whether it
// finds any fault in the structure (a checksum, the extension count, the CEA-861 timing offset,
// a DisplayID length or section checksum, or zero padding read as data blocks, which only an offset
// beyond the collection causes). Empty output means it crashed on the file.
struct EdidDecodeFindings {
    bool Decoded = false;
    bool StructureFault = false;
    std::set<int32_t> ChecksumBlocks;
};

EdidDecodeFindings RunEdidDecode(const std::string& path) {
    static const char* const StructureFaults[] = {
        "(should be",
        "EDID specified",
        "Offset is",
        "DisplayID length",
        "exceeds the number of bytes remaining",
        "Block starts at a wrong offset",
        "Unknown CTA-861 Data Block (tag 0x00, length 0)",
    };
    EdidDecodeFindings findings;
    const std::string command = "edid-decode --check '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return findings;
    char line[512];
    int32_t block = -1;
    while (fgets(line, sizeof line, pipe) != nullptr) {
        findings.Decoded = true;
        if (std::sscanf(line, "Block %d,", &block) == 1) continue;
        if (std::strncmp(line, "Checksum: 0x", 12) == 0 && std::strstr(line, "(should be") != nullptr)
            findings.ChecksumBlocks.insert(block);
        for (const char* fault : StructureFaults)
            if (std::strstr(line, fault) != nullptr) findings.StructureFault = true;
    }
    pclose(pipe);
    return findings;
}

bool HasEdidDecode() { return std::system("command -v edid-decode >/dev/null 2>&1") == 0; }

// The HDMI Forum extension override count is left out: this edid-decode does not read it, and
// reports a count that the override block corrects as a fault of byte 126.
TEST(EDIDCheckerCorpus, AgreesWithEdidDecodeOnTheStructure) {
    SKIP_WITHOUT_CORPUS();
    ASSERT_TRUE(HasEdidDecode()) << "edid-decode is not installed (scripts/install-deps.sh installs it)";
    int32_t compared = 0;
    for (const CorpusEdid& edid : CorpusEdids()) {
        if (edid.Bytes.size() < static_cast<size_t>(BlockSize)) continue;
        const EdidDecodeFindings findings = RunEdidDecode(std::string(CorpusDir()) + "/edid/" + edid.Name);
        if (!findings.Decoded) continue;
        compared++;
        SCOPED_TRACE(edid.Name);
        const RawEDID raw = ReadRaw(edid);
        EDIDCheckerClass checker;
        checker.Check(raw.Image, raw.Blocks);
        const EDIDProblemListClass& problems = checker.GetProblems();
        const std::set<int32_t> checksums = ErrorBlocks(problems, "), checksum:");
        for (int32_t block : findings.ChecksumBlocks)
            EXPECT_TRUE(checksums.count(block)) << "block " << block;
        if (findings.StructureFault) continue;
        for (int32_t i = 0; i < problems.GetCount(); i++) {
            const EDIDProblemClass& problem = problems.Get(i);
            if (problem.GetSeverity() != EDIDProblemClass::Severity::Error) continue;
            EXPECT_NE(std::strstr(problem.GetText(), "HDMI Forum extension override"), nullptr)
                << problem.GetText();
        }
    }
    EXPECT_GT(compared, 2900);
}
#endif

// What Veltrane writes has a sound structure: every corpus EDID imported and encoded as an
// override.
TEST(EDIDCheckerCorpus, EncodedEDIDsHaveNoStructureError) {
    SKIP_WITHOUT_CORPUS();
    for (const CorpusEdid& edid : CorpusEdids()) {
        DefaultDisplayClass display;
        if (!display.GetDisplay().Import(edid.Bytes.data(), edid.Bytes.size(), true)) continue;
        const DisplayClass::Image& image = display.GetDisplay().EncodeEDID();
        const int32_t blocks = EDIDCheckerClass::CountBlocks(image.data());
        EDIDCheckerClass checker;
        checker.Check(image.data(), blocks);
        EXPECT_EQ(checker.GetProblems().CountOf(EDIDProblemClass::Severity::Error), 0)
            << edid.Name << ": " << checker.GetProblems().Get(0).GetText();
    }
}

}  // namespace
