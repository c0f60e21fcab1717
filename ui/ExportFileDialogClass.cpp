#include "ExportFileDialogClass.h"

#include "AnsiPathClass.h"
#include "CommonFileDialog.h"
#include "files/FileNameClass.h"

bool ExportFileDialogClass::Run(HWND owner) {
    OPENFILENAMEW dialog = CommonFileDialog(owner,
                                            L"BIN File (*.bin)\0*.bin\0DAT File (*.dat)\0*.dat\0INF File "
                                            L"(*.inf)\0*.inf\0TXT File (*.txt)\0*.txt\0",
                                            Path, PathSize, L"Export");
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT;
    if (GetSaveFileNameW(&dialog) == FALSE) return false;
    Format = static_cast<int32_t>(dialog.nFilterIndex);
    Named = AnsiPathClass::FromWide(Path, AnsiPath, PathSize);
    if (Named) FileNameClass::GetModelName(AnsiPath, ModelName, NameSize);
    return true;
}
