// Reads back what Windows shows of a released program, for zip-test.sh:
//   release-check version FILE   its version resource and the sizes of its icon, one "Name=Value" a line
//   release-check window EXE     starts "EXE --edit", prints the sizes of its window's icons, closes it
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int PrintVersion(const char* file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(file, &ignored);
    if (size == 0) return 1;
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(file, 0, size, data.data())) return 1;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length)) return 1;
    printf("Fixed=%lu.%lu.%lu.%lu\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
           HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    const WORD* translation = nullptr;
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", (void**)&translation, &length)) return 1;
    for (const char* name :
         {"ProductName", "FileDescription", "FileVersion", "ProductVersion", "LegalCopyright"}) {
        char path[128];
        snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
        const char* value = nullptr;
        if (VerQueryValueA(data.data(), path, (void**)&value, &length)) printf("%s=%s\n", name, value);
    }
    // The entries of icon group 1, the one Explorer shows.
    HMODULE module = LoadLibraryExA(file, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return 1;
    HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    if (group != nullptr) {
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
        const WORD count = *reinterpret_cast<const WORD*>(bytes + 4);
        printf("Icons=");
        for (WORD i = 0; i < count; i++)
            printf("%s%d", i == 0 ? "" : " ", bytes[6 + 14 * i] == 0 ? 256 : bytes[6 + 14 * i]);
        printf("\n");
    }
    FreeLibrary(module);
    return 0;
}

struct Search {
    DWORD Process;
    HWND Window;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->Process || !IsWindowVisible(window)) return TRUE;
    search->Window = window;
    return FALSE;
}

void PrintIcon(const char* name, HWND window, WPARAM kind) {
    HICON icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, kind, 0));
    ICONINFO info = {};
    BITMAP bitmap = {};
    if (icon == nullptr || !GetIconInfo(icon, &info) ||
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap) == 0) {
        printf("%s=none\n", name);
        return;
    }
    printf("%s=%ldx%ld\n", name, bitmap.bmWidth, bitmap.bmHeight);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

int PrintWindowIcons(const char* exe) {
    std::string command = std::string("\"") + exe + "\" --edit";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return 1;
    WaitForInputIdle(process.hProcess, 30000);
    Search search = {process.dwProcessId, nullptr};
    for (int waited = 0; search.Window == nullptr && waited < 30000; waited += 50) {
        EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
        if (search.Window == nullptr) Sleep(50);
    }
    if (search.Window != nullptr) {
        PrintIcon("SmallIcon", search.Window, ICON_SMALL);
        PrintIcon("BigIcon", search.Window, ICON_BIG);
        PostMessageA(search.Window, WM_CLOSE, 0, 0);
    }
    DWORD exitCode = 1;
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    GetExitCodeProcess(process.hProcess, &exitCode);
    printf("Exit=%lu\n", exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return search.Window != nullptr ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "version") == 0) return PrintVersion(argv[2]);
    if (argc == 3 && strcmp(argv[1], "window") == 0) return PrintWindowIcons(argv[2]);
    fprintf(stderr, "usage: release-check version FILE | window EXE\n");
    return 2;
}
