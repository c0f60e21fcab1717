#include "TCommonForm.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "ApplicationClass.h"
#include "model/FieldTextClass.h"

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF LightRed = RGB(255, 127, 128);
constexpr LPARAM NormalRow = 1;
constexpr LPARAM BoldRow = 2;
constexpr const char* FontName = "Tahoma";
constexpr const char* Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The notification codes of each kind of control that become events.
struct NotificationEvent {
    ControlKind Kind;
    uint32_t Code;
    ControlEvent Event;
};

constexpr NotificationEvent NotificationEvents[] = {
    {ControlKind::Label, STN_CLICKED, ControlEvent::Click},
    {ControlKind::Button, BN_CLICKED, ControlEvent::Click},
    {ControlKind::DefaultButton, BN_CLICKED, ControlEvent::Click},
    {ControlKind::CheckBox, BN_CLICKED, ControlEvent::Click},
    {ControlKind::RadioButton, BN_CLICKED, ControlEvent::Click},
    {ControlKind::UpButton, BN_CLICKED, ControlEvent::Click},
    {ControlKind::DownButton, BN_CLICKED, ControlEvent::Click},
    {ControlKind::Edit, EN_CHANGE, ControlEvent::Change},
    {ControlKind::Edit, EN_KILLFOCUS, ControlEvent::Exit},
    {ControlKind::DropDownList, CBN_SELCHANGE, ControlEvent::Change},
    {ControlKind::ListBox, LBN_SELCHANGE, ControlEvent::Select},
    {ControlKind::ListBox, LBN_DBLCLK, ControlEvent::DoubleClick},
};

// The keys of a list box: Enter and F2 edit the selected row, Del deletes it.
constexpr struct {
    WPARAM Key;
    ControlEvent Event;
} ListBoxKeys[] = {
    {VK_RETURN, ControlEvent::EditKey},
    {VK_F2, ControlEvent::EditKey},
    {VK_DELETE, ControlEvent::DeleteKey},
};

// 8 on a screen of at least 720 x 576 pixels, else 6.
int32_t GetScreenScale(int32_t width, int32_t height) { return width >= 720 && height >= 576 ? 8 : 6; }

bool IsPushButton(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::DefaultButton ||
           kind == ControlKind::UpButton || kind == ControlKind::DownButton;
}

bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Reading order: top to bottom, left to right within a row. A row is known by the bottom of its
// controls' first line, so that a label of two units set a unit lower than a field of three reads
// beside it.
constexpr int32_t LineHeight = 3;

bool ReadsBefore(const ControlDescription& a, const ControlDescription& b) {
    const int32_t lineA = a.Top + std::min(a.Height, LineHeight);
    const int32_t lineB = b.Top + std::min(b.Height, LineHeight);
    return lineA != lineB ? lineA < lineB : a.Left < b.Left;
}

void SetStyleBit(HWND window, LONG bit, bool set) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const LONG wanted = set ? style | bit : style & ~bit;
    if (wanted != style) SetWindowLongA(window, GWL_STYLE, wanted);
}

bool IsField(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::DropDownList || kind == ControlKind::ListBox;
}

// An empty dialog template: the controls are created from the control table.
struct EmptyTemplate {
    DLGTEMPLATE Header;
    WORD Menu;
    WORD ClassName;
    WORD Title;
};

void HandleException() {
    try {
        throw;
    } catch (const std::exception& e) {
        Application.HandleException(e.what());
    } catch (...) {
        Application.HandleException("");
    }
}

}  // namespace

TCommonForm::TCommonForm(const FormDescription& description) : Description(description) {}

TCommonForm::~TCommonForm() {
    if (Handle != nullptr) DestroyWindow(Handle);
}

INT_PTR TCommonForm::ShowModal(HWND owner) {
    Modal = true;
    alignas(4) EmptyTemplate dialog = {};
    dialog.Header.style = GetWindowStyle();
    return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &dialog.Header, owner, DialogProc,
                                   reinterpret_cast<LPARAM>(this));
}

