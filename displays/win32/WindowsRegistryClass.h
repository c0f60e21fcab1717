#pragma once

#include <string>
#include <vector>

#include "displays/RegistryClass.h"

// The registry under HKEY_LOCAL_MACHINE through advapi32, and the presence of a monitor through
// SetupAPI: one query per display, or one enumeration of the present monitors for all of them.
class WindowsRegistryClass : public RegistryClass {
public:
    int32_t OpenKey(const char* path, uint32_t access, KeyHandle& key) override;
    int32_t CreateKey(const char* path, KeyHandle& key) override;
    int32_t EnumerateSubKey(KeyHandle key, uint32_t index, char* name, uint32_t nameSize) override;
    int32_t QueryValue(KeyHandle key, const char* name, uint8_t* data, uint32_t& size) override;
    int32_t SetValue(KeyHandle key, const char* name, uint32_t type, const uint8_t* data,
                     uint32_t size) override;
    int32_t DeleteValue(KeyHandle key, const char* name) override;
    int32_t DeleteKey(KeyHandle key, const char* name) override;
    int32_t CloseKey(KeyHandle key) override;
    bool IsPresent(const char* device, const char* instance) override;
    void SnapshotPresence() override;
    void ForgetPresence() override;

private:
    // The device instance IDs of the monitors present at SnapshotPresence, upper case and sorted.
    std::vector<std::string> PresentDevices;
    bool PresenceTaken = false;
};
