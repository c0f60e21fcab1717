/*
 * Changes go straight to the registry while an undo list grows beside them. Both writing methods
 * pass through Remember first, and Restore replays the list through Key, so that key must stay
 * open until then. Restore does not empty the list.
 */
#include "OverrideJournalClass.h"

#include <algorithm>

namespace {

// Most values of an override key fit; a larger one is read again at its size.
constexpr uint32_t FirstReadSize = 256;

// The types of the override key's values: its unnamed default value is text, the others bytes.
uint32_t TypeOf(const std::string& name) {
    return name.empty() ? RegistryClass::RegSz : RegistryClass::RegBinary;
}

}  // namespace

int32_t OverrideJournalClass::QueryValue(const char* name, uint8_t* data, uint32_t& size) {
    // Without an earlier key each name reads as absent, even one set since through Key, so
    // Remember records it as not existing and Restore deletes it.
    if (EarlierKey == RegistryClass::KeyHandle::None) return RegistryClass::StatusFileNotFound;
    return Registry.QueryValue(EarlierKey, name, data, size);
}

int32_t OverrideJournalClass::SetValue(const char* name, uint32_t type, const uint8_t* data, uint32_t size) {
    if (const int32_t status = Remember(name)) return status;
    return Registry.SetValue(Key, name, type, data, size);
}

int32_t OverrideJournalClass::DeleteValue(const char* name) {
    if (const int32_t status = Remember(name)) return status;
    return Registry.DeleteValue(Key, name);
}

bool OverrideJournalClass::IsRemembered(const char* name) const {
    return std::any_of(Earlier.begin(), Earlier.end(),
                       [&](const EarlierValue& value) { return value.Name == name; });
}

int32_t OverrideJournalClass::Remember(const char* name) {
    if (IsRemembered(name)) return RegistryClass::StatusSuccess;
    EarlierValue value{name, true, std::vector<uint8_t>(FirstReadSize)};
    uint32_t size = FirstReadSize;
    int32_t status = QueryValue(name, value.Data.data(), size);
    // A 300-byte value fails the first read with size set to 300, and the second read gets a
    // buffer of that size. If the value has grown again meanwhile, the status is returned as a
    // failure.
    if (status == RegistryClass::StatusMoreData) {
        value.Data.resize(size);
        status = QueryValue(name, value.Data.data(), size);
    }
    if (RegistryClass::IsAbsent(status)) {
        value.Existed = false;
        size = 0;
    } else if (status != RegistryClass::StatusSuccess) {
        return status;
    }
    value.Data.resize(size);
    // The entry is kept before the caller writes, so it stays even if that write fails.
    Earlier.push_back(std::move(value));
    return RegistryClass::StatusSuccess;
}

bool OverrideJournalClass::Restore() {
    bool ok = true;
    for (auto value = Earlier.rbegin(); value != Earlier.rend(); ++value) {
        const char* name = value->Name.c_str();
        // The saved entry holds no type, because QueryValue reports none; the name decides it.
        const int32_t status = value->Existed
                                   ? Registry.SetValue(Key, name, TypeOf(value->Name), value->Data.data(),
                                                       static_cast<uint32_t>(value->Data.size()))
                                   : Registry.DeleteValue(Key, name);
        // Testing ok last lets the loop go on after a failure without losing it.
        ok = (value->Existed ? status == RegistryClass::StatusSuccess
                             : RegistryClass::IsDoneOrAbsent(status)) &&
             ok;
    }
    return ok;
}
