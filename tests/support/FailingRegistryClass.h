/*
 * Puts failure injection in front of the registry given as the template parameter. Each override
 * first passes its operation to InjectedStatus, which counts the call, and returns at once on a
 * nonzero status; otherwise it calls the base registry's own method. Opening, creating and closing
 * also pass the base's result through CountOpenKeys, so the open key count follows only calls that
 * succeeded.
 */
#pragma once

#include <cstdint>

#include "displays/RegistryClass.h"
#include "tests/support/RegistryFailuresClass.h"

// A registry of any kind whose calls fail as the failure rules say: a failing call does nothing
// and returns its status; every other call goes to the registry itself, and the keys it opens and
// closes are counted. Presence never fails.
template <typename Registry>
class FailingRegistryClass : public Registry, public RegistryFailuresClass {
public:
    using KeyHandle = RegistryClass::KeyHandle;
    using Registry::Registry;

    int32_t OpenKey(const char* path, uint32_t access, KeyHandle& key) override {
        // Cleared before the rules are asked, so a refused open does not leave an old handle in
        // the caller's variable.
        key = KeyHandle::None;
        if (const int32_t status = InjectedStatus(Operation::OpenKey, path)) return status;
        return CountOpenKeys(Registry::OpenKey(path, access, key), 1);
    }
    int32_t CreateKey(const char* path, KeyHandle& key) override {
        key = KeyHandle::None;
        if (const int32_t status = InjectedStatus(Operation::CreateKey, path)) return status;
        return CountOpenKeys(Registry::CreateKey(path, key), 1);
    }
    int32_t EnumerateSubKey(KeyHandle key, uint32_t index, char* name, uint32_t nameSize) override {
        if (const int32_t status = InjectedStatus(Operation::EnumerateSubKey, nullptr)) return status;
        return Registry::EnumerateSubKey(key, index, name, nameSize);
    }
    int32_t QueryValue(KeyHandle key, const char* name, uint8_t* data, uint32_t& size) override {
        // An injected status leaves data and size as the caller set them.
        if (const int32_t status = InjectedStatus(Operation::QueryValue, name)) return status;
        return Registry::QueryValue(key, name, data, size);
    }
    int32_t SetValue(KeyHandle key, const char* name, uint32_t type, const uint8_t* data,
                     uint32_t size) override {
        if (const int32_t status = InjectedStatus(Operation::SetValue, name)) return status;
        return Registry::SetValue(key, name, type, data, size);
    }
    int32_t DeleteValue(KeyHandle key, const char* name) override {
        if (const int32_t status = InjectedStatus(Operation::DeleteValue, name)) return status;
        return Registry::DeleteValue(key, name);
    }
    int32_t DeleteKey(KeyHandle key, const char* name) override {
        if (const int32_t status = InjectedStatus(Operation::DeleteKey, name)) return status;
        return Registry::DeleteKey(key, name);
    }
    int32_t CloseKey(KeyHandle key) override {
        // An injected failure returns before the base closes the key, so the key stays open, the
        // count stays up and the caller can close it again.
        if (const int32_t status = InjectedStatus(Operation::CloseKey, nullptr)) return status;
        return CountOpenKeys(Registry::CloseKey(key), -1);
    }
};
