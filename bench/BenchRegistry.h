/*
 * Fills an in-memory registry with one display per call, so that the loading benchmarks have
 * displays to find without a system registry.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "displays/MemoryRegistryClass.h"
#include "displays/RegistryClass.h"

// Records a monitor in the registry as the system does: its instance key with a description and
// its "EDID" value under Device Parameters.
inline bool AddDisplay(MemoryRegistryClass& registry, const std::string& device, const std::string& instance,
                       const uint8_t* edid, uint32_t size, bool present) {
    static constexpr char Description[] = "@monitor.inf,%pnpmonitor.devicedesc%;Generic PnP Monitor";
    const std::string path = std::string(RegistryClass::DisplayKeyPath) + "\\" + device + "\\" + instance;
    RegistryClass::KeyHandle key;
    if (registry.CreateKey(path.c_str(), key) != RegistryClass::StatusSuccess) return false;
    // sizeof counts the terminating null, so the stored string carries its terminator.
    bool ok = registry.SetValue(key, "DeviceDesc", RegistryClass::RegSz,
                                reinterpret_cast<const uint8_t*>(Description),
                                sizeof Description) == RegistryClass::StatusSuccess;
    registry.CloseKey(key);
    const std::string parameters = path + "\\" + RegistryClass::DeviceParametersKeyName;
    // A failure here leaves the instance key and its description behind, with the presence not
    // set.
    if (registry.CreateKey(parameters.c_str(), key) != RegistryClass::StatusSuccess) return false;
    // The write stands before ok because && would otherwise skip it after a failed description;
    // this way both values are tried and either failure gives false.
    ok = registry.SetValue(key, "EDID", RegistryClass::RegBinary, edid, size) ==
             RegistryClass::StatusSuccess &&
         ok;
    registry.CloseKey(key);
    registry.SetPresent(device.c_str(), instance.c_str(), present);
    return ok;
}
