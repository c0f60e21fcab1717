#pragma once

#include <cstdint>

// The values of one open registry key. Operations return the registry's status: 0 success, 2 and 3
// absent, anything else a failure. The empty name "" is the key's unnamed default value.
class RegistryKeyClass {
public:
    static constexpr int32_t StatusSuccess = 0;
    static constexpr int32_t StatusFileNotFound = 2;
    static constexpr int32_t StatusPathNotFound = 3;

    // Value types, with the numbers the registry uses.
    static constexpr uint32_t RegSz = 1;
    static constexpr uint32_t RegBinary = 3;

    static constexpr bool IsAbsent(int32_t status) {
        return status == StatusFileNotFound || status == StatusPathNotFound;
    }
    // The result of a deletion that leaves the value or key gone: done, or absent already.
    static constexpr bool IsDoneOrAbsent(int32_t status) {
        return status == StatusSuccess || IsAbsent(status);
    }

    virtual ~RegistryKeyClass() = default;

    // Reads value name into data: size is the buffer size on entry and the value's size on return.
    // Status 0 only when the whole value fits; otherwise data is left as it was. The type is ignored.
    virtual int32_t QueryValue(const char* name, uint8_t* data, uint32_t& size) = 0;
    // Sets value name to size bytes of data with the given type.
    virtual int32_t SetValue(const char* name, uint32_t type, const uint8_t* data, uint32_t size) = 0;
    virtual int32_t DeleteValue(const char* name) = 0;
};
