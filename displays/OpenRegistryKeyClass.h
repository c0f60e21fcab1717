#pragma once

#include <cstdint>

#include "RegistryClass.h"
#include "RegistryKeyClass.h"

// The values of a key opened in a registry, for code that reads and writes one key's values.
// It does not close the key.
class OpenRegistryKeyClass : public RegistryKeyClass {
public:
    OpenRegistryKeyClass(RegistryClass& registry, RegistryClass::KeyHandle key)
        : Registry(registry), Key(key) {}

    int32_t QueryValue(const char* name, uint8_t* data, uint32_t& size) override {
        return Registry.QueryValue(Key, name, data, size);
    }
    int32_t SetValue(const char* name, uint32_t type, const uint8_t* data, uint32_t size) override {
        return Registry.SetValue(Key, name, type, data, size);
    }
    int32_t DeleteValue(const char* name) override { return Registry.DeleteValue(Key, name); }

private:
    RegistryClass& Registry;
    RegistryClass::KeyHandle Key;
};
