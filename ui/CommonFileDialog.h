#pragma once

#include <windows.h>

#include <commdlg.h>

// The fields of a common open or save dialog that Import and Export share: the owner, the filters
// with the first one chosen, the path buffer (emptied), the title and "bin" as default extension.
inline OPENFILENAMEA CommonFileDialog(HWND owner, const char* filters, char* path, DWORD pathSize,
                                      const char* title) {
    path[0] = '\0';
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = pathSize;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = "bin";
    return dialog;
}