bool TCommonForm::CreateMain() {
    Modal = false;
    alignas(4) EmptyTemplate dialog = {};
    dialog.Header.style = GetWindowStyle();
    dialog.Header.dwExtendedStyle = WS_EX_APPWINDOW;
    HINSTANCE module = GetModuleHandleA(nullptr);
    HWND window = CreateDialogIndirectParamA(module, &dialog.Header, nullptr, DialogProc,
                                             reinterpret_cast<LPARAM>(this));
    if (window == nullptr) return false;
    // The program's icon (resource 1) in the caption and the taskbar, each at its system size.
    const auto setIcon = [&](WPARAM kind, int width, int height) {
        HANDLE icon = LoadImageA(module, MAKEINTRESOURCEA(1), IMAGE_ICON, GetSystemMetrics(width),
                                 GetSystemMetrics(height), LR_SHARED);
        SendMessageA(window, WM_SETICON, kind, reinterpret_cast<LPARAM>(icon));
    };
    setIcon(ICON_SMALL, SM_CXSMICON, SM_CYSMICON);
    setIcon(ICON_BIG, SM_CXICON, SM_CYICON);
    return true;
}

void TCommonForm::Show() {
    FormShow();
    ShowWindow(Handle, SW_SHOW);
}

void TCommonForm::Close(INT_PTR result) {
    if (Modal) {
        EndDialog(Handle, result);
    } else {
        DestroyWindow(Handle);
    }
}

DWORD TCommonForm::GetWindowStyle() const {
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
           (Description.MinimizeBox ? WS_MINIMIZEBOX : 0);
}

INT_PTR CALLBACK TCommonForm::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrA(window, DWLP_USER, lParam);
    auto* form = reinterpret_cast<TCommonForm*>(GetWindowLongPtrA(window, DWLP_USER));
    if (form == nullptr) return FALSE;
    try {
        if (message == WM_INITDIALOG) form->Initialize(window);
        return form->HandleMessage(message, wParam, lParam);
    } catch (...) {
        HandleException();
        return FALSE;
    }
}

void TCommonForm::Initialize(HWND window) {
    Handle = window;
    SetWindowTextA(Handle, Description.Caption);
    CreateFonts();
    MeasureSampleTexts();
    PlaceWindow();
    CreateControls();
    OrderControls();
}

INT_PTR TCommonForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            FormCreate();
            if (Modal) FormShow();
            UpdateRadioTabStops();
            HWND first = GetNextDlgTabItem(Handle, nullptr, FALSE);
            if (first != nullptr) SendMessageA(Handle, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
            UpdateDefaultButton();
            return FALSE;
        }
        case WM_COMMAND:
            Command(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = RowHeight;
            return TRUE;
        case WM_DRAWITEM:
            return DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
            return ColourControl(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
        case WM_DESTROY:
            if (Application.GetMainForm() == this) Application.Terminate();
            return FALSE;
        case WM_NCDESTROY:
            Release();
            return FALSE;
        default:
            return FALSE;
    }
}

void TCommonForm::CreateFonts() {
    HDC screen = GetDC(nullptr);
    const int32_t dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int32_t width = GetSystemMetrics(SM_CXSCREEN);
    const int32_t height = GetSystemMetrics(SM_CYSCREEN);
    const int32_t cell = GetFontHeight(width, height, dpi);
    Unit = GetSpacingUnit(width, height, dpi);
    Font = CreateFontA(cell, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FontName);
    BoldFont = CreateFontA(cell, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FontName);
    HDC dc = GetDC(Handle);
    HGDIOBJ old = SelectObject(dc, Font);
    ::GetTextMetricsA(dc, &Metrics);
    SelectObject(dc, old);
    ReleaseDC(Handle, dc);
    RowHeight = Metrics.tmHeight + 2;
    Layout = std::make_unique<ControlLayoutClass>(Handle, Font, BoldFont, Unit, RowHeight);
    Glyphs = std::make_unique<ArrowGlyphClass>(Unit, IsThemed());
}

