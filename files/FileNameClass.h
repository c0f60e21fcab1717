#pragma once

#include <cstdint>

// The parts of a file's path that export uses: the name without directory and extension, which
// names the model in the driver file, and the extension, which names a format.
class FileNameClass {
public:
    // The name after the last "/", "\" or ":", up to its last "."; cut to outSize - 1 characters.
    static bool GetModelName(const char* path, char* out, int32_t outSize);
    // What follows the last "." of the name, or an empty text when the name has none.
    static const char* GetExtension(const char* path);
};
