#include "AnsiPathClass.h"

#include <windows.h>

#include <cwchar>
#include <string>

bool AnsiPathClass::Convert(const wchar_t* text, char* out, int32_t outSize) {
    BOOL lossy = FALSE;
    const int written =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, out, outSize, nullptr, &lossy);
    return written > 0 && lossy == FALSE;
}

bool AnsiPathClass::FromWide(const wchar_t* path, char* out, int32_t outSize) {
    if (Convert(path, out, outSize)) return true;
    const wchar_t* name = std::wcsrchr(path, L'\\');
    if (name == nullptr) return false;
    const std::wstring folder(path, name);
    wchar_t shortFolder[MAX_PATH] = L"";
    const DWORD length = GetShortPathNameW(folder.c_str(), shortFolder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    return Convert((std::wstring(shortFolder) + name).c_str(), out, outSize);
}
