#pragma once

#include <windows.h>

// Sets the screen's pixels per inch in the prefix's registry (LogPixels of HKCU\Control Panel\Desktop)
// for the programs started during its lifetime, and puts the earlier setting back afterwards.
class ScreenDpiClass {
public:
    explicit ScreenDpiClass(DWORD dpi) {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &Key, nullptr);
        DWORD size = sizeof(Old);
        HadValue = RegQueryValueExA(Key, "LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&Old),
                                    &size) == ERROR_SUCCESS;
        RegSetValueExA(Key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));
    }
    ~ScreenDpiClass() {
        if (HadValue) {
            RegSetValueExA(Key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&Old), sizeof(Old));
        } else {
            RegDeleteValueA(Key, "LogPixels");
        }
        RegCloseKey(Key);
    }
    ScreenDpiClass(const ScreenDpiClass&) = delete;
    ScreenDpiClass& operator=(const ScreenDpiClass&) = delete;

private:
    HKEY Key = nullptr;
    DWORD Old = 0;
    bool HadValue = false;
};
