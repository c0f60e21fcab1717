#include "ExportFileDialogClass.h"

#include <commdlg.h>

#include "files/FileNameClass.h"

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
    FileNameClass::GetModelName(Path, ModelName, NameSize);
    return true;
}
