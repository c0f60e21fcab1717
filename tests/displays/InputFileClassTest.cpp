/*
 * Checks how InputFileClass reads a whole input into a byte vector under a size limit, and which
 * Result it gives when it cannot. Standard input comes from a scripted file system handed to the
 * reader, so short reads and a read error can be produced at will. Named files are real ones, made
 * in the working directory and removed at the end of their test.
 */
#include "displays/InputFileClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using Result = InputFileClass::Result;

// Standard input that gives its bytes a few at a time, or fails after them.
class ScriptedInput : public FileSystemClass {
public:
    ScriptedInput(size_t size, bool fails) : Remaining(size), Fails(fails) {}

    Created CreateNew(const char*, const char*, Handle&) override { return Created::Failed; }
    bool Write(Handle, const uint8_t*, size_t) override { return false; }
    bool Flush(Handle) override { return false; }
    bool Close(Handle) override { return false; }
    bool Rename(const char*, const char*) override { return false; }
    bool Remove(const char*) override { return false; }
    bool OpenLock(const char*, Handle&) override { return false; }
    bool TryLock(Handle) override { return false; }
    // Gives at most 3 bytes a call, so 10 bytes come as 3, 3, 3 and 1 and the reader has to join
    // the pieces. The end is a call that succeeds with no bytes; with Fails set, that call reports
    // an error instead.
    bool ReadStandardInput(uint8_t* data, size_t size, size_t& read) override {
        read = std::min({size, Remaining, size_t{3}});
        std::fill(data, data + read, 'x');
        Remaining -= read;
        return read > 0 || !Fails;
    }

private:
    size_t Remaining;
    bool Fails;
};

}  // namespace

TEST(InputFileClass, StandardInputIsReadToItsEndUpToTheLimit) {
    const struct {
        const char* Name;
        size_t Size;
        bool Fails;
        Result Expected;
    } cases[] = {
        {"empty", 0, false, Result::Read},
        {"at the limit", 10, false, Result::Read},
        {"one byte beyond", 11, false, Result::TooLarge},
        {"a failing read", 4, true, Result::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedInput input(c.Size, c.Fails);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(InputFileClass::ReadStandardInput(10, bytes, input), c.Expected);
        if (c.Expected == Result::Read) {
            EXPECT_EQ(bytes, std::vector<uint8_t>(c.Size, 'x'));
        }
    }
}

TEST(InputFileClass, OnlyRegularFilesUpToTheLimitAreRead) {
    const std::string folder = "scratch-input-folder", file = "scratch-input.bin";
    fs::create_directory(folder);
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is read.
    std::ofstream(file, std::ios::binary) << std::string(10, 'x');
    // The last path goes on below a regular file, where nothing can exist, and counts as missing.
    const struct {
        const char* Path;
        size_t Limit;
        Result Expected;
    } cases[] = {
        {file.c_str(), 10, Result::Read},
        {file.c_str(), 9, Result::TooLarge},
        {folder.c_str(), 100, Result::NotRegular},
        {"scratch-missing.bin", 100, Result::Missing},
        {"scratch-input.bin/missing.bin", 100, Result::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(InputFileClass::Read(c.Path, c.Limit, bytes), c.Expected);
        // No part of a refused file is handed over: the 10-byte file under a limit of 9 gives no
        // bytes.
        EXPECT_EQ(bytes.size(), c.Expected == Result::Read ? 10u : 0u);
    }
    fs::remove(folder);
    fs::remove(file);
}