void TCommonForm::MeasureSampleTexts() {
    Samples.Digit = Layout->GetTextWidth("9");
    Samples.Delete = Layout->GetTextWidth("Delete");
    Samples.DeleteAll = Layout->GetTextWidth("Delete all");
    Samples.Letters = Layout->GetTextWidth(Letters);
    Samples.Resolution = Layout->GetTextWidth("9999x9999 (99:99) @ 999 Hz");
    Samples.Type = Layout->GetTextWidth("Type:");
    Samples.BlockName = Layout->GetTextWidth("VTB-EXT: Video Timing Block");
    Samples.BoldResolution = Layout->GetTextWidth("9999x9999i (99:9) @ 999 Hz", true);
}

void TCommonForm::PlaceWindow() {
    RECT frame = {0, 0, Description.Width * Unit, Description.Height * Unit};
    AdjustWindowRectEx(&frame, GetWindowLongA(Handle, GWL_STYLE), FALSE, GetWindowLongA(Handle, GWL_EXSTYLE));
    const int32_t width = frame.right - frame.left;
    const int32_t height = frame.bottom - frame.top;
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(Handle, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCommonForm::CreateControls() {
    States.reserve(Description.Controls.size());
    for (const ControlDescription& control : Description.Controls) {
        HWND window = Layout->Create(control);
        States.push_back(ControlState{control.Kind, control.Id, window});
        if (control.Kind == ControlKind::RadioButton) JoinRadioGroup(control);
        if (window == nullptr) continue;
        if (control.Kind == ControlKind::ListBox) {
            SetWindowSubclass(window, ListBoxProc, static_cast<UINT_PTR>(control.Id),
                              reinterpret_cast<DWORD_PTR>(this));
        }
        if (control.Kind == ControlKind::UpButton || control.Kind == ControlKind::DownButton) {
            Glyphs->Apply(window, control.Kind == ControlKind::UpButton);
        }
    }
}

// A radio button starts a group with WS_GROUP or after a control of another kind; the group is one
// tab stop when its first button asks for WS_TABSTOP.
void TCommonForm::JoinRadioGroup(const ControlDescription& control) {
    ControlState& state = States.back();
    const size_t index = States.size() - 1;
    const bool follows = index > 0 && States[index - 1].Kind == ControlKind::RadioButton;
    if (follows && (control.Style & WS_GROUP) == 0) {
        state.RadioGroup = States[index - 1].RadioGroup;
        return;
    }
    state.RadioGroup = static_cast<int32_t>(index);
    state.TabStopGroup = (control.Style & WS_TABSTOP) != 0;
}

// Puts the controls in reading order, which is the tab order: the controls inside a group box
// follow it together, before whatever comes after the group box. Every control but a radio button
// that continues its group starts a group of its own for the arrow keys.
void TCommonForm::OrderControls() {
    const size_t count = States.size();
    std::vector<RECT> places(count);
    for (size_t i = 0; i < count; i++) places[i] = Layout->Place(Description.Controls[i]);
    // Each control's chain of frames from the outermost, ending with the control itself.
    std::vector<std::vector<size_t>> chains(count);
    for (size_t i = 0; i < count; i++) {
        for (size_t frame = 0; frame < count; frame++) {
            if (frame != i && States[frame].Kind == ControlKind::GroupBox &&
                Contains(places[frame], places[i]))
                chains[i].push_back(frame);
        }
        std::sort(chains[i].begin(), chains[i].end(), [&](size_t a, size_t b) {
            return Contains(places[a], places[b]) && !Contains(places[b], places[a]);
        });
        chains[i].push_back(i);
    }
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; i++) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const std::vector<size_t>& first = chains[a];
        const std::vector<size_t>& second = chains[b];
        for (size_t level = 0; level < first.size() && level < second.size(); level++) {
            if (first[level] == second[level]) continue;
            const ControlDescription& x = Description.Controls[first[level]];
            const ControlDescription& y = Description.Controls[second[level]];
            if (ReadsBefore(x, y)) return true;
            if (ReadsBefore(y, x)) return false;
            return first[level] < second[level];
        }
        return first.size() < second.size();
    });
    HWND previous = HWND_TOP;
    const ControlState* before = nullptr;
    for (size_t index : order) {
        const ControlState& state = States[index];
        if (state.Window == nullptr) continue;
        SetWindowPos(state.Window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const bool continues = state.Kind == ControlKind::RadioButton && before != nullptr &&
                               before->Kind == ControlKind::RadioButton &&
                               before->RadioGroup == state.RadioGroup;
        SetStyleBit(state.Window, WS_GROUP, !continues);
        previous = state.Window;
        before = &state;
    }
}

