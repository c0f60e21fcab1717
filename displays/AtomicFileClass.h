#pragma once

#include <cstddef>
#include <cstdint>

// Replaces a file as a whole: the new bytes go to a temporary file in the same folder, which is
// then renamed over the original, so that the file holds either its old bytes or all of the new
// ones. A symbolic link is followed and the original's permissions are kept.
class AtomicFileClass {
public:
    // Writes the file at path, which may be missing but not read-only. False when the bytes could
    // not be written or renamed into place; the original is then as it was and no temporary file
    // is left.
    static bool Replace(const char* path, const uint8_t* data, size_t size);
};
