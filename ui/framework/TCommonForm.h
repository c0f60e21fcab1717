#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "AccessKeyText.h"
#include "ArrowGlyphClass.h"
#include "ColumnText.h"
#include "ControlEvent.h"
#include "ControlLayoutClass.h"
#include "FormDescription.h"
#include "SampleTextWidths.h"

// The base of every window of the program: a dialog whose controls come from a control table, laid
// out in spacing units derived from the screen, in the "Tahoma" font. It draws owner-drawn list
// rows, colours edit fields by validity, converts field text and hands control events to the
// derived form's handlers (HandleEvent), ignoring those that its own refresh causes.
class TCommonForm {
public:
    explicit TCommonForm(const FormDescription& description);
    virtual ~TCommonForm();
    TCommonForm(const TCommonForm&) = delete;
    TCommonForm& operator=(const TCommonForm&) = delete;

    // Runs the form as a modal dialog of owner until OK or Cancel; IDOK or IDCANCEL (-1 on failure).
    INT_PTR ShowModal(HWND owner);
    // Creates the form as the program's modeless main window; FormCreate runs. False on failure.
    bool CreateMain();
    // FormShow, then the window is shown.
    void Show();
    // Ends a modal dialog with the result, or destroys the main window (which ends the program).
    void Close(INT_PTR result);
    HWND GetHandle() const { return Handle; }
    // The window's pixels per inch, from which its font and spacing unit derive.
    int32_t GetDpi() const { return Dpi; }

    // Controls by id.
    HWND GetControl(int32_t id) const;
    // A caption, shown with the control's access key where it takes one (push buttons but OK and
    // Cancel, check boxes, radio buttons, group boxes, and labels ending in ':' that name the
    // field after them). The keys of the visible controls are unique in the window: each keeps
    // its key while the key is free, and the others take the first free one in tab order.
    void SetText(int32_t id, const char* text);
    // SetText, except into the control that has the keyboard focus, so that typing is not disturbed.
    void SetFieldText(int32_t id, const char* text);
    // The text as shown: a caption without the mark of its access key.
    void GetText(int32_t id, char* out, int32_t outSize) const;
    void Enable(int32_t id, bool enabled);
    bool IsEnabled(int32_t id) const;
    void SetVisible(int32_t id, bool visible);
    // Moves a control to the top of a row of the grid, keeping its left edge.
    void SetControlTop(int32_t id, int32_t top);
    // Gives the client area a height in spacing units, keeping its width and the window's position
    // (moved only as far as it takes to keep it in the monitor's work area).
    void SetClientHeight(int32_t height);
    // A multi-column list box's columns at half its width.
    void SetHalfColumnWidth(int32_t id);
    bool IsChecked(int32_t id) const;
    void SetChecked(int32_t id, bool checked);
    // The text colour of a field or label by the field-colour rule; the background follows whether
    // the control is enabled.
    void SetFieldColours(int32_t id, bool enabledStyle, bool valid);
    // Fits a control's width to its caption in the control's own font, keeping its position.
    void FitToCaption(int32_t id);
    // Moves the control of the description's id to the position that the description gives.
    void PlaceControl(const ControlDescription& control);
    // Puts the controls one after another in the tab order, from the place of the first of them.
    void SetTabOrder(std::span<const int32_t> ids);
    // Draws the control in a fixed-pitch font of the form's height.
    void SetFixedPitchFont(int32_t id);
    // List box rows: the text, drawn grey unless normal, and in bold.
    void ClearRows(int32_t id);
    void AddRow(int32_t id, const char* text, bool normal, bool bold = false);
    int32_t GetRowCount(int32_t id) const;
    int32_t GetSelectedRow(int32_t id) const;
    // Selects a row, or none for -1; a list box that the mouse holds lets it go.
    void SelectRow(int32_t id, int32_t row);
    // Drop-down list items.
    void ClearItems(int32_t id);
    void AddItem(int32_t id, const char* text);
    int32_t GetItemIndex(int32_t id) const;
    void SetItemIndex(int32_t id, int32_t index);

