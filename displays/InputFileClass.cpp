/*
 * Gathers bytes chunk by chunk into a vector under a size limit, with one loop for both sources:
 * each passes a callable that fills a chunk, reports its count and returns false on failure. For a
 * path, type and size are checked first, and the loop then applies the limit again.
 */
#include "InputFileClass.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr size_t ChunkSize = 65536;

using Result = InputFileClass::Result;

// Appends what read gives, a chunk at a time, until it gives nothing; TooLarge beyond limit bytes.
template <typename ReadChunk>
Result ReadAll(size_t limit, std::vector<uint8_t>& bytes, ReadChunk readChunk) {
    bytes.clear();
    for (;;) {
        const size_t start = bytes.size();
        bytes.resize(start + ChunkSize);
        size_t count = 0;
        const bool read = readChunk(bytes.data() + start, ChunkSize, count);
        // Trims the unfilled part of the chunk before the tests below, so that a failed read
        // leaves no padding behind.
        bytes.resize(start + count);
        if (!read) return Result::Unreadable;
        // With a limit of 10, ten bytes pass and a further read that gives 0 ends the loop; an
        // eleventh makes it TooLarge.
        if (bytes.size() > limit) return Result::TooLarge;
        if (count == 0) return Result::Read;
    }
}

}  // namespace

InputFileClass::Result InputFileClass::Check(const char* path, size_t limit) {
    if (path == nullptr) return Result::Unreadable;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) return Result::Unreadable;
    if (!fs::is_regular_file(status)) return Result::NotRegular;
    const uintmax_t size = fs::file_size(path, error);
    if (error) return Result::Unreadable;
    return size > limit ? Result::TooLarge : Result::Read;
}

InputFileClass::Result InputFileClass::Read(const char* path, size_t limit, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const Result checked = Check(path, limit);
    if (checked != Result::Read) return checked;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return Result::Unreadable;
    // The file may have grown since it was looked at: the limit holds for what is read.
    const Result result = ReadAll(limit, bytes, [&](uint8_t* data, size_t size, size_t& count) {
        count = std::fread(data, 1, size, file);
        // A short count can mean the end or an error; the error flag tells them apart.
        return std::ferror(file) == 0;
    });
    std::fclose(file);
    return result;
}

InputFileClass::Result InputFileClass::ReadStandardInput(size_t limit, std::vector<uint8_t>& bytes,
                                                         FileSystemClass& files) {
    return ReadAll(limit, bytes, [&](uint8_t* data, size_t size, size_t& count) {
        return files.ReadStandardInput(data, size, count);
    });
}
