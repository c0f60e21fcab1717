#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A file in the current directory that a test writes through the code under test and reads back;
// it is removed before and after the test.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name) : Path("scratch-" + name) { std::filesystem::remove(Path); }
    ~ScratchFile() { std::filesystem::remove(Path); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& GetPath() const { return Path; }
    bool Exists() const { return std::filesystem::exists(Path); }
    std::string Read() const {
        std::ifstream in(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string Path;
};