    int32_t GetUnit() const { return Unit; }
    int32_t GetRowHeight() const { return RowHeight; }
    const TEXTMETRICA& GetFontMetrics() const { return Metrics; }
    const SampleTextWidths& GetSampleTextWidths() const { return Samples; }
    // The width in pixels of a text in the form's font.
    int32_t GetTextWidth(const char* text) const { return Layout->GetTextWidth(text); }
    // Spacing units that hold a width in pixels.
    int32_t GetUnitsFor(int32_t pixels) const { return (pixels + Unit - 1) / Unit; }

    // Owner-drawn rows: background (the selection colour when selected), grey text unless normal (a
    // grey background when also selected), the bold font when bold, no prefix processing, a focus
    // rectangle on the focused row.
    void DrawRow(const DRAWITEMSTRUCT& item, const char* text, bool normal, bool bold) const;
    void DrawColumns(const DRAWITEMSTRUCT& item, const ColumnText* columns, int32_t count, bool normal,
                     bool bold) const;

    // A modal message box with the error icon and an OK button.
    void ShowError(const char* text, const char* caption) const;
    // The same with a text in wide characters, which can name any file.
    void ShowError(const wchar_t* text, const char* caption) const;
    // A modal question with Yes and No, No the default; true for Yes.
    bool AskYesNo(const char* text, const char* caption) const;

    static int32_t ParseInt(const char* text);
    static bool FormatInt(int32_t value, char* out, int32_t outSize);
    static int64_t ParseFixed(const char* text, int32_t decimals);
    static bool FormatFixed(int64_t value, int32_t maxLength, int32_t decimals, char* out, int32_t outSize);
    // The en dash (0x96) for the ANSI code pages 874 and 1250 to 1258, else "-"; decided once.
    static const char* GetMinusText();
    static bool IsEnDashCodePage(uint32_t codePage);
    static COLORREF ValidColour(bool valid);
    // Window text or red for an enabled field; grey text or light red for a disabled one.
    static COLORREF GetFieldTextColour(bool enabledStyle, bool valid);
    // Whether the desktop draws themed controls; asked once, false without the theming service.
    static bool IsThemed();
    // The font's cell height and the spacing unit for a screen of width x height pixels at dpi.
    static int32_t GetFontHeight(int32_t width, int32_t height, int32_t dpi);
    static int32_t GetSpacingUnit(int32_t width, int32_t height, int32_t dpi);

protected:
    // Sets Refreshing for its lifetime; control events are ignored meanwhile.
    class RefreshScope {
    public:
        explicit RefreshScope(TCommonForm& form) : Form(form), Outer(form.Refreshing) {
            form.Refreshing = true;
        }
        ~RefreshScope() { Form.Refreshing = Outer; }
        RefreshScope(const RefreshScope&) = delete;
        RefreshScope& operator=(const RefreshScope&) = delete;

    private:
        TCommonForm& Form;
        bool Outer;
    };

    // After the controls are created.
    virtual void FormCreate() {}
    // After a change of the window's pixels per inch has laid the controls out again from the
    // control table and repeated the form's own placements (SetControlTop, SetClientHeight,
    // FitToCaption, PlaceControl, SetFixedPitchFont, SetHalfColumnWidth).
    virtual void FormDpiChanged() {}
    // Before the form is shown.
    virtual void FormShow() {}
    // A control's event; false when the form has no handler for it. Without a handler, clicks of OK
    // (id IDOK, only while enabled) and Cancel (IDCANCEL) close the form with their result.
    virtual bool HandleEvent(int32_t id, ControlEvent event);
    // The row under the mouse for a list box's Click (mouse press) and DoubleClick, -1 for none.
    int32_t GetEventRow() const { return EventRow; }
    // The row to draw for a DrawItem handler.
    const DRAWITEMSTRUCT& GetDrawnItem() const { return *DrawnItem; }

