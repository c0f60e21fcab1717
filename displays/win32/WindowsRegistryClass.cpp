/*
 * Passes registry requests to the ANSI functions under HKEY_LOCAL_MACHINE and returns their status
 * codes, and tells whether a monitor is present. IsPresent asks SetupAPI about one device at a
 * time until SnapshotPresence has stored a list of the present ones; from then on it searches that
 * list until ForgetPresence drops it. A monitor connected after the snapshot is therefore reported
 * as absent until the list is taken again or dropped.
 */
#include "WindowsRegistryClass.h"

#include <windows.h>

#include <setupapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/TextCase.h"

namespace {

// The portable constants go to Windows unconverted and its status codes come back the same way, so
// a differing value has to stop the build.
static_assert(RegistryClass::KeyQueryValue == KEY_QUERY_VALUE);
static_assert(RegistryClass::KeySetValue == KEY_SET_VALUE);
static_assert(RegistryClass::KeyEnumerateSubKeys == KEY_ENUMERATE_SUB_KEYS);
static_assert(RegistryClass::RegSz == REG_SZ && RegistryClass::RegBinary == REG_BINARY);
static_assert(RegistryClass::StatusMoreData == ERROR_MORE_DATA);

// The device interface class of monitors.
const GUID MonitorInterface = {0xE6F07B5F, 0xEE97, 0x4A90, {0xB0, 0x76, 0x33, 0xF5, 0x7B, 0xF4, 0xEA, 0xA7}};

HKEY ToHKEY(RegistryClass::KeyHandle key) { return reinterpret_cast<HKEY>(static_cast<uintptr_t>(key)); }

RegistryClass::KeyHandle ToHandle(HKEY key) {
    return static_cast<RegistryClass::KeyHandle>(reinterpret_cast<uintptr_t>(key));
}

// Device instance IDs compare without regard to case.
std::string UpperCase(const char* text) {
    std::string upper = text;
    for (char& c : upper) c = ToUpperCase(c);
    return upper;
}

// The strict comparison leaves room for the terminating zero in a buffer of PathSize characters.
// Null is refused as well.
bool FitsPath(const char* path) {
    return path != nullptr && std::strlen(path) < static_cast<size_t>(RegistryClass::PathSize);
}

}  // namespace

int32_t WindowsRegistryClass::OpenKey(const char* path, uint32_t access, KeyHandle& key) {
    // Set before the first return, so that after a failure the caller holds None and not an old
    // handle.
    key = KeyHandle::None;
    if (!FitsPath(path)) return StatusBadPathName;
    HKEY opened = nullptr;
    const LONG status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, access, &opened);
    if (status == ERROR_SUCCESS) key = ToHandle(opened);
    return status;
}

int32_t WindowsRegistryClass::CreateKey(const char* path, KeyHandle& key) {
    key = KeyHandle::None;
    if (!FitsPath(path)) return StatusBadPathName;
    HKEY created = nullptr;
    // An existing key is opened, and missing keys along the path are created. The handle carries
    // only the right to set values, so QueryValue and EnumerateSubKey are denied on it.
    const LONG status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_SET_VALUE, nullptr, &created, nullptr);
    if (status == ERROR_SUCCESS) key = ToHandle(created);
    return status;
}

int32_t WindowsRegistryClass::EnumerateSubKey(KeyHandle key, uint32_t index, char* name, uint32_t nameSize) {
    // Goes in as the room in characters, terminating zero included. The length that comes back is
    // dropped, so callers rely on the zero that ends the name.
    DWORD size = nameSize;
    return RegEnumKeyExA(ToHKEY(key), index, name, &size, nullptr, nullptr, nullptr, nullptr);
}

int32_t WindowsRegistryClass::QueryValue(KeyHandle key, const char* name, uint8_t* data, uint32_t& size) {
    // Goes in as the room and comes back as the size of the value. A caller can pass null first,
    // get StatusMoreData with a size of, say, 128, and call again with a buffer of 128 bytes. An
    // empty value succeeds at once.
    DWORD room = data == nullptr ? 0 : size;
    const LONG status = RegQueryValueExA(ToHKEY(key), name, nullptr, nullptr, data, &room);
    size = room;
    // Without a buffer the registry reports the size as success; only a value that fits succeeds.
    if (status == ERROR_SUCCESS && data == nullptr && room != 0) return StatusMoreData;
    return status;
}

int32_t WindowsRegistryClass::SetValue(KeyHandle key, const char* name, uint32_t type, const uint8_t* data,
                                       uint32_t size) {
    return RegSetValueExA(ToHKEY(key), name, 0, type, data, size);
}

int32_t WindowsRegistryClass::DeleteValue(KeyHandle key, const char* name) {
    return RegDeleteValueA(ToHKEY(key), name);
}

int32_t WindowsRegistryClass::DeleteKey(KeyHandle key, const char* name) {
    if (!FitsPath(name)) return StatusBadPathName;
    // Windows refuses to delete a key that still has subkeys, so those have to go first.
    return RegDeleteKeyA(ToHKEY(key), name);
}

int32_t WindowsRegistryClass::CloseKey(KeyHandle key) { return RegCloseKey(ToHKEY(key)); }

bool WindowsRegistryClass::IsPresent(const char* device, const char* instance) {
    if (device == nullptr || instance == nullptr) return false;
    char path[PathSize];
    const int length = std::snprintf(path, sizeof path, "DISPLAY\\%s\\%s", device, instance);
    // snprintf returns the length the whole text needs, so PathSize or more means that it was cut,
    // and a cut ID would ask about another device.
    if (length < 0 || length >= static_cast<int>(sizeof path)) return false;
    if (PresenceTaken)
        return std::binary_search(PresentDevices.begin(), PresentDevices.end(), UpperCase(path));
    // With DIGCF_DEVICEINTERFACE the second argument is a device instance ID, which narrows the
    // set to this one device; whether a first element exists is the answer.
    HDEVINFO devices =
        SetupDiGetClassDevsA(&MonitorInterface, path, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (devices == INVALID_HANDLE_VALUE) return false;
    SP_DEVINFO_DATA device0 = {};
    // SetupAPI refuses the structure unless its size is set.
    device0.cbSize = sizeof device0;
    const bool present = SetupDiEnumDeviceInfo(devices, 0, &device0) != FALSE;
    SetupDiDestroyDeviceInfoList(devices);
    return present;
}

void WindowsRegistryClass::SnapshotPresence() {
    // The old list goes first, so that when the enumeration fails IsPresent returns to single
    // queries instead of using stale entries.
    ForgetPresence();
    HDEVINFO devices =
        SetupDiGetClassDevsA(&MonitorInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (devices == INVALID_HANDLE_VALUE) return;  // each display asks for itself
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    char id[PathSize];
    for (DWORD i = 0; SetupDiEnumDeviceInfo(devices, i, &device) != FALSE; i++) {
        // An ID too long for the buffer is left out; IsPresent refuses one of that length before
        // it searches.
        if (SetupDiGetDeviceInstanceIdA(devices, &device, id, sizeof id, nullptr) != FALSE)
            PresentDevices.push_back(UpperCase(id));
    }
    SetupDiDestroyDeviceInfoList(devices);
    // binary_search in IsPresent depends on this order, and on both sides having passed through
    // UpperCase.
    std::sort(PresentDevices.begin(), PresentDevices.end());
    PresenceTaken = true;
}

void WindowsRegistryClass::ForgetPresence() {
    PresentDevices.clear();
    PresenceTaken = false;
}
