#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FileSystemClass.h"

// A file read whole into memory with a limit on its size: a regular file, or standard input. A
// directory, a device or a FIFO is refused before it is opened, so that nothing can block or
// feed bytes without end.
class InputFileClass {
public:
    enum class Result { Read, Unreadable, NotRegular, TooLarge };

    // Whether path names a regular file of at most limit bytes that can be looked at.
    static Result Check(const char* path, size_t limit);
    // Reads the regular file at path into bytes (Check, then at most limit bytes).
    static Result Read(const char* path, size_t limit, std::vector<uint8_t>& bytes);
    // Reads standard input to its end into bytes; TooLarge once it goes beyond limit bytes.
    static Result ReadStandardInput(size_t limit, std::vector<uint8_t>& bytes,
                                    FileSystemClass& files = FileSystemClass::GetSystem());
};
