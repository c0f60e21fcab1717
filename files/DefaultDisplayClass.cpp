/*
 * Builds a registry in memory with one monitor and opens a display on it. The keys must exist
 * before Display.Open, which looks for the same device and instance names, and loading is finished
 * only when both steps succeed. A failure shows only in Loaded, as the constructor returns
 * nothing.
 */
#include "DefaultDisplayClass.h"
#include "files/EDIDFilesClass.h"

#include <cstring>

namespace {

constexpr char Device[] = "Default_Monitor";
constexpr char Instance[] = "0000&0000";
constexpr char Description[] = "@monitor.inf,%nonpnpmonitor.devicedesc%;Generic Non-PnP Monitor";

// Creates the key at path, with its "DeviceDesc" when a description is given.
bool AddKey(RegistryClass& registry, const char* path, const char* description) {
    RegistryClass::KeyHandle key;
    if (registry.CreateKey(path, key) != RegistryClass::StatusSuccess) return false;
    bool ok = true;
    if (description != nullptr)
        ok = registry.SetValue(
                 key, "DeviceDesc", RegistryClass::RegSz, reinterpret_cast<const uint8_t*>(description),
                 static_cast<uint32_t>(strlen(description) + 1)) == RegistryClass::StatusSuccess;
    // CloseKey stands before ok, so the key is closed even when setting the value failed.
    return registry.CloseKey(key) == RegistryClass::StatusSuccess && ok;
}

bool AddDefaultMonitor(MemoryRegistryClass& registry) {
    char instance[RegistryClass::PathSize];
    char parameters[RegistryClass::PathSize];
    if (!RegistryClass::FormatPath(instance, {RegistryClass::DisplayKeyPath, Device, Instance}) ||
        !RegistryClass::FormatPath(parameters, {instance, RegistryClass::DeviceParametersKeyName}))
        return false;
    registry.SetPresent(Device, Instance, true);
    // The instance key comes first because the parameters path lies beneath it; the second key
    // gets no description.
    return AddKey(registry, instance, Description) && AddKey(registry, parameters, nullptr);
}

}  // namespace

// The log path is empty: no log file is opened, so loading writes no log entry.
DefaultDisplayClass::DefaultDisplayClass() : Log(""), Display(Registry, Log, EDIDFiles) {
    Loaded = AddDefaultMonitor(Registry) && Display.Open(Device, Instance);
    if (Loaded) Display.FinishLoading();
}
