#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "displays/MemoryRegistryClass.h"

using Bytes = std::vector<uint8_t>;

// An in-memory registry with the keys of test displays: each display has its instance key with a
// "DeviceDesc" and a "Device Parameters" key below it.
class DisplayTestRegistry : public MemoryRegistryClass {
public:
    static std::string InstancePath(const std::string& device, const std::string& instance) {
        return std::string(DisplayKeyPath) + "\\" + device + "\\" + instance;
    }
    static std::string ParametersPath(const std::string& device, const std::string& instance) {
        return InstancePath(device, instance) + "\\" + DeviceParametersKeyName;
    }
    static std::string OverridePath(const std::string& device, const std::string& instance) {
        return ParametersPath(device, instance) + "\\" + OverrideKeyName;
    }

    // Sets value name of the key at path, creating the key.
    void Put(const std::string& path, const char* name, uint32_t type, const Bytes& data) {
        KeyHandle key;
        ASSERT_EQ(CreateKey(path.c_str(), key), 0) << path;
        ASSERT_EQ(SetValue(key, name, type, data.data(), static_cast<uint32_t>(data.size())), 0) << name;
        ASSERT_EQ(CloseKey(key), 0);
    }
    void PutText(const std::string& path, const char* name, const std::string& text) {
        Put(path, name, RegSz, Bytes(text.begin(), text.end() + 1));
    }
    void PutKey(const std::string& path) {
        KeyHandle key;
        ASSERT_EQ(CreateKey(path.c_str(), key), 0) << path;
        ASSERT_EQ(CloseKey(key), 0);
    }

    void AddDisplay(const std::string& device, const std::string& instance, bool present,
                    const std::string& description = "%1;Test Monitor") {
        PutText(InstancePath(device, instance), "DeviceDesc", description);
        PutKey(ParametersPath(device, instance));
        SetPresent(device.c_str(), instance.c_str(), present);
    }
    void PutEDID(const std::string& device, const std::string& instance, const Bytes& edid) {
        Put(ParametersPath(device, instance), "EDID", RegBinary, edid);
    }
    // Override values "0" to "3" from the blocks of image; empty blocks are left out.
    void PutOverride(const std::string& device, const std::string& instance, const Bytes& image) {
        for (size_t k = 0; k * 128 < image.size(); k++) {
            const Bytes block(image.begin() + 128 * k, image.begin() + std::min(image.size(), 128 * k + 128));
            if (block[0] != 0 || k == 0)
                Put(OverridePath(device, instance), std::to_string(k).c_str(), RegBinary, block);
        }
    }

    // The bytes of a value, or an empty vector when it does not exist.
    Bytes Read(const std::string& path, const char* name) const {
        uint32_t type;
        Bytes data;
        return GetValue(path.c_str(), name, type, data) ? data : Bytes();
    }
    bool Has(const std::string& path, const char* name) const {
        uint32_t type;
        Bytes data;
        return GetValue(path.c_str(), name, type, data);
    }
};
