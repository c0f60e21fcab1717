// Reads back what Windows shows of a released program, for zip-test.sh:
//   release-check version FILE   its version resource and the sizes of its icon, one "Name=Value" a line
//   release-check close CAPTION  closes the dialog window of that caption, as its close box does
#include <windows.h>

#include <cstdio>
#include <cstring>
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
    printf("Fixed=%d.%d.%d.%d\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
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

int CloseWindow(const char* caption) {
    HWND window = FindWindowA("#32770", caption);
    return window != nullptr && PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "version") == 0) return PrintVersion(argv[2]);
    if (argc == 3 && strcmp(argv[1], "close") == 0) return CloseWindow(argv[2]);
    fprintf(stderr, "usage: release-check version FILE | close CAPTION\n");
    return 2;
}
