#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FileSystemClass.h"

// A file read whole into memory with a limit on its size: a regular file, a pipe (a FIFO, such as
// /dev/stdin on a pipe or a shell's process substitution) where the reader accepts one, or standard
// input. Anything else (a directory, a device) is refused before it is opened, so that nothing can
// block or feed bytes without end, and so is a pipe where only regular files are accepted.
class InputFileClass {
public:
    enum class Result { Read, Unreadable, NotRegular, TooLarge, Missing, Denied };
    enum class Accepts { RegularFile, FileOrPipe };

    // Whether path names a file of the kind accepted, of at most limit bytes for a regular file,
    // that can be looked at.
    static Result Check(const char* path, size_t limit, Accepts accepts = Accepts::RegularFile);
    // Reads the file at path into bytes (Check, then at most limit bytes).
    static Result Read(const char* path, size_t limit, std::vector<uint8_t>& bytes,
                       Accepts accepts = Accepts::RegularFile);
    // Reads standard input to its end into bytes; TooLarge once it goes beyond limit bytes.
    static Result ReadStandardInput(size_t limit, std::vector<uint8_t>& bytes,
                                    FileSystemClass& files = FileSystemClass::GetSystem());
};