// Of each radio group that is a tab stop, the checked button is the one Tab reaches (the first
// enabled one when the checked one is not enabled); the others are no tab stops.
void TCommonForm::UpdateRadioTabStops() {
    for (const ControlState& group : States) {
        if (group.Kind != ControlKind::RadioButton || &group != &States[group.RadioGroup]) continue;
        HWND stop = nullptr;
        for (const ControlState& button : States) {
            if (button.RadioGroup != group.RadioGroup || button.Kind != ControlKind::RadioButton ||
                !IsWindowEnabled(button.Window))
                continue;
            const bool checked = SendMessageA(button.Window, BM_GETCHECK, 0, 0) == BST_CHECKED;
            if (stop == nullptr || checked) stop = button.Window;
            if (checked) break;
        }
        for (const ControlState& button : States) {
            if (button.RadioGroup == group.RadioGroup && button.Kind == ControlKind::RadioButton)
                SetStyleBit(button.Window, WS_TABSTOP, group.TabStopGroup && button.Window == stop);
        }
    }
}

// The push button that has the keyboard focus is the default button; without one, OK is.
void TCommonForm::UpdateDefaultButton() {
    if (Handle == nullptr) return;
    HWND focus = GetFocus();
    const ControlState* focused = nullptr;
    for (const ControlState& state : States) {
        if (state.Window == focus && IsPushButton(state.Kind)) focused = &state;
    }
    for (const ControlState& state : States) {
        if (!IsPushButton(state.Kind) || state.Window == nullptr) continue;
        const bool isDefault = focused != nullptr ? &state == focused : state.Id == IDOK;
        const LONG wanted = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((GetWindowLongA(state.Window, GWL_STYLE) & BS_TYPEMASK) != wanted)
            SendMessageA(state.Window, BM_SETSTYLE, wanted, TRUE);
    }
}

