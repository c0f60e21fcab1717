#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Reads and writes the files of the kernel's interfaces (sysfs, debugfs, /proc). Results are the
// system's error numbers: 0 for success.
class KernelFileClass {
public:
    // At most maxSize bytes of the file; a longer file is cut.
    static int Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes, size_t maxSize);
    // The first line of a text attribute, without its line end.
    static int ReadLine(const std::filesystem::path& path, std::string& line);
    // Writes data to a file that exists, in one write, as an attribute takes it; never creates one.
    static int Write(const std::filesystem::path& path, const uint8_t* data, size_t size);
    static int Write(const std::filesystem::path& path, const char* text);
};
