#pragma once

#include <windows.h>

#include <cstdint>

// The common save dialog of Export: the four file formats, a confirmation before an existing file
// is overwritten.
class ExportFileDialogClass {
public:
    static constexpr int32_t PathSize = MAX_PATH;
    static constexpr int32_t NameSize = MAX_PATH;

    // True when the user chose a file: its path, the format of the chosen filter (1 to 4) and the
    // model name, the file's name without its folder and without its extension.
    bool Run(HWND owner);
    const wchar_t* GetPath() const { return Path; }
    // The path in the ANSI code page for the file writers; false when no ANSI form names the file.
    bool HasAnsiPath() const { return Named; }
    const char* GetAnsiPath() const { return AnsiPath; }
    int32_t GetFormat() const { return Format; }
    const char* GetModelName() const { return ModelName; }

private:
    wchar_t Path[PathSize] = {};
    char AnsiPath[PathSize] = {};
    char ModelName[NameSize] = {};
    bool Named = false;
    int32_t Format = 0;
};