// Before a control that has the keyboard focus is disabled or hidden, the focus moves on to the
// next control in tab order, as Tab moves it.
void TCommonForm::PassFocusOn(HWND control) {
    HWND focus = GetFocus();
    if (focus == nullptr || (focus != control && !IsChild(control, focus))) return;
    HWND next = GetNextDlgTabItem(Handle, control, FALSE);
    if (next == nullptr || next == control) return;
    SendMessageA(Handle, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    UpdateDefaultButton();
}

// Repaints the part of the client area that a control covers, and every control in it.
void TCommonForm::RepaintArea(HWND control) const {
    const RECT place = GetControlRect(control);
    RedrawWindow(Handle, &place, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Moves and sizes a control, repainting where it was and where it is now.
void TCommonForm::MoveControl(HWND control, const RECT& place) {
    const RECT old = GetControlRect(control);
    if (EqualRect(&old, &place)) return;
    RepaintArea(control);
    SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    RepaintArea(control);
}

RECT TCommonForm::GetControlRect(HWND control) const {
    RECT place = {};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void TCommonForm::Release() {
    for (const ControlState& state : States) {
        if (state.Kind == ControlKind::ListBox)
            RemoveWindowSubclass(GetControl(state.Id), ListBoxProc, state.Id);
    }
    States.clear();
    Glyphs.reset();
    Layout.reset();
    if (Font != nullptr) DeleteObject(Font);
    if (BoldFont != nullptr) DeleteObject(BoldFont);
    if (FixedPitchFont != nullptr) DeleteObject(FixedPitchFont);
    Font = BoldFont = FixedPitchFont = nullptr;
    Handle = nullptr;
}

void TCommonForm::Command(int32_t id, uint32_t code) {
    const ControlState* state = FindState(id);
    if (state == nullptr) {
        // Enter and Escape reach the dialog as commands of OK and Cancel.
        if ((id == IDOK || id == IDCANCEL) && code == BN_CLICKED) Dispatch(id, ControlEvent::Click);
        return;
    }
    for (const NotificationEvent& row : NotificationEvents) {
        if (row.Kind == state->Kind && row.Code == code) Dispatch(id, row.Event);
    }
}

void TCommonForm::Dispatch(int32_t id, ControlEvent event) {
    if (Refreshing) return;
    if (!HandleEvent(id, event) && event == ControlEvent::Click) {
        if (id == IDCANCEL) Close(IDCANCEL);
        HWND ok = GetControl(IDOK);
        if (id == IDOK && (ok == nullptr || IsWindowEnabled(ok))) Close(IDOK);
    }
    if (Handle == nullptr) return;
    UpdateRadioTabStops();
    UpdateDefaultButton();
}

bool TCommonForm::HandleEvent(int32_t, ControlEvent) { return false; }

LRESULT CALLBACK TCommonForm::ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR form) {
    try {
        return reinterpret_cast<TCommonForm*>(form)->HandleListBoxMessage(list, message, wParam, lParam);
    } catch (...) {
        HandleException();
        return 0;
    }
}

LRESULT TCommonForm::HandleListBoxMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    // Enter goes to the list box rather than to the default button.
    const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
    if (message == WM_GETDLGCODE && keyMessage != nullptr && keyMessage->message == WM_KEYDOWN &&
        keyMessage->wParam == VK_RETURN)
        return DefSubclassProc(list, message, wParam, lParam) | DLGC_WANTMESSAGE;
    if (message == WM_KEYDOWN) {
        for (const auto& key : ListBoxKeys) {
            if (key.Key != wParam) continue;
            EventRow = static_cast<int32_t>(SendMessageA(list, LB_GETCURSEL, 0, 0));
            Dispatch(GetDlgCtrlID(list), key.Event);
            return 0;
        }
    }
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) {
        return DefSubclassProc(list, message, wParam, lParam);
    }
    EventRow = GetRowAt(list, lParam);
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    if (message == WM_LBUTTONDOWN) Dispatch(GetDlgCtrlID(list), ControlEvent::Click);
    return result;
}

int32_t TCommonForm::GetRowAt(HWND list, LPARAM point) const {
    const LRESULT hit = SendMessageA(list, LB_ITEMFROMPOINT, 0, point);
    if (HIWORD(hit) != 0) return -1;
    return LOWORD(hit);
}

bool TCommonForm::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType == ODT_STATIC) {
        DrawDottedFrame(item);
        return true;
    }
    if (item.CtlType != ODT_LISTBOX) return false;
    if (item.itemID == static_cast<UINT>(-1)) {
        if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
        return true;
    }
    DrawnItem = &item;
    const bool handled = HandleEvent(static_cast<int32_t>(item.CtlID), ControlEvent::DrawItem);
    DrawnItem = nullptr;
    if (handled) return true;
    char text[256] = "";
    if (SendMessageA(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0) < static_cast<LRESULT>(sizeof(text))) {
        SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
    }
    const LPARAM flags = static_cast<LPARAM>(item.itemData);
    DrawRow(item, text, (flags & NormalRow) != 0, (flags & BoldRow) != 0);
    return true;
}

