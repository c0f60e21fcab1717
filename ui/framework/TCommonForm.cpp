#include "TCommonForm.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

#include "ApplicationClass.h"
#include "User32Function.h"
#include "model/FieldTextClass.h"

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF LightRed = RGB(255, 127, 128);
// Bits kept in a row's item data: AddRow combines them and DrawItem tests them, so a normal bold
// row holds 3.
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

// The kind is matched together with the code because control classes reuse numbers: LBN_SELCHANGE
// and CBN_SELCHANGE are both 1.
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

// Posted after the dialog manager moved the focus, to scroll the focused control into view.
constexpr UINT ShowFocusMessage = WM_APP + 1;

// The pixels per inch of the window's monitor (of the screen before Windows 10).
int32_t GetWindowDpi(HWND window) {
    static const auto query = GetUser32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    const UINT dpi = query != nullptr ? query(window) : 0;
    if (dpi != 0) return static_cast<int32_t>(dpi);
    HDC screen = GetDC(nullptr);
    const int32_t screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return screenDpi;
}

// The window's frame around a client area of width x height pixels at dpi.
RECT GetFrameFor(HWND window, int32_t width, int32_t height, int32_t dpi) {
    static const auto adjust =
        GetUser32Function<BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    RECT frame = {0, 0, width, height};
    const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL));
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
    if (adjust == nullptr || !adjust(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return frame;
}

// The form lays itself out again when its pixels per inch change: the system's own scaling of
// dialogs and their controls (Windows 10 1703 and later) is turned off.
void KeepSystemScalingOff(HWND window, bool dialog) {
    constexpr int32_t DisableAll = 1;                      // DDC_DISABLE_ALL
    constexpr int32_t DisableFontAndRelayout = 0x1 | 0x2;  // DCDC_DISABLE_FONTUPDATE | DCDC_DISABLE_RELAYOUT
    using Set = BOOL(WINAPI*)(HWND, int32_t, int32_t);
    static const auto forDialog = GetUser32Function<Set>("SetDialogDpiChangeBehavior");
    static const auto forControl = GetUser32Function<Set>("SetDialogControlDpiChangeBehavior");
    const auto set = dialog ? forDialog : forControl;
    const int32_t bits = dialog ? DisableAll : DisableFontAndRelayout;
    if (set != nullptr) set(window, bits, bits);
}

// The work area of the monitor that the window (or its owner) is on.
RECT GetWorkArea(HWND window) {
    HWND owner = GetWindow(window, GW_OWNER);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    RECT work = {};
    if (GetMonitorInfoA(MonitorFromWindow(owner != nullptr ? owner : window, MONITOR_DEFAULTTOPRIMARY),
                        &monitor))
        return monitor.rcWork;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// The start of a window of the size in the work area: at origin, moved as far as it takes to be
// inside, its title bar first.
int32_t FitInto(int32_t origin, int32_t size, int32_t first, int32_t last) {
    return std::max(first, std::min(origin, last - size));
}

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
    // A label at top 5 with height 2 and a field at top 4 with height 3 both give 7, so their left
    // edges decide. The cap at LineHeight makes a tall control count by its first line.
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
    // Three zero words after the header stand for no menu, the standard dialog class and an empty
    // title. The header's item count stays 0, so the system creates no controls.
    WORD Menu;
    WORD ClassName;
    WORD Title;
};

void HandleException() {
    try {
        // Rethrows the current exception to find its type, so this function may be called only
        // from inside a catch block.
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
    // Release clears Handle at WM_NCDESTROY, so a handle that is still set belongs to a window
    // that still exists.
    if (Handle != nullptr) DestroyWindow(Handle);
}

INT_PTR TCommonForm::ShowModal(HWND owner) {
    // Set before the dialog is created, because WM_INITDIALOG arrives during the call below and
    // reads it.
    Modal = true;
    // A dialog template must start on a DWORD boundary.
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
    // FormCreate has run by the time this returns, but the window is still hidden and FormShow is
    // left to Show. The template style has no WS_VISIBLE.
    HWND window = CreateDialogIndirectParamA(module, &dialog.Header, nullptr, DialogProc,
                                             reinterpret_cast<LPARAM>(this));
    if (window == nullptr) return false;
    // The program's icon (resource 1) in the caption and the taskbar, each at its system size.
    const auto setIcon = [&](WPARAM kind, int width, int height) {
        // LR_SHARED leaves the icon's lifetime to the system, so it is not destroyed here.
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
    // EndDialog only marks the dialog to end, and ShowModal returns the result once its message
    // loop stops. DestroyWindow works at once, so Release has run and Handle is null when it
    // returns.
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
    // The object pointer arrives with WM_INITDIALOG. Messages that come before it find no form and
    // get FALSE, which leaves them to the default handling.
    if (message == WM_INITDIALOG) SetWindowLongPtrA(window, DWLP_USER, lParam);
    auto* form = reinterpret_cast<TCommonForm*>(GetWindowLongPtrA(window, DWLP_USER));
    if (form == nullptr) return FALSE;
    // A C++ exception must not travel through the system code that called this procedure, so it is
    // reported here and the message counts as unhandled.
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
    KeepSystemScalingOff(Handle, true);
    Dpi = GetWindowDpi(Handle);
    ClientUnits = Description.Height;
    CreateFonts();
    MeasureSampleTexts();
    FitWindow(nullptr);
    CreateControls();
    OrderControls();
    RefreshAccessKeys();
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
        case WM_NEXTDLGCTL:
            PostMessageA(Handle, ShowFocusMessage, 0, 0);
            return FALSE;
        case ShowFocusMessage:
            ShowFocus();
            return TRUE;
        case WM_VSCROLL:
        case WM_HSCROLL:
            if (lParam != 0) return FALSE;
            Scroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
            return TRUE;
        case WM_MOUSEWHEEL:
            Scroll(SB_VERT, -1, GET_WHEEL_DELTA_WPARAM(wParam));
            return TRUE;
        case WM_DPICHANGED:
            ChangeDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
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
    const int32_t dpi = Dpi;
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
    Layout = std::make_unique<ControlLayoutClass>(Handle, Font, BoldFont, Unit, RowHeight, Dpi);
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

void TCommonForm::ReleaseFonts() {
    for (HFONT font : {Font, BoldFont, FixedPitchFont}) {
        if (font != nullptr) DeleteObject(font);
    }
    Font = BoldFont = FixedPitchFont = nullptr;
}

// A content that the work area cannot hold gets a scroll bar; the window then takes the work
// area's height (or width) and scrolls its client area.
void TCommonForm::FitWindow(const POINT* origin) {
    const int32_t contentWidth = Description.Width * Unit;
    const int32_t contentHeight = ClientUnits * Unit;
    const RECT work = GetWorkArea(Handle);
    const int32_t workWidth = work.right - work.left;
    const int32_t workHeight = work.bottom - work.top;
    const RECT frame = GetFrameFor(Handle, contentWidth, contentHeight, Dpi);
    const int32_t frameWidth = frame.right - frame.left - contentWidth;
    const int32_t frameHeight = frame.bottom - frame.top - contentHeight;
    const int32_t barWidth = Layout->GetMetric(SM_CXVSCROLL);
    const int32_t barHeight = Layout->GetMetric(SM_CYHSCROLL);
    bool vertical = false;
    bool horizontal = false;
    for (int32_t pass = 0; pass < 2; pass++) {
        vertical = contentHeight + frameHeight + (horizontal ? barHeight : 0) > workHeight;
        horizontal = contentWidth + frameWidth + (vertical ? barWidth : 0) > workWidth;
    }
    const int32_t width = std::min(contentWidth + frameWidth + (vertical ? barWidth : 0), workWidth);
    const int32_t height = std::min(contentHeight + frameHeight + (horizontal ? barHeight : 0), workHeight);
    const POINT start =
        origin != nullptr ? *origin
                          : POINT{work.left + (workWidth - width) / 2, work.top + (workHeight - height) / 2};
    const int32_t clientWidth = width - frameWidth - (vertical ? barWidth : 0);
    const int32_t clientHeight = height - frameHeight - (horizontal ? barHeight : 0);
    const auto place = [&](int32_t windowWidth, int32_t windowHeight) {
        SetWindowPos(Handle, nullptr, FitInto(start.x, windowWidth, work.left, work.right),
                     FitInto(start.y, windowHeight, work.top, work.bottom), windowWidth, windowHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        UpdateScrollBars(clientWidth, clientHeight);
    };
    place(width, height);
    // Where the frame that the system draws differs from the one computed for the DPI (the frame
    // of a window moved to another monitor before the system has scaled it), the client area
    // still gets the size it needs.
    RECT client = {};
    GetClientRect(Handle, &client);
    if (client.right != clientWidth || client.bottom != clientHeight)
        place(width + clientWidth - client.right, height + clientHeight - client.bottom);
}

void TCommonForm::UpdateScrollBars(int32_t clientWidth, int32_t clientHeight) {
    const int32_t content[2] = {Description.Width * Unit, ClientUnits * Unit};
    const int32_t page[2] = {clientWidth, clientHeight};
    for (int32_t bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = content[bar] > page[bar] ? content[bar] - 1 : 0;
        info.nPage = content[bar] > page[bar] ? static_cast<UINT>(page[bar]) : 0;
        SetScrollInfo(Handle, bar, &info, TRUE);
    }
    const int32_t lastX = std::max(0, content[SB_HORZ] - page[SB_HORZ]);
    const int32_t lastY = std::max(0, content[SB_VERT] - page[SB_VERT]);
    ScrollTo(std::min<int32_t>(ScrollPosition.x, lastX), std::min<int32_t>(ScrollPosition.y, lastY));
}

// A scroll bar's request (code) or a turn of the mouse wheel (code -1): the new position, kept in
// the scroll range.
void TCommonForm::Scroll(int32_t bar, int32_t code, int32_t wheel) {
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(Handle, bar, &info) || info.nPage == 0) return;
    const int32_t line = 2 * Unit;
    const int32_t page = static_cast<int32_t>(info.nPage);
    int32_t position = info.nPos;
    switch (code) {
        case -1:
            position -= wheel * 3 * line / WHEEL_DELTA;
            break;
        case SB_LINEUP:
            position -= line;
            break;
        case SB_LINEDOWN:
            position += line;
            break;
        case SB_PAGEUP:
            position -= page;
            break;
        case SB_PAGEDOWN:
            position += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            position = info.nTrackPos;
            break;
        case SB_TOP:
            position = 0;
            break;
        case SB_BOTTOM:
            position = info.nMax;
            break;
        default:
            return;
    }
    position = std::max(0, std::min(position, info.nMax - page + 1));
    if (bar == SB_VERT) {
        ScrollTo(ScrollPosition.x, position);
    } else {
        ScrollTo(position, ScrollPosition.y);
    }
}

void TCommonForm::ScrollTo(int32_t x, int32_t y) {
    if (x == ScrollPosition.x && y == ScrollPosition.y) return;
    ScrollWindowEx(Handle, ScrollPosition.x - x, ScrollPosition.y - y, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    ScrollPosition = {x, y};
    SetScrollPos(Handle, SB_HORZ, x, TRUE);
    SetScrollPos(Handle, SB_VERT, y, TRUE);
}

void TCommonForm::ShowFocus() {
    HWND focus = GetFocus();
    if (focus == nullptr || !IsChild(Handle, focus)) return;
    while (GetParent(focus) != Handle) focus = GetParent(focus);
    const RECT place = GetControlRect(focus);
    RECT client = {};
    GetClientRect(Handle, &client);
    const auto into = [](int32_t start, int32_t end, int32_t size) {
        if (start < 0) return start;
        return end > size ? std::min(start, end - size) : 0;
    };
    const int32_t dx = into(place.left, place.right, client.right);
    const int32_t dy = into(place.top, place.bottom, client.bottom);
    if (dx != 0 || dy != 0) ScrollTo(ScrollPosition.x + dx, ScrollPosition.y + dy);
}

// New fonts and unit for the pixels per inch, every control placed again from the control table
// with the form's own placements, and the window fitted at the place that Windows suggests.
void TCommonForm::ChangeDpi(int32_t dpi, const RECT* suggested) {
    if (dpi <= 0 || dpi == Dpi) return;
    ScrollTo(0, 0);
    const HFONT oldFonts[] = {Font, BoldFont, FixedPitchFont};
    const std::unique_ptr<ArrowGlyphClass> oldGlyphs = std::move(Glyphs);
    Font = BoldFont = FixedPitchFont = nullptr;
    Dpi = dpi;
    CreateFonts();
    MeasureSampleTexts();
    PlaceControls();
    for (HFONT font : oldFonts) {
        if (font != nullptr) DeleteObject(font);
    }
    RECT window = {};
    GetWindowRect(Handle, &window);
    const POINT origin =
        suggested != nullptr ? POINT{suggested->left, suggested->top} : POINT{window.left, window.top};
    FitWindow(&origin);
    FormDpiChanged();
    RedrawWindow(Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void TCommonForm::PlaceControls() {
    for (size_t i = 0; i < States.size(); i++) {
        ControlState& state = States[i];
        const ControlDescription& control = Description.Controls[i];
        if (state.Window == nullptr) continue;
        RECT place = Layout->Place(control);
        if (state.Placement != nullptr) {
            const RECT moved = Layout->Place(*state.Placement);
            OffsetRect(&place, moved.left - place.left, moved.top - place.top);
        }
        if (state.Top >= 0) OffsetRect(&place, 0, state.Top * Unit - place.top);
        if (control.Kind == ControlKind::DropDownList) place.bottom += control.Limit * RowHeight;
        SetWindowPos(state.Window, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        const bool bold = control.Kind == ControlKind::BoldLabel;
        SendMessageA(state.Window, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? BoldFont : Font), FALSE);
        if (state.FixedPitch) SetFixedPitchFont(state.Id);
        if (control.Kind == ControlKind::ListBox) SendMessageA(state.Window, LB_SETITEMHEIGHT, 0, RowHeight);
        if (control.Kind == ControlKind::UpButton || control.Kind == ControlKind::DownButton)
            Glyphs->Apply(state.Window, control.Kind == ControlKind::UpButton);
        if (state.FittedToCaption) FitToCaption(state.Id);
        if (state.HalfColumns) SetHalfColumnWidth(state.Id);
    }
}

void TCommonForm::CreateControls() {
    States.reserve(Description.Controls.size());
    for (const ControlDescription& control : Description.Controls) {
        HWND window = Layout->Create(control);
        if (window != nullptr) KeepSystemScalingOff(window, false);
        States.push_back(ControlState{control.Kind, control.Id, window, -1, false, false, true, true, -1,
                                      nullptr, false, false, false, 0,
                                      control.Caption != nullptr ? control.Caption : ""});
        if (control.Kind == ControlKind::RadioButton) JoinRadioGroup(control);
        if (window == nullptr) continue;
        if (control.Kind == ControlKind::ListBox) {
            SetWindowSubclass(window, ListBoxProc, static_cast<UINT_PTR>(control.Id),
                              reinterpret_cast<DWORD_PTR>(this));
        }
        if (control.Kind == ControlKind::UpButton || control.Kind == ControlKind::DownButton) {
            Glyphs->Apply(window, control.Kind == ControlKind::UpButton);
            AddTooltip(window, control.Caption);
        }
    }
}

void TCommonForm::AddTooltip(HWND button, const char* text) {
    if (Tooltips == nullptr) {
        Tooltips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    if (Tooltips == nullptr) return;
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = const_cast<char*>(text);
    SendMessageA(Tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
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
    // A group is named by the index of its first button: radio buttons at 4, 5 and 6 in one group
    // all hold 4. The first button alone carries the group's TabStopGroup.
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
        // A frame is a group box whose rectangle encloses the control, edges included. Nesting is
        // found from the geometry, as the description has no parent field.
        for (size_t frame = 0; frame < count; frame++) {
            if (frame != i && States[frame].Kind == ControlKind::GroupBox &&
                Contains(places[frame], places[i]))
                chains[i].push_back(frame);
        }
        std::sort(chains[i].begin(), chains[i].end(), [&](size_t a, size_t b) {
            // Outer frames sort first. Two frames of equal size contain each other, and the second
            // test then makes them equal, since a sort must not be told that each comes before the
            // other.
            return Contains(places[a], places[b]) && !Contains(places[b], places[a]);
        });
        chains[i].push_back(i);
    }
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; i++) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const std::vector<size_t>& first = chains[a];
        const std::vector<size_t>& second = chains[b];
        // The first level at which the chains differ decides. For a control A in group box G and a
        // control C outside, the chains G, A and C make G compete with C, so A stays on G's side
        // of C.
        for (size_t level = 0; level < first.size() && level < second.size(); level++) {
            if (first[level] == second[level]) continue;
            const ControlDescription& x = Description.Controls[first[level]];
            const ControlDescription& y = Description.Controls[second[level]];
            if (ReadsBefore(x, y)) return true;
            if (ReadsBefore(y, x)) return false;
            // Two controls at the same reading position keep their order in the table.
            return first[level] < second[level];
        }
        // One chain is the start of the other here, so the shorter one is the group box itself,
        // which comes before its contents.
        return first.size() < second.size();
    });
    HWND previous = HWND_TOP;
    const ControlState* before = nullptr;
    for (size_t index : order) {
        const ControlState& state = States[index];
        if (state.Window == nullptr) continue;
        // Tab order is the Z order of the child windows, so each window is inserted right behind
        // the previous one.
        SetWindowPos(state.Window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Compared with the neighbour in the final order, not in the table: a radio button parted
        // from its group by another control starts a new arrow key group.
        const bool continues = state.Kind == ControlKind::RadioButton && before != nullptr &&
                               before->Kind == ControlKind::RadioButton &&
                               before->RadioGroup == state.RadioGroup;
        SetStyleBit(state.Window, WS_GROUP, !continues);
        previous = state.Window;
        before = &state;
    }
}

void TCommonForm::RefreshAccessKeys() {
    std::vector<ControlState*> shown;
    for (HWND child = GetWindow(Handle, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        for (ControlState& state : States) {
            const bool visible = (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0;
            if (state.Window == child && TakesAccessKey(state) && visible) shown.push_back(&state);
        }
    }
    std::vector<const char*> captions;
    std::vector<char> keys;
    for (const ControlState* state : shown) {
        captions.push_back(state->Caption.c_str());
        keys.push_back(state->AccessKey);
    }
    AccessKeyText::Assign(captions, keys);
    for (size_t i = 0; i < shown.size(); i++) shown[i]->AccessKey = keys[i];
    for (const ControlState& state : States) {
        if (!TakesAccessKey(state)) continue;
        char marked[256];
        AccessKeyText::Mark(state.Caption.c_str(), state.AccessKey, marked, sizeof(marked));
        char now[256] = "";
        GetWindowTextA(state.Window, now, sizeof(now));
        if (std::strcmp(now, marked) != 0) SetWindowTextA(state.Window, marked);
    }
}

bool TCommonForm::TakesAccessKey(const ControlState& state) {
    if (state.Window == nullptr) return false;
    switch (state.Kind) {
        case ControlKind::Button:
        case ControlKind::DefaultButton:
            return state.Id != IDOK && state.Id != IDCANCEL;
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::GroupBox:
            return true;
        case ControlKind::Label:
        case ControlKind::BoldLabel:
            return !state.Caption.empty() && state.Caption.back() == ':';
        default:
            return false;
    }
}

// Of each radio group that is a tab stop, the checked button is the one Tab reaches (the first
// enabled one when the checked one is not enabled); the others are no tab stops.
void TCommonForm::UpdateRadioTabStops() {
    for (const ControlState& group : States) {
        // Handles each group once, at its first button, whose own index equals the group's number.
        if (group.Kind != ControlKind::RadioButton || &group != &States[group.RadioGroup]) continue;
        HWND stop = nullptr;
        for (const ControlState& button : States) {
            if (button.RadioGroup != group.RadioGroup || button.Kind != ControlKind::RadioButton ||
                !IsWindowEnabled(button.Window))
                continue;
            const bool checked = SendMessageA(button.Window, BM_GETCHECK, 0, 0) == BST_CHECKED;
            // The first enabled button is a provisional choice that an enabled checked one
            // replaces. With A enabled and C checked, the stop moves from A to C; if C is disabled
            // it is skipped and A stays.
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
    // Stays null when the focus is on something other than a push button, and the OK button then
    // becomes the default.
    const ControlState* focused = nullptr;
    for (const ControlState& state : States) {
        if (state.Window == focus && IsPushButton(state.Kind)) focused = &state;
    }
    for (const ControlState& state : States) {
        if (!IsPushButton(state.Kind) || state.Window == nullptr) continue;
        const bool isDefault = focused != nullptr ? &state == focused : state.Id == IDOK;
        const LONG wanted = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // The style is sent only when it differs, because BM_SETSTYLE with TRUE redraws the
        // button.
        if ((GetWindowLongA(state.Window, GWL_STYLE) & BS_TYPEMASK) != wanted)
            SendMessageA(state.Window, BM_SETSTYLE, wanted, TRUE);
    }
}

// Before a control that has the keyboard focus is disabled or hidden, the focus moves on to the
// next control in tab order, as Tab moves it; inside a group box, to the next one of the group.
void TCommonForm::PassFocusOn(HWND control) {
    HWND focus = GetFocus();
    if (focus == nullptr || (focus != control && !IsChild(control, focus))) return;
    HWND next = GetNextDlgTabItem(Handle, control, FALSE);
    if (next == nullptr || next == control) return;
    const ControlState* group = FindGroupBox(control);
    for (HWND candidate = next; group != nullptr && candidate != nullptr && candidate != control;
         candidate = GetNextDlgTabItem(Handle, candidate, FALSE)) {
        if (FindGroupBox(candidate) != group) continue;
        next = candidate;
        break;
    }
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
    // SWP_NOCOPYBITS drops the old pixels instead of moving them, as both areas are repainted
    // anyway.
    SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    RepaintArea(control);
}

const TCommonForm::ControlState* TCommonForm::FindGroupBox(HWND control) const {
    const auto index = [&](HWND window) {
        for (size_t i = 0; i < States.size(); i++) {
            if (States[i].Window == window) return i;
        }
        return States.size();
    };
    const size_t inner = index(control);
    if (inner == States.size()) return nullptr;
    const RECT place = Layout->Place(Description.Controls[inner]);
    const ControlState* found = nullptr;
    RECT foundPlace = {};
    for (size_t i = 0; i < States.size(); i++) {
        if (States[i].Kind != ControlKind::GroupBox || i == inner) continue;
        const RECT frame = Layout->Place(Description.Controls[i]);
        if (Contains(frame, place) && (found == nullptr || Contains(foundPlace, frame))) {
            found = &States[i];
            foundPlace = frame;
        }
    }
    return found;
}

void TCommonForm::SetTabOrder(std::span<const int32_t> ids) {
    if (ids.empty()) return;
    HWND previous = GetWindow(GetControl(ids[0]), GW_HWNDPREV);
    if (previous == nullptr) previous = HWND_TOP;
    for (int32_t id : ids) {
        HWND control = GetControl(id);
        SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    }
}

RECT TCommonForm::GetControlRect(HWND control) const {
    RECT place = {};
    GetWindowRect(control, &place);
    // Converts from screen to client coordinates, treating the rectangle as its two corner points.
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
    ReleaseFonts();
    Handle = nullptr;
}

void TCommonForm::Command(int32_t id, uint32_t code) {
    const ControlState* state = FindState(id);
    if (state == nullptr) {
        // Enter and Escape reach the dialog as commands of OK and Cancel.
        if ((id == IDOK || id == IDCANCEL) && code == BN_CLICKED) Dispatch(id, ControlEvent::Click);
        return;
    }
    // Codes that are not in the table, such as EN_SETFOCUS of an edit field, are ignored.
    for (const NotificationEvent& row : NotificationEvents) {
        if (row.Kind == state->Kind && row.Code == code) Dispatch(id, row.Event);
    }
}

void TCommonForm::Dispatch(int32_t id, ControlEvent event) {
    // Setting text by code also makes an edit field send EN_CHANGE. Events that arrive while
    // Refreshing is set are dropped, so they are not taken for the user's input.
    if (Refreshing) return;
    // A form that handles the click of OK or Cancel must close itself, since the default closing
    // applies only when HandleEvent returns false. A disabled OK button blocks the default
    // closing; a form without one can still be closed by Enter.
    if (!HandleEvent(id, event) && event == ControlEvent::Click) {
        if (id == IDCANCEL) Close(IDCANCEL);
        HWND ok = GetControl(IDOK);
        if (id == IDOK && (ok == nullptr || IsWindowEnabled(ok))) Close(IDOK);
    }
    // Closing a modeless form has destroyed the window by now, and there is nothing left to
    // update.
    if (Handle == nullptr) return;
    UpdateRadioTabStops();
    UpdateDefaultButton();
}

bool TCommonForm::HandleEvent(int32_t, ControlEvent) { return false; }

LRESULT CALLBACK TCommonForm::ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR form) {
    // As in DialogProc, exceptions are stopped before they reach the system's code.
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
    // The low word is the nearest row even for a point outside. A high word other than zero marks
    // that case, and the press counts as being on no row.
    if (HIWORD(hit) != 0) return -1;
    return LOWORD(hit);
}

bool TCommonForm::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType == ODT_STATIC) {
        DrawDottedFrame(item);
        return true;
    }
    if (item.CtlType != ODT_LISTBOX) return false;
    // An item of -1 means that the list box is empty, so there is at most a focus rectangle to
    // draw.
    if (item.itemID == static_cast<UINT>(-1)) {
        if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
        return true;
    }
    DrawnItem = &item;
    // Calls HandleEvent directly because Dispatch would drop the event while Refreshing is set and
    // would update tab stops for every row drawn. DrawnItem is valid only during this call.
    const bool handled = HandleEvent(static_cast<int32_t>(item.CtlID), ControlEvent::DrawItem);
    DrawnItem = nullptr;
    if (handled) return true;
    char text[256] = "";
    // LB_GETTEXT takes no buffer size, so the length is checked first: 255 characters fit with the
    // terminator, and a longer row is drawn without text.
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
    // With the null brush Rectangle draws just the outline and keeps the background filled above.
    HGDIOBJ oldBrush = SelectObject(item.hDC, GetStockObject(NULL_BRUSH));
    SetBkMode(item.hDC, TRANSPARENT);
    Rectangle(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
    SelectObject(item.hDC, oldBrush);
    // The pen must be out of the DC before it is deleted.
    SelectObject(item.hDC, oldPen);
    DeleteObject(pen);
}

INT_PTR TCommonForm::ColourControl(HWND control, HDC dc) {
    const ControlState* state = FindState(GetDlgCtrlID(control));
    // The message can name a child window inside a control, which is then coloured as its parent.
    if (state == nullptr) state = FindState(GetDlgCtrlID(GetParent(control)));
    if (state == nullptr || (!state->HasColours && !IsField(state->Kind))) return FALSE;
    const bool enabled = IsWindowEnabled(GetControl(state->Id)) != FALSE;
    // The text follows the style given to SetFieldColours, or the real state if none was given,
    // while the background further down follows the real state.
    const bool enabledStyle = state->HasColours ? state->EnabledStyle : enabled;
    SetTextColor(dc, GetFieldTextColour(enabledStyle, state->Valid));
    if (!IsField(state->Kind)) {
        SetBkMode(dc, TRANSPARENT);
        // The system paints the background with the returned brush. System colour brushes are
        // shared and need no deletion.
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

TCommonForm::ControlState* TCommonForm::FindState(int32_t id) {
    return const_cast<ControlState*>(std::as_const(*this).FindState(id));
}

HWND TCommonForm::GetControl(int32_t id) const { return GetDlgItem(Handle, id); }

void TCommonForm::SetText(int32_t id, const char* text) {
    ControlState* state = FindState(id);
    if (state == nullptr) return (void)SetWindowTextA(GetControl(id), text);
    const bool keyed = TakesAccessKey(*state);
    state->Caption = text;
    if (keyed || TakesAccessKey(*state)) return RefreshAccessKeys();
    SetWindowTextA(state->Window, text);
}

void TCommonForm::SetFieldText(int32_t id, const char* text) {
    HWND control = GetControl(id);
    // A field with the focus is left alone, so a refresh does not overwrite what the user is
    // typing.
    if (control == nullptr || GetFocus() == control) return;
    char current[256] = "";
    GetWindowTextA(control, current, sizeof(current));
    // Setting an equal text would still repaint the field and send EN_CHANGE.
    if (std::strcmp(current, text) != 0) SetWindowTextA(control, text);
}

void TCommonForm::GetText(int32_t id, char* out, int32_t outSize) const {
    if (out == nullptr || outSize <= 0) return;
    out[0] = '\0';
    GetWindowTextA(GetControl(id), out, outSize);
    const ControlState* state = FindState(id);
    if (state == nullptr || state->AccessKey == 0) return;
    char marked[256];
    std::snprintf(marked, sizeof(marked), "%s", out);
    AccessKeyText::Strip(marked, out, outSize);
}

void TCommonForm::Enable(int32_t id, bool enabled) {
    HWND control = GetControl(id);
    // Done while the control is still enabled: a disabled window that keeps the focus would leave
    // the keyboard without a target.
    if (!enabled) PassFocusOn(control);
    EnableWindow(control, enabled);
}

bool TCommonForm::IsEnabled(int32_t id) const { return IsWindowEnabled(GetControl(id)) != FALSE; }

void TCommonForm::SetVisible(int32_t id, bool visible) {
    HWND control = GetControl(id);
    if (control == nullptr || ((GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0) == visible) return;
    if (!visible) PassFocusOn(control);
    ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
    const ControlState* state = FindState(id);
    if (state != nullptr && TakesAccessKey(*state)) RefreshAccessKeys();
    RepaintArea(control);
}

void TCommonForm::SetControlTop(int32_t id, int32_t top) {
    ControlState* state = FindState(id);
    if (state == nullptr || state->Window == nullptr) return;
    state->Top = top;
    RECT place = GetControlRect(state->Window);
    OffsetRect(&place, 0, top * Unit - ScrollPosition.y - place.top);
    MoveControl(state->Window, place);
}

void TCommonForm::SetClientHeight(int32_t height) {
    if (height == ClientUnits) return;
    ClientUnits = height;
    RECT window = {};
    GetWindowRect(Handle, &window);
    const POINT origin = {window.left, window.top};
    FitWindow(&origin);
    RedrawWindow(Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void TCommonForm::SetHalfColumnWidth(int32_t id) {
    ControlState* state = FindState(id);
    if (state == nullptr || state->Window == nullptr) return;
    state->HalfColumns = true;
    RECT client = {};
    GetClientRect(state->Window, &client);
    SendMessageA(state->Window, LB_SETCOLUMNWIDTH, client.right / 2, 0);
}

bool TCommonForm::IsChecked(int32_t id) const {
    return SendMessageA(GetControl(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCommonForm::SetChecked(int32_t id, bool checked) {
    SendMessageA(GetControl(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    const ControlState* state = FindState(id);
    // Dispatch moves the tab stop after a click; a change made by code has to do the same here.
    if (state != nullptr && state->Kind == ControlKind::RadioButton) UpdateRadioTabStops();
}

void TCommonForm::SetFieldColours(int32_t id, bool enabledStyle, bool valid) {
    for (ControlState& state : States) {
        if (state.Id != id) continue;
        // Unchanged colours cause no repaint, so frequent refreshes do not flicker. ColourControl
        // reads the stored values when the control is next painted.
        if (state.HasColours && state.EnabledStyle == enabledStyle && state.Valid == valid) return;
        state.HasColours = true;
        state.EnabledStyle = enabledStyle;
        state.Valid = valid;
        InvalidateRect(GetControl(id), nullptr, TRUE);
    }
}

void TCommonForm::FitToCaption(int32_t id) {
    ControlState* state = FindState(id);
    if (state == nullptr || state->Window == nullptr) return;
    state->FittedToCaption = true;
    char caption[256] = "";
    GetText(id, caption, sizeof(caption));
    const auto font = reinterpret_cast<HFONT>(SendMessageA(state->Window, WM_GETFONT, 0, 0));
    RECT place = GetControlRect(state->Window);
    place.right = place.left + Layout->GetFittedWidth(state->Kind, caption, font);
    MoveControl(state->Window, place);
}

void TCommonForm::PlaceControl(const ControlDescription& control) {
    ControlState* state = FindState(control.Id);
    if (state == nullptr || state->Window == nullptr) return;
    state->Placement = &control;
    HWND window = state->Window;
    RECT place = Layout->Place(control);
    OffsetRect(&place, -ScrollPosition.x, -ScrollPosition.y);
    const RECT now = GetControlRect(window);
    place.right = place.left + (now.right - now.left);
    place.bottom = place.top + (now.bottom - now.top);
    MoveControl(window, place);
}

void TCommonForm::SetFixedPitchFont(int32_t id) {
    ControlState* state = FindState(id);
    if (state != nullptr) state->FixedPitch = true;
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
    // A negative result means the row was not added, and there is no item to attach the flags to.
    if (row < 0) return;
    SendMessageA(list, LB_SETITEMDATA, row, (normal ? NormalRow : 0) | (bold ? BoldRow : 0));
}

int32_t TCommonForm::GetRowCount(int32_t id) const {
    return static_cast<int32_t>(SendMessageA(GetControl(id), LB_GETCOUNT, 0, 0));
}

int32_t TCommonForm::GetSelectedRow(int32_t id) const {
    // LB_GETCURSEL gives -1 when no row is selected, the same value that SelectRow takes to clear
    // the selection.
    return static_cast<int32_t>(SendMessageA(GetControl(id), LB_GETCURSEL, 0, 0));
}

void TCommonForm::SelectRow(int32_t id, int32_t row) {
    HWND list = GetControl(id);
    SendMessageA(list, LB_SETCURSEL, row, 0);
    // A pressed list box holds the mouse capture, and moving the mouse would select a row again.
    // Releasing the capture makes the selection set here last.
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
    // CB_SETCURSEL sends no CBN_SELCHANGE, so no Change event follows.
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
        // Columns lie edge to edge: from a left of 3, widths 60 and 40 cover 3 to 63 and 63 to
        // 103.
        place.right = place.left + columns[i].Width;
        DrawTextA(item.hDC, columns[i].Text, -1, &place,
                  columns[i].Alignment | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        place.left = place.right;
    }
    FinishRow(item, oldFont);
}

int32_t TCommonForm::GetInset(const char* text) const {
    const bool digit = text[0] >= '0' && text[0] <= '9';
    // With a unit of 8, a text starting with a digit is drawn one pixel further left than others;
    // with other units the inset is 2 for both. An empty text counts as not starting with a digit.
    return Unit == 8 && !digit ? 3 : 2;
}

void TCommonForm::FillRow(const DRAWITEMSTRUCT& item, bool normal, bool bold, HGDIOBJ& oldFont) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool enabled = IsWindowEnabled(item.hwndItem) != FALSE;
    int32_t background = enabled ? COLOR_WINDOW : COLOR_BTNFACE;
    int32_t text = normal && enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    if (selected) {
        // The text colour is tested before it is replaced, so a grey row stays recognisable when
        // selected: it gets a grey bar instead of the highlight colour.
        background = text == COLOR_GRAYTEXT ? COLOR_GRAYTEXT : COLOR_HIGHLIGHT;
        text = COLOR_HIGHLIGHTTEXT;
    }
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(background));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(text));
    // The previous font goes back to the caller, which must hand it to FinishRow so that the DC is
    // restored.
    oldFont = SelectObject(item.hDC, bold ? BoldFont : Font);
}

void TCommonForm::FinishRow(const DRAWITEMSTRUCT& item, HGDIOBJ oldFont) const {
    SelectObject(item.hDC, oldFont);
    // DrawFocusRect inverts pixels, so it comes last, over the finished row.
    if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
}

void TCommonForm::ShowError(const char* text, const char* caption) const {
    MessageBoxA(Handle, text, caption, MB_OK | MB_ICONERROR);
}

void TCommonForm::ShowError(const wchar_t* text, const char* caption) const {
    wchar_t title[64] = L"";
    MultiByteToWideChar(CP_ACP, 0, caption, -1, title, 64);
    MessageBoxW(Handle, text, title, MB_OK | MB_ICONERROR);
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
    // Chosen once from the system's ANSI code page and kept. Byte 0x96 is an en dash in the code
    // pages tested below; elsewhere a plain hyphen is used.
    static const char* const minus = IsEnDashCodePage(GetACP()) ? "\x96" : "-";
    return minus;
}

bool TCommonForm::IsEnDashCodePage(uint32_t codePage) {
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258);
}

COLORREF TCommonForm::ValidColour(bool valid) { return valid ? GetSysColor(COLOR_WINDOWTEXT) : Red; }

COLORREF TCommonForm::GetFieldTextColour(bool enabledStyle, bool valid) {
    // The four cases are window text or red for the enabled style, and grey or light red for the
    // disabled one.
    if (enabledStyle) return ValidColour(valid);
    return valid ? GetSysColor(COLOR_GRAYTEXT) : LightRed;
}

bool TCommonForm::IsThemed() {
    // Worked out once per process, so a later theme change is not noticed.
    static const bool themed = [] {
        HMODULE library = LoadLibraryExA("uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (library == nullptr) return false;
        using Query = BOOL(WINAPI*)();
        auto active =
            reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(library, "IsThemeActive")));
        auto app = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(library, "IsAppThemed")));
        // Themes must be active in the system and also applied to this program; a missing function
        // counts as not themed.
        return active != nullptr && app != nullptr && active() != FALSE && app() != FALSE;
    }();
    return themed;
}

int32_t TCommonForm::GetFontHeight(int32_t width, int32_t height, int32_t dpi) {
    // The result is odd because of the final step: at scale 8 and 96 dpi, 3840 / 576 gives 6 and
    // so 13; at 144 dpi, 5760 / 576 gives 10 and so 21.
    return (GetScreenScale(width, height) * dpi * 5 / 576) * 2 + 1;
}

int32_t TCommonForm::GetSpacingUnit(int32_t width, int32_t height, int32_t dpi) {
    // Rounds to an even number of pixels: at 96 dpi, scale 8 gives 864 / 192 = 4 and so 8, and
    // scale 6 gives 672 / 192 = 3 and so 6. At 144 dpi, scale 8 gives 12.
    return (GetScreenScale(width, height) * dpi + 96) / 192 * 2;
}
