#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "displays/MemoryRegistryClass.h"
#include "displays/RegistryClass.h"

// The registry values of one display, as a fuzz input: a flags byte, then each value that the
// flags name, in the order of Names, as a 2-byte little-endian length and that many bytes (cut to
// what the input holds).
struct RegistryInput {
    static constexpr int32_t ValueCount = 5;
    // "EDID" under Device Parameters, the override values under its EDID_OVERRIDE key.
    static constexpr const char* Names[ValueCount] = {"EDID", "0", "1", "2", "3"};
    static constexpr uint8_t DefaultMonitorFlag = 0x20;  // the generic monitor's device name
    static constexpr uint8_t PresentFlag = 0x40;
    static constexpr char InstanceName[] = "1&0000";

    bool DefaultMonitor = false;
    bool Present = false;
    std::optional<std::vector<uint8_t>> Values[ValueCount];

    const char* DeviceName() const { return DefaultMonitor ? "Default_Monitor" : "VLT0001"; }

    static RegistryInput Parse(const uint8_t* data, size_t size) {
        RegistryInput input;
        if (size == 0) return input;
        const uint8_t flags = data[0];
        input.DefaultMonitor = (flags & DefaultMonitorFlag) != 0;
        input.Present = (flags & PresentFlag) != 0;
        size_t p = 1;
        for (int32_t i = 0; i < ValueCount; i++) {
            if ((flags & 1 << i) == 0) continue;
            size_t length = p + 2 <= size ? (data[p] | data[p + 1] << 8) : 0;
            p = std::min(p + 2, size);
            length = std::min(length, size - p);
            input.Values[i].emplace(data + p, data + p + length);
            p += length;
        }
        return input;
    }

    std::vector<uint8_t> Format() const {
        std::vector<uint8_t> out{
            static_cast<uint8_t>((DefaultMonitor ? DefaultMonitorFlag : 0) | (Present ? PresentFlag : 0))};
        for (int32_t i = 0; i < ValueCount; i++) {
            if (!Values[i]) continue;
            out[0] |= static_cast<uint8_t>(1 << i);
            const size_t length = Values[i]->size();
            out.push_back(static_cast<uint8_t>(length));
            out.push_back(static_cast<uint8_t>(length >> 8));
            out.insert(out.end(), Values[i]->begin(), Values[i]->end());
        }
        return out;
    }

    std::string InstancePath() const {
        return std::string(RegistryClass::DisplayKeyPath) + "\\" + DeviceName() + "\\" + InstanceName;
    }
    std::string ParametersPath() const {
        return InstancePath() + "\\" + RegistryClass::DeviceParametersKeyName;
    }
    std::string OverridePath() const { return ParametersPath() + "\\" + RegistryClass::OverrideKeyName; }

    // Creates the display's keys with a description, the values and the presence of the input.
    void Store(MemoryRegistryClass& registry) const {
        static constexpr char Description[] = "Monitor;Fuzzed monitor";
        SetValue(registry, InstancePath(), "DeviceDesc", RegistryClass::RegSz,
                 std::vector<uint8_t>(Description, Description + sizeof Description));
        for (int32_t i = 0; i < ValueCount; i++) {
            if (Values[i])
                SetValue(registry, i == 0 ? ParametersPath() : OverridePath(), Names[i],
                         RegistryClass::RegBinary, *Values[i]);
        }
        registry.SetPresent(DeviceName(), InstanceName, Present);
    }

private:
    static void SetValue(MemoryRegistryClass& registry, const std::string& path, const char* name,
                         uint32_t type, const std::vector<uint8_t>& data) {
        RegistryClass::KeyHandle key;
        if (registry.CreateKey(path.c_str(), key) != RegistryClass::StatusSuccess) return;
        registry.SetValue(key, name, type, data.data(), static_cast<uint32_t>(data.size()));
        registry.CloseKey(key);
    }
};
