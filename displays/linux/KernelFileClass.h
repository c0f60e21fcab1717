#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Reads and writes the files of the kernel's interfaces (sysfs, debugfs, /proc) and the files beside
// them. Every open is non-blocking and anything but a regular file is refused, so that no FIFO or
// device placed at a name can hang a command or feed it. Results are the system's error numbers:
// 0 for success, or NotRegularFile.
class KernelFileClass {
public:
    static constexpr int NotRegularFile = -1;
    enum class Links { Follow, Refuse };

    // At most maxSize bytes of the file; a longer file is cut.
    static int Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes, size_t maxSize,
                    Links links = Links::Follow);
    // At most maxSize bytes of a text file.
    static int ReadText(const std::filesystem::path& path, std::string& text, size_t maxSize);
    // The first line of a text attribute, without its line end.
    static int ReadLine(const std::filesystem::path& path, std::string& line);
    // Writes data to a file that exists, in one write, as an attribute takes it; never creates one.
    static int Write(const std::filesystem::path& path, const uint8_t* data, size_t size);
    static int Write(const std::filesystem::path& path, const char* text);
    // 0 when path is a regular file that may be written, without writing it.
    static int CheckWritable(const std::filesystem::path& path);
    // The error's text, as strerror gives it.
    static const char* Describe(int error);
};
