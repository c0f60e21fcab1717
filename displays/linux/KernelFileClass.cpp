#include "KernelFileClass.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// Opens path without blocking; a file that is not a regular one is closed again.
int Open(const std::filesystem::path& path, int flags, int& file) {
    file = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return errno;
    struct stat status {};
    if (fstat(file, &status) != 0) return Close(file, errno);
    if (!S_ISREG(status.st_mode)) return Close(file, KernelFileClass::NotRegularFile);
    return 0;
}

}  // namespace

int KernelFileClass::Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes, size_t maxSize,
                          Links links) {
    bytes.clear();
    int file;
    if (const int error = Open(path, O_RDONLY | (links == Links::Refuse ? O_NOFOLLOW : 0), file))
        return error;
    int error = 0;
    while (bytes.size() < maxSize) {
        const size_t start = bytes.size();
        bytes.resize(start + std::min(ChunkSize, maxSize - start));
        const ssize_t count = read(file, bytes.data() + start, bytes.size() - start);
        if (count < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        if (count <= 0) {
            bytes.resize(start);
            if (count < 0) error = errno;
            break;
        }
        bytes.resize(start + static_cast<size_t>(count));
    }
    return Close(file, error);
}

int KernelFileClass::ReadText(const std::filesystem::path& path, std::string& text, size_t maxSize) {
    std::vector<uint8_t> bytes;
    const int error = Read(path, bytes, maxSize);
    text.assign(bytes.begin(), bytes.end());
    return error;
}

int KernelFileClass::ReadLine(const std::filesystem::path& path, std::string& line) {
    if (const int error = ReadText(path, line, LineSize)) return error;
    line.resize(std::min(line.find('\n'), line.size()));
    return 0;
}

int KernelFileClass::Write(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    int file;
    if (const int error = Open(path, O_WRONLY | O_TRUNC, file)) return error;
    ssize_t count;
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

int KernelFileClass::CheckWritable(const std::filesystem::path& path) {
    int file;
    if (const int error = Open(path, O_WRONLY, file)) return error;
    return Close(file, 0);
}

const char* KernelFileClass::Describe(int error) {
    return error == NotRegularFile ? "not a regular file" : std::strerror(error);
}