void TCommonForm::DrawDottedFrame(const DRAWITEMSTRUCT& item) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    HPEN pen = CreatePen(PS_DOT, 1, GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ oldPen = SelectObject(item.hDC, pen);
    HGDIOBJ oldBrush = SelectObject(item.hDC, GetStockObject(NULL_BRUSH));
    SetBkMode(item.hDC, TRANSPARENT);
    Rectangle(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
    SelectObject(item.hDC, oldBrush);
    SelectObject(item.hDC, oldPen);
    DeleteObject(pen);
}

INT_PTR TCommonForm::ColourControl(HWND control, HDC dc) {
    const ControlState* state = FindState(GetDlgCtrlID(control));
    if (state == nullptr) state = FindState(GetDlgCtrlID(GetParent(control)));
    if (state == nullptr || (!state->HasColours && !IsField(state->Kind))) return FALSE;
    const bool enabled = IsWindowEnabled(GetControl(state->Id)) != FALSE;
    const bool enabledStyle = state->HasColours ? state->EnabledStyle : enabled;
    SetTextColor(dc, GetFieldTextColour(enabledStyle, state->Valid));
    if (!IsField(state->Kind)) {
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    const int32_t background = enabled ? COLOR_WINDOW : COLOR_BTNFACE;
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(background));
}

const TCommonForm::ControlState* TCommonForm::FindState(int32_t id) const {
    for (const ControlState& state : States) {
        if (state.Id == id) return &state;
    }
    return nullptr;
}

HWND TCommonForm::GetControl(int32_t id) const { return GetDlgItem(Handle, id); }

void TCommonForm::SetText(int32_t id, const char* text) { SetWindowTextA(GetControl(id), text); }

void TCommonForm::SetFieldText(int32_t id, const char* text) {
    HWND control = GetControl(id);
    if (control == nullptr || GetFocus() == control) return;
    char current[256] = "";
    GetWindowTextA(control, current, sizeof(current));
    if (std::strcmp(current, text) != 0) SetWindowTextA(control, text);
}

void TCommonForm::GetText(int32_t id, char* out, int32_t outSize) const {
    if (out == nullptr || outSize <= 0) return;
    out[0] = '\0';
    GetWindowTextA(GetControl(id), out, outSize);
}

void TCommonForm::Enable(int32_t id, bool enabled) {
    HWND control = GetControl(id);
    if (!enabled) PassFocusOn(control);
    EnableWindow(control, enabled);
}

bool TCommonForm::IsEnabled(int32_t id) const { return IsWindowEnabled(GetControl(id)) != FALSE; }

void TCommonForm::SetVisible(int32_t id, bool visible) {
    HWND control = GetControl(id);
    if (control == nullptr || ((GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0) == visible) return;
    if (!visible) PassFocusOn(control);
    ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
    RepaintArea(control);
}

void TCommonForm::SetControlTop(int32_t id, int32_t top) {
    HWND control = GetControl(id);
    RECT place = GetControlRect(control);
    OffsetRect(&place, 0, top * Unit - place.top);
    MoveControl(control, place);
}

void TCommonForm::SetClientHeight(int32_t height) {
    RECT client = {};
    GetClientRect(Handle, &client);
    if (client.bottom == height * Unit) return;
    RECT frame = {0, 0, client.right, height * Unit};
    AdjustWindowRectEx(&frame, GetWindowLongA(Handle, GWL_STYLE), FALSE, GetWindowLongA(Handle, GWL_EXSTYLE));
    SetWindowPos(Handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    RedrawWindow(Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

bool TCommonForm::IsChecked(int32_t id) const {
    return SendMessageA(GetControl(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCommonForm::SetChecked(int32_t id, bool checked) {
    SendMessageA(GetControl(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    const ControlState* state = FindState(id);
    if (state != nullptr && state->Kind == ControlKind::RadioButton) UpdateRadioTabStops();
}

void TCommonForm::SetFieldColours(int32_t id, bool enabledStyle, bool valid) {
    for (ControlState& state : States) {
        if (state.Id != id) continue;
        if (state.HasColours && state.EnabledStyle == enabledStyle && state.Valid == valid) return;
        state.HasColours = true;
        state.EnabledStyle = enabledStyle;
        state.Valid = valid;
        InvalidateRect(GetControl(id), nullptr, TRUE);
    }
}

void TCommonForm::FitToCaption(int32_t id) {
    const ControlState* state = FindState(id);
    if (state == nullptr || state->Window == nullptr) return;
    char caption[256] = "";
    GetWindowTextA(state->Window, caption, sizeof(caption));
    const auto font = reinterpret_cast<HFONT>(SendMessageA(state->Window, WM_GETFONT, 0, 0));
    RECT place = GetControlRect(state->Window);
    place.right = place.left + Layout->GetFittedWidth(state->Kind, caption, font);
    MoveControl(state->Window, place);
}

void TCommonForm::PlaceControl(const ControlDescription& control) {
    HWND window = GetControl(control.Id);
    RECT place = Layout->Place(control);
    const RECT now = GetControlRect(window);
    place.right = place.left + (now.right - now.left);
    place.bottom = place.top + (now.bottom - now.top);
    MoveControl(window, place);
}

void TCommonForm::SetFixedPitchFont(int32_t id) {
    if (FixedPitchFont == nullptr) {
        FixedPitchFont = CreateFontA(Metrics.tmHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    }
    SendMessageA(GetControl(id), WM_SETFONT, reinterpret_cast<WPARAM>(FixedPitchFont), TRUE);
}

void TCommonForm::ClearRows(int32_t id) { SendMessageA(GetControl(id), LB_RESETCONTENT, 0, 0); }

void TCommonForm::AddRow(int32_t id, const char* text, bool normal, bool bold) {
    HWND list = GetControl(id);
    const LRESULT row = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (row < 0) return;
    SendMessageA(list, LB_SETITEMDATA, row, (normal ? NormalRow : 0) | (bold ? BoldRow : 0));
}

int32_t TCommonForm::GetRowCount(int32_t id) const {
    return static_cast<int32_t>(SendMessageA(GetControl(id), LB_GETCOUNT, 0, 0));
}

int32_t TCommonForm::GetSelectedRow(int32_t id) const {
    return static_cast<int32_t>(SendMessageA(GetControl(id), LB_GETCURSEL, 0, 0));
}

void TCommonForm::SelectRow(int32_t id, int32_t row) {
    HWND list = GetControl(id);
    SendMessageA(list, LB_SETCURSEL, row, 0);
    if (GetCapture() == list) ReleaseCapture();
}

void TCommonForm::ClearItems(int32_t id) { SendMessageA(GetControl(id), CB_RESETCONTENT, 0, 0); }

void TCommonForm::AddItem(int32_t id, const char* text) {
    SendMessageA(GetControl(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

int32_t TCommonForm::GetItemIndex(int32_t id) const {
    return static_cast<int32_t>(SendMessageA(GetControl(id), CB_GETCURSEL, 0, 0));
}

void TCommonForm::SetItemIndex(int32_t id, int32_t index) {
    SendMessageA(GetControl(id), CB_SETCURSEL, index, 0);
}

void TCommonForm::DrawRow(const DRAWITEMSTRUCT& item, const char* text, bool normal, bool bold) const {
    HGDIOBJ oldFont = nullptr;
    FillRow(item, normal, bold, oldFont);
    RECT place = item.rcItem;
    place.left += GetInset(text);
    DrawTextA(item.hDC, text, -1, &place, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    FinishRow(item, oldFont);
}

void TCommonForm::DrawColumns(const DRAWITEMSTRUCT& item, const ColumnText* columns, int32_t count,
                              bool normal, bool bold) const {
    HGDIOBJ oldFont = nullptr;
    FillRow(item, normal, bold, oldFont);
    RECT place = item.rcItem;
    place.left += Unit == 8 ? 3 : 2;
    for (int32_t i = 0; i < count; i++) {
        place.right = place.left + columns[i].Width;
        DrawTextA(item.hDC, columns[i].Text, -1, &place,
                  columns[i].Alignment | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        place.left = place.right;
    }
    FinishRow(item, oldFont);
}

int32_t TCommonForm::GetInset(const char* text) const {
    const bool digit = text[0] >= '0' && text[0] <= '9';
    return Unit == 8 && !digit ? 3 : 2;
}

void TCommonForm::FillRow(const DRAWITEMSTRUCT& item, bool normal, bool bold, HGDIOBJ& oldFont) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool enabled = IsWindowEnabled(item.hwndItem) != FALSE;
    int32_t background = enabled ? COLOR_WINDOW : COLOR_BTNFACE;
    int32_t text = normal && enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    if (selected) {
        background = text == COLOR_GRAYTEXT ? COLOR_GRAYTEXT : COLOR_HIGHLIGHT;
        text = COLOR_HIGHLIGHTTEXT;
    }
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(background));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(text));
    oldFont = SelectObject(item.hDC, bold ? BoldFont : Font);
}

void TCommonForm::FinishRow(const DRAWITEMSTRUCT& item, HGDIOBJ oldFont) const {
    SelectObject(item.hDC, oldFont);
    if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
}

void TCommonForm::ShowError(const char* text, const char* caption) const {
    MessageBoxA(Handle, text, caption, MB_OK | MB_ICONERROR);
}

bool TCommonForm::AskYesNo(const char* text, const char* caption) const {
    return MessageBoxA(Handle, text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

int32_t TCommonForm::ParseInt(const char* text) { return FieldTextClass::ParseInt(text); }

bool TCommonForm::FormatInt(int32_t value, char* out, int32_t outSize) {
    return FieldTextClass::FormatInt(value, out, outSize);
}

int64_t TCommonForm::ParseFixed(const char* text, int32_t decimals) {
    return FieldTextClass::ParseFixed(text, decimals);
}

bool TCommonForm::FormatFixed(int64_t value, int32_t maxLength, int32_t decimals, char* out,
                              int32_t outSize) {
    return FieldTextClass::FormatFixed(value, maxLength, decimals, out, outSize);
}

const char* TCommonForm::GetMinusText() {
    static const char* const minus = IsEnDashCodePage(GetACP()) ? "\x96" : "-";
    return minus;
}

bool TCommonForm::IsEnDashCodePage(uint32_t codePage) {
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258);
}

COLORREF TCommonForm::ValidColour(bool valid) { return valid ? GetSysColor(COLOR_WINDOWTEXT) : Red; }

COLORREF TCommonForm::GetFieldTextColour(bool enabledStyle, bool valid) {
    if (enabledStyle) return ValidColour(valid);
    return valid ? GetSysColor(COLOR_GRAYTEXT) : LightRed;
}

bool TCommonForm::IsThemed() {
    static const bool themed = [] {
        HMODULE library = LoadLibraryExA("uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (library == nullptr) return false;
        using Query = BOOL(WINAPI*)();
        auto active =
            reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(library, "IsThemeActive")));
        auto app = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(library, "IsAppThemed")));
        return active != nullptr && app != nullptr && active() != FALSE && app() != FALSE;
    }();
    return themed;
}

int32_t TCommonForm::GetFontHeight(int32_t width, int32_t height, int32_t dpi) {
    return (GetScreenScale(width, height) * dpi * 5 / 576) * 2 + 1;
}

int32_t TCommonForm::GetSpacingUnit(int32_t width, int32_t height, int32_t dpi) {
    return (GetScreenScale(width, height) * dpi + 96) / 192 * 2;
}
