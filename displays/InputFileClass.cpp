#include "InputFileClass.h"

#include <cerrno>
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

// Why a file could not be looked at or opened, from the error number that the C library gives.
Result Unreadable(int error) {
    if (error == ENOENT || error == ENOTDIR) return Result::Missing;
    if (error == EACCES || error == EPERM) return Result::Denied;
    return Result::Unreadable;
}

}  // namespace

InputFileClass::Result InputFileClass::Check(const char* path, size_t limit, Accepts accepts) {
    if (path == nullptr) return Result::Unreadable;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) return Unreadable(error.default_error_condition().value());
    if (fs::is_fifo(status) && accepts == Accepts::FileOrPipe) return Result::Read;
    if (!fs::is_regular_file(status)) return Result::NotRegular;
    const uintmax_t size = fs::file_size(path, error);
    if (error) return Unreadable(error.default_error_condition().value());
    return size > limit ? Result::TooLarge : Result::Read;
}

InputFileClass::Result InputFileClass::Read(const char* path, size_t limit, std::vector<uint8_t>& bytes,
                                            Accepts accepts) {
    bytes.clear();
    const Result checked = Check(path, limit, accepts);
    if (checked != Result::Read) return checked;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return Unreadable(errno);
    // The file may have grown since it was looked at, and a pipe gives what its writer writes: the
    // limit holds for what is read.
    const Result result = ReadAll(limit, bytes, [&](uint8_t* data, size_t size, size_t& count) {
        count = std::fread(data, 1, size, file);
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
