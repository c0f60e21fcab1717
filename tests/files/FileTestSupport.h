#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/BlockSinkClass.h"
#include "model/EDIDLayout.h"

using Bytes = std::vector<uint8_t>;
using Image = std::array<uint8_t, 512>;

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test != nullptr ? test->name() : "test";
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        Path = std::filesystem::temp_directory_path() /
               ("veltrane-" + name + "-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (Path / name).string(); }
    std::string Write(const std::string& name, const std::string& contents) const {
        std::ofstream out(File(name), std::ios::binary);
        out << contents;
        return File(name);
    }
    std::string Write(const std::string& name, const Bytes& contents) const {
        return Write(name, std::string(contents.begin(), contents.end()));
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path Path;
};

// Every block a reader hands over, and how often a run began.
class RecordingSink : public BlockSinkClass {
public:
    struct Block {
        int32_t Index;
        Bytes Data;
    };
    void BeginRun() override { Runs++; }
    bool TakeBlock(int32_t index, const uint8_t* block) override {
        if (RequireHeader && index == 0 &&
            !std::equal(block, block + 8, Bytes{0, 255, 255, 255, 255, 255, 255, 0}.begin()))
            return false;
        Blocks.push_back({index, Bytes(block, block + EDIDLayout::BlockSize)});
        return Refuse != static_cast<int32_t>(Blocks.size());
    }
    std::vector<int32_t> Indexes() const {
        std::vector<int32_t> indexes;
        for (const Block& block : Blocks) indexes.push_back(block.Index);
        return indexes;
    }

    std::vector<Block> Blocks;
    int32_t Runs = 0;
    int32_t Refuse = 0;          // the number of the block (from 1) to refuse; 0 for none
    bool RequireHeader = false;  // refuse block 0 without the EDID header, as an import does
};

// A base block with the header, counting bytes after it (byte i = i), extension count and
// checksum set.
inline Bytes BaseBlock(uint8_t extensions = 0) {
    Bytes block(128);
    for (int i = 8; i < 126; i++) block[i] = static_cast<uint8_t>(i);
    const uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(header), std::end(header), block.begin());
    block[126] = extensions;
    int sum = 0;
    for (int i = 0; i < 127; i++) sum += block[i];
    block[127] = static_cast<uint8_t>(-sum);
    return block;
}

// An extension block of tag whose other bytes are all fill.
inline Bytes ExtensionBlock(uint8_t tag, uint8_t fill) {
    Bytes block(128, fill);
    block[0] = tag;
    return block;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

inline std::string HexByte(uint8_t byte) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[byte >> 4], digits[byte & 15]};
}

// Bytes as upper-case hexadecimal pairs, rowSize to a line, separated by separator.
inline std::string HexLines(const Bytes& bytes, int rowSize, const std::string& separator,
                            const std::string& lineEnd = "\r\n") {
    std::string text;
    for (size_t i = 0; i < bytes.size(); i++) {
        if (i % rowSize != 0) text += separator;
        text += HexByte(bytes[i]);
        if (i % rowSize == static_cast<size_t>(rowSize) - 1) text += lineEnd;
    }
    return text;
}
