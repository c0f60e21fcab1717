#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RegistryClass.h"
#include "RegistryKeyClass.h"

// The values of an override key open for setting, for writing an override that can be undone:
// before a value is first set or deleted, what it held is read through the key opened for query
// (None when the key is new, so that nothing was there) and kept. A value whose earlier contents
// cannot be read is not changed. It closes neither key.
class OverrideJournalClass : public RegistryKeyClass {
public:
    OverrideJournalClass(RegistryClass& registry, RegistryClass::KeyHandle earlierKey,
                         RegistryClass::KeyHandle key)
        : Registry(registry), EarlierKey(earlierKey), Key(key) {}

    int32_t QueryValue(const char* name, uint8_t* data, uint32_t& size) override;
    int32_t SetValue(const char* name, uint32_t type, const uint8_t* data, uint32_t size) override;
    int32_t DeleteValue(const char* name) override;

    // Gives every changed value back what it held, or deletes it when it did not exist, last change
    // first; false when any of that failed.
    bool Restore();

private:
    struct EarlierValue {
        std::string Name;
        bool Existed;
        std::vector<uint8_t> Data;
    };

    // Keeps what value name holds unless it is kept already; the status of reading it, 0 when absent.
    int32_t Remember(const char* name);
    bool IsRemembered(const char* name) const;

    RegistryClass& Registry;
    RegistryClass::KeyHandle EarlierKey;
    RegistryClass::KeyHandle Key;
    std::vector<EarlierValue> Earlier;
};
