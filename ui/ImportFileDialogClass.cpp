#include "ImportFileDialogClass.h"

#include <commdlg.h>

#include <cstddef>
#include <string>

#include "CommonFileDialog.h"
#include "ui/framework/AccessKeyText.h"

namespace {

constexpr WORD CompleteCheckBox = 1001;
constexpr WORD ButtonClass = 0x0080;

// A child dialog of one check box, added below the open dialog's own controls.
struct CheckBoxTemplate {
    DLGTEMPLATE Header;
    WORD Menu;
    WORD ClassName;
    WORD Title;
    DLGITEMTEMPLATE Item;
    WORD ClassOrdinal[2];
    WCHAR Text[21];
    WORD CreationData;
};
static_assert(offsetof(CheckBoxTemplate, Item) % 4 == 0, "dialog items start on a DWORD boundary");

// The one in the header counts the items, and the three zeros after it mean no menu, the default
// class and no title. The 20 characters of the text and its terminator fill Text exactly, so a new
// text needs a new array size.
alignas(4) const CheckBoxTemplate CompleteTemplate = {
    {WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL, 0, 1, 0, 0, 240, 16},
    0,
    0,
    0,
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 2, 180, 12, CompleteCheckBox},
    {0xFFFF, ButtonClass},
    L"Import complete EDID",
    0,
};

}  // namespace

bool ImportFileDialogClass::Run(HWND owner) {
    Complete = false;
    OPENFILENAMEW dialog = CommonFileDialog(owner,
                                            L"EDID Files (*.bin, *.dat, *.inf)\0*.bin;*.dat;*.inf\0TXT Files "
                                            L"(*.txt)\0*.txt\0All Files (*.*)\0*.*\0",
                                            Path, PathSize, L"Import");
    dialog.hInstance = reinterpret_cast<HINSTANCE>(const_cast<CheckBoxTemplate*>(&CompleteTemplate));
    dialog.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE;
    dialog.lpfnHook = HookProc;
    dialog.lCustData = reinterpret_cast<LPARAM>(this);
    return GetOpenFileNameW(&dialog) != FALSE;
}

// The check box's caption with the first of its characters that no control of the open dialog
// has as its access key.
void ImportFileDialogClass::GiveAccessKey(HWND dialog, HWND checkBox) {
    std::string taken;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM keys) -> BOOL {
            char text[256] = "";
            GetWindowTextA(child, text, sizeof(text));
            *reinterpret_cast<std::string*>(keys) += AccessKeyText::KeyOf(text);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&taken));
    char caption[64] = "";
    GetWindowTextA(checkBox, caption, sizeof(caption));
    for (char key : AccessKeyText::Candidates(caption)) {
        if (taken.find(key) != std::string::npos) continue;
        char marked[sizeof(caption) * 2];
        AccessKeyText::Mark(caption, key, marked, sizeof(marked));
        SetWindowTextA(checkBox, marked);
        return;
    }
}

UINT_PTR CALLBACK ImportFileDialogClass::HookProc(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(hook, DWLP_USER, reinterpret_cast<const OPENFILENAMEW*>(lParam)->lCustData);
        // The check box in the font of the open dialog's buttons; FALSE leaves the focus where the
        // open dialog puts it, in the file name.
        const LRESULT font = SendDlgItemMessageA(GetParent(hook), IDOK, WM_GETFONT, 0, 0);
        SendDlgItemMessageA(hook, CompleteCheckBox, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
        GiveAccessKey(GetParent(hook), GetDlgItem(hook, CompleteCheckBox));
        return FALSE;
    }
    if (message != WM_NOTIFY || reinterpret_cast<const OFNOTIFYW*>(lParam)->hdr.code != CDN_FILEOK)
        return FALSE;
    auto* self = reinterpret_cast<ImportFileDialogClass*>(GetWindowLongPtrA(hook, DWLP_USER));
    if (self != nullptr) self->Complete = IsDlgButtonChecked(hook, CompleteCheckBox) == BST_CHECKED;
    return FALSE;
}
