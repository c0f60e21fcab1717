#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "displays/InputFileClass.h"

// A file that a command reads whole: an EDID file (a regular file, a pipe such as /dev/stdin or a
// shell's <(...), or standard input for "-"), or a .reg file (a regular file only), of at most a
// limit. Anything else (a directory, a device, a larger file) is refused with a message on stderr
// naming the reason.
class InputClass {
public:
    enum class Kind { EDID, Registry };

    // Reads it; 0, or 1 after printing why it cannot be read. An EDID file that is missing or cannot
    // be read gives "Failed to import file.", as the window says.
    int Read(const char* path, size_t limit, Kind kind);
    const uint8_t* GetData() const { return Bytes.data(); }
    size_t GetSize() const { return Bytes.size(); }

private:
    std::vector<uint8_t> Bytes;
};