    bool Refreshing = false;

private:
    struct ControlState {
        ControlKind Kind;
        int32_t Id;
        HWND Window = nullptr;
        int32_t RadioGroup = -1;    // a radio button's group: the index of its first button
        bool TabStopGroup = false;  // of a group's first button: the group is a tab stop
        bool HasColours = false;
        bool EnabledStyle = true;
        bool Valid = true;
        // The form's own placements, repeated after a change of pixels per inch.
        int32_t Top = -1;  // in spacing units, from SetControlTop
        const ControlDescription* Placement = nullptr;
        bool FittedToCaption = false;
        bool FixedPitch = false;
        bool HalfColumns = false;
        char AccessKey = 0;   // lower case; 0 for none
        std::string Caption;  // as given, without the access key's mark
    };

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR form);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleListBoxMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
    void Initialize(HWND window);
    void CreateFonts();
    void ReleaseFonts();
    // The window's size for its content, with scroll bars where the monitor's work area is too small,
    // placed at origin (the work area's centre when nullptr) and moved into the work area.
    void FitWindow(const POINT* origin);
    void UpdateScrollBars(int32_t clientWidth, int32_t clientHeight);
    void Scroll(int32_t bar, int32_t code, int32_t wheel = 0);
    void ScrollTo(int32_t x, int32_t y);
    // Scrolls the focused control into view.
    void ShowFocus();
    void ChangeDpi(int32_t dpi, const RECT* suggested);
    void PlaceControls();
    ControlState* FindState(int32_t id);
    void MeasureSampleTexts();
    void CreateControls();
    void JoinRadioGroup(const ControlDescription& control);
    // A tooltip with the text, for buttons that show a glyph.
    void AddTooltip(HWND button, const char* text);
    void OrderControls();
    // The access keys of the visible controls made unique again, and every caption shown with its key.
    void RefreshAccessKeys();
    static bool TakesAccessKey(const ControlState& state);
    void UpdateRadioTabStops();
    void UpdateDefaultButton();
    void PassFocusOn(HWND control);
    void RepaintArea(HWND control) const;
    void MoveControl(HWND control, const RECT& place);
    RECT GetControlRect(HWND control) const;
    // The innermost group box around the control, as placed by the control table; nullptr for none.
    const ControlState* FindGroupBox(HWND control) const;
    void Release();
    void Command(int32_t id, uint32_t code);
    void Dispatch(int32_t id, ControlEvent event);
    bool DrawItem(const DRAWITEMSTRUCT& item);
    static void DrawDottedFrame(const DRAWITEMSTRUCT& item);
    INT_PTR ColourControl(HWND control, HDC dc);
    const ControlState* FindState(int32_t id) const;
    DWORD GetWindowStyle() const;
    int32_t GetRowAt(HWND list, LPARAM point) const;
    int32_t GetInset(const char* text) const;
    void FillRow(const DRAWITEMSTRUCT& item, bool normal, bool bold, HGDIOBJ& oldFont) const;
    void FinishRow(const DRAWITEMSTRUCT& item, HGDIOBJ oldFont) const;

    const FormDescription& Description;
    HWND Handle = nullptr;
    bool Modal = false;
    HFONT Font = nullptr;
    HFONT BoldFont = nullptr;
    HFONT FixedPitchFont = nullptr;
    int32_t Dpi = 96;
    int32_t ClientUnits = 0;  // the client area's height in spacing units
    POINT ScrollPosition = {};
    int32_t Unit = 8;
    int32_t RowHeight = 15;
    TEXTMETRICA Metrics = {};
    SampleTextWidths Samples = {};
    std::unique_ptr<ControlLayoutClass> Layout;
    std::unique_ptr<ArrowGlyphClass> Glyphs;
    HWND Tooltips = nullptr;  // owned by the form's window, destroyed with it
    std::vector<ControlState> States;
    int32_t EventRow = -1;
    const DRAWITEMSTRUCT* DrawnItem = nullptr;
};
