#pragma once

#include <cstdint>
#include <initializer_list>

#include "RegistryKeyClass.h"

// The registry keys under HKEY_LOCAL_MACHINE and the presence of a display's device. Operations
// return the registry's status: 0 success, 2 and 3 absent, anything else a failure. Every key path
// must fit into PathSize bytes; a longer one fails the operation that is given it.
class RegistryClass {
public:
    // An open key; it stays valid until CloseKey.
    enum class KeyHandle : uintptr_t { None = 0 };

    static constexpr int32_t PathSize = 256;

    static constexpr int32_t StatusSuccess = RegistryKeyClass::StatusSuccess;
    static constexpr int32_t StatusFileNotFound = RegistryKeyClass::StatusFileNotFound;
    static constexpr int32_t StatusPathNotFound = RegistryKeyClass::StatusPathNotFound;
    static constexpr int32_t StatusAccessDenied = 5;
    static constexpr int32_t StatusInvalidHandle = 6;
    static constexpr int32_t StatusInvalidParameter = 87;
    static constexpr int32_t StatusBadPathName = 161;
    static constexpr int32_t StatusMoreData = 234;
    static constexpr int32_t StatusNoMoreItems = 259;
    static constexpr int32_t StatusKeyDeleted = 1018;

    static constexpr uint32_t RegSz = RegistryKeyClass::RegSz;
    static constexpr uint32_t RegBinary = RegistryKeyClass::RegBinary;

    // Access rights of OpenKey, with the numbers the registry uses.
    static constexpr uint32_t KeyQueryValue = 0x0001;
    static constexpr uint32_t KeySetValue = 0x0002;
    static constexpr uint32_t KeyEnumerateSubKeys = 0x0008;

    // The keys of the displays.
    static constexpr char DisplayKeyPath[] = "SYSTEM\\CurrentControlSet\\Enum\\DISPLAY";
    static constexpr char DeviceParametersKeyName[] = "Device Parameters";
    static constexpr char OverrideKeyName[] = "EDID_OVERRIDE";

    static constexpr bool IsAbsent(int32_t status) { return RegistryKeyClass::IsAbsent(status); }
    static constexpr bool IsDoneOrAbsent(int32_t status) { return RegistryKeyClass::IsDoneOrAbsent(status); }

    // Joins parts with backslashes into path; false, with path empty, when it does not fit.
    static bool FormatPath(char (&path)[PathSize], std::initializer_list<const char*> parts);

    virtual ~RegistryClass() = default;

    // Opens the key at path with access (a combination of the Key... rights).
    virtual int32_t OpenKey(const char* path, uint32_t access, KeyHandle& key) = 0;
    // Opens the key at path for setting values, creating it and the keys above it if missing;
    // the key is not volatile.
    virtual int32_t CreateKey(const char* path, KeyHandle& key) = 0;
    // The name of the index-th subkey (from 0 upwards) into nameSize bytes; 259 past the last.
    virtual int32_t EnumerateSubKey(KeyHandle key, uint32_t index, char* name, uint32_t nameSize) = 0;
    // Reads value name into data: size is the buffer size on entry and the value's size on return.
    // Status 0 only when the whole value fits (234 otherwise, data left as it was). The type is ignored.
    virtual int32_t QueryValue(KeyHandle key, const char* name, uint8_t* data, uint32_t& size) = 0;
    // Sets value name to size bytes of data of type RegBinary or RegSz.
    virtual int32_t SetValue(KeyHandle key, const char* name, uint32_t type, const uint8_t* data,
                             uint32_t size) = 0;
    virtual int32_t DeleteValue(KeyHandle key, const char* name) = 0;
    // Deletes the subkey name with its values; fails (5) when it has subkeys of its own.
    virtual int32_t DeleteKey(KeyHandle key, const char* name) = 0;
    virtual int32_t CloseKey(KeyHandle key) = 0;
    // Whether the monitor of device path "DISPLAY\<device>\<instance>" is present now.
    virtual bool IsPresent(const char* device, const char* instance) = 0;
    // From SnapshotPresence until ForgetPresence, IsPresent may answer from one look at all present
    // monitors, taken by SnapshotPresence, rather than from one query per display.
    virtual void SnapshotPresence() {}
    virtual void ForgetPresence() {}
};
