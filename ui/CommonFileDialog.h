#pragma once

#include <windows.h>

#include <commdlg.h>

// The fields of a common open or save dialog, in wide characters so that any file name can be chosen,
// that Import and Export share: the owner, the filters
// with the first one chosen, the path buffer (emptied), the title and "bin" as default extension.
inline OPENFILENAMEW CommonFileDialog(HWND owner, const wchar_t* filters, wchar_t* path, DWORD pathSize,
                                      const wchar_t* title) {
    path[0] = L'\0';
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = pathSize;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = L"bin";
    return dialog;
}
