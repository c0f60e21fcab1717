#include "ExportFileDialogClass.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

bool ExportFileDialogClass::Run(HWND owner) {
    Path[0] = '\0';
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter =
        "BIN File (*.bin)\0*.bin\0DAT File (*.dat)\0*.dat\0INF File (*.inf)\0*.inf\0TXT File "
        "(*.txt)\0*.txt\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = Path;
    dialog.nMaxFile = PathSize;
    dialog.lpstrTitle = "Export";
    dialog.lpstrDefExt = "bin";
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT;
    if (GetSaveFileNameA(&dialog) == FALSE) return false;
    Format = static_cast<int32_t>(dialog.nFilterIndex);
    GetBaseName(Path, ModelName, NameSize);
    return true;
}

void ExportFileDialogClass::GetBaseName(const char* path, char* out, int32_t outSize) {
    const char* name = path;
    for (const char* c = path; *c != '\0'; c++) {
        if (*c == '\\' || *c == '/' || *c == ':') name = c + 1;
    }
    const char* dot = std::strrchr(name, '.');
    const int length = static_cast<int>(dot != nullptr ? dot - name : std::strlen(name));
    snprintf(out, static_cast<size_t>(outSize), "%.*s", length, name);
}
