/*
 * Runs the save dialog and turns its answer into a path, a format number and a model name.
 */
#include "ExportFileDialogClass.h"

#include "CommonFileDialog.h"
#include "files/FileNameClass.h"

bool ExportFileDialogClass::Run(HWND owner) {
    OPENFILENAMEA dialog = CommonFileDialog(owner,
                                            "BIN File (*.bin)\0*.bin\0DAT File (*.dat)\0*.dat\0INF File "
                                            "(*.inf)\0*.inf\0TXT File (*.txt)\0*.txt\0",
                                            Path, PathSize, "Export");
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT;
    if (GetSaveFileNameA(&dialog) == FALSE) return false;
    // The filter index counts from 1, so choosing INF gives 3; reordering the filters changes the
    // formats. After a cancel, Format and ModelName keep their earlier values.
    Format = static_cast<int32_t>(dialog.nFilterIndex);
    FileNameClass::GetModelName(Path, ModelName, NameSize);
    return true;
}
