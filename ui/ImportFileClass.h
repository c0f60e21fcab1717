#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// The bytes of a file chosen for Import, read through the wide-character API so that any file
// name opens, or why they cannot be read.
class ImportFileClass {
public:
    // Reads the file; nullptr on success, else why not: "cannot be opened" or "larger than 4 MiB".
    const char* Read(const wchar_t* path);
    const std::vector<uint8_t>& GetBytes() const { return Bytes; }

private:
    std::vector<uint8_t> Bytes;
};
