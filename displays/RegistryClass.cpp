/*
 * Builds a key path in the caller's fixed buffer, checking each part's length before copying it.
 */
#include "RegistryClass.h"

#include <cstring>

bool RegistryClass::FormatPath(char (&path)[PathSize], std::initializer_list<const char*> parts) {
    size_t length = 0;
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        const size_t separator = part == parts.begin() ? 0 : 1;
        const size_t partLength = *part == nullptr ? 0 : std::strlen(*part);
        // Equality fails too, which keeps a byte for the terminating zero: 255 characters fit, 256
        // do not.
        if (*part == nullptr || length + separator + partLength >= sizeof path) {
            path[0] = 0;
            return false;
        }
        if (separator != 0) path[length] = '\\';
        std::memcpy(path + length + separator, *part, partLength);
        length += separator + partLength;
    }
    path[length] = 0;
    return true;
}
