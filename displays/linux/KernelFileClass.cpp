/*
 * Reads and writes files directly with open, read and write, and reports failures as errno values.
 * ReadLine is built on Read, and the text form of Write on the byte form. A call interrupted by a
 * signal is repeated in both directions.
 */
#include "KernelFileClass.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr size_t ChunkSize = 4096;
constexpr size_t LineSize = 4096;

// Closes the file and keeps the first error.
int Close(int file, int error) {
    if (close(file) != 0 && error == 0) return errno;
    return error;
}

}  // namespace

int KernelFileClass::Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes, size_t maxSize) {
    bytes.clear();
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return errno;
    int error = 0;
    while (bytes.size() < maxSize) {
        const size_t start = bytes.size();
        // Grows the buffer by a chunk, or by what maxSize still allows, and trims it to the bytes
        // that arrived. With maxSize 5000 and a full first read, the requests are 4096 and then
        // 904 bytes.
        bytes.resize(start + std::min(ChunkSize, maxSize - start));
        const ssize_t count = read(file, bytes.data() + start, bytes.size() - start);
        if (count < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        // A short read is not taken as the end of the file; only a count of 0 is.
        if (count <= 0) {
            bytes.resize(start);
            if (count < 0) error = errno;
            break;
        }
        bytes.resize(start + static_cast<size_t>(count));
    }
    return Close(file, error);
}

int KernelFileClass::ReadLine(const std::filesystem::path& path, std::string& line) {
    std::vector<uint8_t> bytes;
    line.clear();
    if (const int error = Read(path, bytes, LineSize)) return error;
    line.assign(bytes.begin(), bytes.end());
    // Without a line end find returns npos, which min turns into the full length.
    line.resize(std::min(line.find('\n'), line.size()));
    return 0;
}

int KernelFileClass::Write(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    const int file = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (file < 0) return errno;
    ssize_t count;
    // A short write is not continued, because the rest would reach the kernel as a separate write;
    // it ends as EIO.
    do {
        count = write(file, data, size);
    } while (count < 0 && errno == EINTR);
    int error = 0;
    if (count < 0)
        error = errno;
    else if (static_cast<size_t>(count) != size)
        error = EIO;
    return Close(file, error);
}

int KernelFileClass::Write(const std::filesystem::path& path, const char* text) {
    return Write(path, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}
