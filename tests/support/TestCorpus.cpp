#include "TestCorpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

const char* CorpusDir() { return VELTRANE_CORPUS_DIR; }

const char* SampleDir() { return VELTRANE_SOURCE_DIR "/tests/fixtures/corpus-sample"; }

static std::vector<CorpusEdid> LoadEdids(const char* folder) {
    std::vector<CorpusEdid> edids;
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::path(folder) / "edid";
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() != ".bin") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        edids.push_back(
            {entry.path().filename().string(), std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
    std::sort(edids.begin(), edids.end(),
              [](const CorpusEdid& a, const CorpusEdid& b) { return a.Name < b.Name; });
    return edids;
}

const std::vector<CorpusEdid>& CorpusEdids() {
    static const std::vector<CorpusEdid> edids = LoadEdids(CorpusDir());
    return edids;
}

const std::vector<CorpusEdid>& SampleEdids() {
    static const std::vector<CorpusEdid> edids = LoadEdids(SampleDir());
    return edids;
}
