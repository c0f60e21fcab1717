#pragma once

#include <windows.h>

#include <cstdint>

// The common open dialog of Import: EDID, text and all files, the file required to exist, the
// read-only box hidden and an added "Import complete EDID" check box, unchecked each time it opens.
class ImportFileDialogClass {
public:
    static constexpr int32_t PathSize = MAX_PATH;

    // True when the user chose a file: its path and the check box's state as the dialog closed.
    bool Run(HWND owner);
    const wchar_t* GetPath() const { return Path; }
    bool GetComplete() const { return Complete; }

private:
    static UINT_PTR CALLBACK HookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
    static void GiveAccessKey(HWND dialog, HWND checkBox);

    wchar_t Path[PathSize] = {};
    bool Complete = false;
};
