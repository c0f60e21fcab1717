#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// The EDIDs of the sample corpus, read once, in the order of their file names; empty when the
// corpus is absent.
inline const std::vector<std::vector<uint8_t>>& CorpusEDIDs() {
    static const std::vector<std::vector<uint8_t>> edids = [] {
        std::vector<std::filesystem::path> paths;
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(VELTRANE_CORPUS_DIR) / "edid", error))
            if (entry.path().extension() == ".bin") paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        std::vector<std::vector<uint8_t>> read;
        for (const auto& path : paths) {
            std::ifstream file(path, std::ios::binary);
            read.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        return read;
    }();
    return edids;
}
