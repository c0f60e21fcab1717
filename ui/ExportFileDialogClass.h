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
    const char* GetPath() const { return Path; }
    int32_t GetFormat() const { return Format; }
    const char* GetModelName() const { return ModelName; }

private:
    char Path[PathSize] = {};
    char ModelName[NameSize] = {};
    int32_t Format = 0;
};
