#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "displays/InputFileClass.h"

// A file that a command reads whole: a regular file of at most a limit, or standard input for
// "-". Anything else (a directory, a device, a FIFO, a larger file) is refused with a message on
// stderr naming the reason.
class InputClass {
public:
    // Reads it; 0, or 1 after printing why it cannot be read. unreadable is the message for a file
    // that is missing or cannot be read.
    int Read(const char* path, size_t limit, const char* unreadable);
    const uint8_t* GetData() const { return Bytes.data(); }
    size_t GetSize() const { return Bytes.size(); }

private:
    std::vector<uint8_t> Bytes;
};
