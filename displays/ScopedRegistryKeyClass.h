#pragma once

#include <cstdint>
#include <initializer_list>

#include "RegistryClass.h"

// A key opened in a registry and closed when the object goes out of scope. The key's path is
// given as its parts, joined with backslashes; a path too long for the registry is refused.
class ScopedRegistryKeyClass {
public:
    explicit ScopedRegistryKeyClass(RegistryClass& registry) : Registry(registry) {}
    ~ScopedRegistryKeyClass() { Close(); }
    ScopedRegistryKeyClass(const ScopedRegistryKeyClass&) = delete;
    ScopedRegistryKeyClass& operator=(const ScopedRegistryKeyClass&) = delete;

    // The registry's status of opening the key with access.
    int32_t Open(std::initializer_list<const char*> parts, uint32_t access) {
        return WithPath(parts, [&](const char* path) { return Registry.OpenKey(path, access, Key); });
    }
    // The registry's status of opening the key for setting values, created if missing.
    int32_t Create(std::initializer_list<const char*> parts) {
        return WithPath(parts, [&](const char* path) { return Registry.CreateKey(path, Key); });
    }

    RegistryClass::KeyHandle Get() const { return Key; }

private:
    template <typename Operation>
    int32_t WithPath(std::initializer_list<const char*> parts, Operation operation) {
        Close();
        char path[RegistryClass::PathSize];
        if (!RegistryClass::FormatPath(path, parts)) return RegistryClass::StatusBadPathName;
        const int32_t status = operation(path);
        if (status != RegistryClass::StatusSuccess) Key = RegistryClass::KeyHandle::None;
        return status;
    }
    void Close() {
        if (Key != RegistryClass::KeyHandle::None) Registry.CloseKey(Key);
        Key = RegistryClass::KeyHandle::None;
    }

    RegistryClass& Registry;
    RegistryClass::KeyHandle Key = RegistryClass::KeyHandle::None;
};
