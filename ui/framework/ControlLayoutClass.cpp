#include "ControlLayoutClass.h"

#include "User32Function.h"

namespace {

// The window class, styles and extended styles of each kind, and what a control fitted to its
// caption adds to the caption's width: spacing units, and the width of a check mark.
struct KindStyle {
    ControlKind Kind;
    const char* ClassName;
    DWORD Style;
    DWORD ExStyle;
    int32_t FitUnits = 0;
    bool FitCheckMark = false;
};

// Radio buttons carry no WS_TABSTOP here; a form adds it to the first button of a group, as
// TVideoCapabilityForm does.
constexpr KindStyle KindStyles[] = {
    {ControlKind::Label, "STATIC", SS_LEFT, 0},
    {ControlKind::BoldLabel, "STATIC", SS_LEFT, 0},
    {ControlKind::GroupBox, "BUTTON", BS_GROUPBOX, 0, 2},
    {ControlKind::Button, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, 2},
    {ControlKind::DefaultButton, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 2},
    {ControlKind::CheckBox, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 1, true},
    {ControlKind::RadioButton, "BUTTON", BS_AUTORADIOBUTTON, 0, 1, true},
    {ControlKind::Edit, "EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {ControlKind::DropDownList, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0},
    {ControlKind::ListBox, "LISTBOX",
     LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
     WS_EX_CLIENTEDGE},
    {ControlKind::UpButton, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0},
    {ControlKind::DownButton, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0},
    {ControlKind::DottedFrame, "STATIC", SS_OWNERDRAW, 0},
};

const KindStyle& StyleOf(ControlKind kind) {
    for (const KindStyle& style : KindStyles) {
        if (style.Kind == kind) return style;
    }
    // A kind without a row would become a plain label, so a new kind needs its own row above.
    return KindStyles[0];
}

}  // namespace

ControlLayoutClass::ControlLayoutClass(HWND parent, HFONT font, HFONT boldFont, int32_t unit,
                                       int32_t rowHeight, int32_t dpi)
    : Parent(parent), Font(font), BoldFont(boldFont), Unit(unit), RowHeight(rowHeight), Dpi(dpi) {}

HWND ControlLayoutClass::Create(const ControlDescription& control) const {
    const KindStyle& kind = StyleOf(control.Kind);
    const RECT place = Place(control);
    int32_t height = place.bottom - place.top;
    // The height given to a drop-down list at creation includes its dropped part: 8 rows of 16
    // pixels add 128.
    if (control.Kind == ControlKind::DropDownList) height += control.Limit * RowHeight;
    // For a child window the menu argument carries the control id.
    HWND window = CreateWindowExA(
        kind.ExStyle, kind.ClassName, control.Caption != nullptr ? control.Caption : "",
        WS_CHILD | WS_VISIBLE | kind.Style | control.Style, place.left, place.top, place.right - place.left,
        height, Parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.Id)), GetModuleHandleA(nullptr),
        nullptr);
    if (window == nullptr) return nullptr;
    const bool bold = control.Kind == ControlKind::BoldLabel;
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? BoldFont : Font), FALSE);
    // Limit counts characters only for edit fields; 0 leaves the system's default length.
    if (control.Kind == ControlKind::Edit && control.Limit > 0)
        SendMessageA(window, EM_LIMITTEXT, control.Limit, 0);
    return window;
}

RECT ControlLayoutClass::Place(const ControlDescription& control) const {
    const int32_t left = control.Left * Unit;
    const int32_t top = control.Top * Unit;
    const int32_t width = control.Width > 0 ? control.Width * Unit - GetWidthGap(control.Kind)
                                            : GetFittedWidth(control.Kind, control.Caption);
    return RECT{left, top, left + width, top + GetHeight(control)};
}

int32_t ControlLayoutClass::GetHeight(const ControlDescription& control) const {
    if (control.Kind == ControlKind::ListBox && control.Limit > 0) {
        const int32_t scrollBar = (control.Style & WS_HSCROLL) != 0 ? GetMetric(SM_CYHSCROLL) : 0;
        return control.Limit * RowHeight + 2 * GetMetric(SM_CYEDGE) + scrollBar;
    }
    return control.Height * Unit - GetGap(control.Kind);
}

int32_t ControlLayoutClass::GetGap(ControlKind kind) const {
    const bool framed = kind == ControlKind::Button || kind == ControlKind::DefaultButton ||
                        kind == ControlKind::UpButton || kind == ControlKind::DownButton ||
                        kind == ControlKind::Edit || kind == ControlKind::DropDownList;
    // Integer division: a unit of 10 gives 2 pixels, and a unit below 4 gives none.
    return framed ? Unit / 4 : 0;
}

// A label's text ends a quarter unit before the next cell, so that it does not touch a field there.
int32_t ControlLayoutClass::GetWidthGap(ControlKind kind) const {
    return kind == ControlKind::Label || kind == ControlKind::BoldLabel ? Unit / 4 : GetGap(kind);
}

int32_t ControlLayoutClass::GetFittedWidth(ControlKind kind, const char* caption, HFONT font) const {
    const KindStyle& style = StyleOf(kind);
    if (font == nullptr) font = kind == ControlKind::BoldLabel ? BoldFont : Font;
    const int32_t text = GetTextWidth(caption != nullptr ? caption : "", font);
    // A quarter unit of slack, so that the overhang of a last glyph is not clipped.
    return text + style.FitUnits * Unit + Unit / 4 + (style.FitCheckMark ? GetMetric(SM_CXMENUCHECK) : 0);
}

int32_t ControlLayoutClass::GetTextWidth(const char* text, bool bold) const {
    return GetTextWidth(text, bold ? BoldFont : Font);
}

int32_t ControlLayoutClass::GetTextWidth(const char* text, HFONT font) const {
    HDC dc = GetDC(Parent);
    // The font must be selected before measuring, or the width would be that of the context's
    // default font; the old one goes back before the release.
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    SelectObject(dc, old);
    ReleaseDC(Parent, dc);
    return size.cx;
}

int32_t ControlLayoutClass::GetMetric(int32_t metric) const {
    static const auto query = GetUser32Function<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
    return query != nullptr ? query(metric, static_cast<UINT>(Dpi)) : GetSystemMetrics(metric);
}
