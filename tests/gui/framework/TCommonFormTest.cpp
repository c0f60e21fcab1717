/*
 * Checks the base form and its helpers at two levels. The static functions for font size, grid
 * unit, arrow bitmaps, minus text and field colours are compared with tables of expected values.
 * The rest runs on real windows made from one control table: messages are sent to them, and the
 * tests then read back control rectangles, recorded events or pixels. Canvas supplies the memory
 * DC that rows are drawn into. Sizes are written in the form's grid unit, because the unit depends
 * on the screen the tests run on.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TTestForm.h"
#include "driver/TopDownBitmap.h"
#include "ui/framework/ArrowGlyphClass.h"
#include "ui/framework/TCommonForm.h"

namespace {

constexpr int32_t EditId = 10;
constexpr int32_t LabelId = 11;
constexpr int32_t ListId = 12;
constexpr int32_t FittedId = 13;
constexpr int32_t UpId = 14;
constexpr int32_t ChoiceId = 15;

// The list box has height 0 and is sized by its 4 rows; the button with width 0 is sized by its
// caption. For the edit field the last number is its text limit.
const ControlDescription Controls[] = {
    {ControlKind::Label, LabelId, "Rate:", 1, 1, 5, 2},
    {ControlKind::Edit, EditId, "", 7, 1, 6, 3, 4},
    {ControlKind::ListBox, ListId, "", 1, 5, 20, 0, 4},
    {ControlKind::Button, FittedId, "Delete all", 22, 5, 0, 3},
    {ControlKind::UpButton, UpId, "", 22, 9, 3, 3},
    {ControlKind::DropDownList, ChoiceId, "", 26, 9, 5, 3, 4},
    {ControlKind::DefaultButton, IDOK, "OK", 1, 14, 9, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 11, 14, 9, 3},
};
const FormDescription Form = {"Test", 32, 18, Controls};

// A form created as a main window in this process, destroyed at the end.
class CommonForm : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Window.CreateMain()); }
    RECT ClientRect(int32_t id) const {
        RECT place = {};
        GetWindowRect(Window.GetControl(id), &place);
        // GetWindowRect gives screen coordinates. The rectangle is passed on as two points, its
        // corners, to turn it into client coordinates that can be compared with grid cells.
        MapWindowPoints(nullptr, Window.GetHandle(), reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
    TTestForm Window{Form};
};

// A 24-bit bitmap selected into a memory DC, for drawing rows into.
class Canvas {
public:
    Canvas(int32_t width, int32_t height) : Width(width), Height(height) {
        BITMAPINFO info = TopDownBitmap(width, height);
        Dc = CreateCompatibleDC(nullptr);
        Bitmap = CreateDIBSection(Dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&Pixels), nullptr, 0);
        // The DC's first bitmap is kept because it has to go back in before ours can be deleted.
        Old = SelectObject(Dc, Bitmap);
    }
    ~Canvas() {
        // The order matters: GDI does not delete a bitmap that is still selected into a DC.
        SelectObject(Dc, Old);
        DeleteObject(Bitmap);
        DeleteDC(Dc);
    }
    COLORREF At(int32_t x, int32_t y) const {
        // GDI may hold drawing back in a batch. Reading the bitmap's memory directly needs that
        // batch finished first, or old pixels could be seen.
        GdiFlush();
        // One 32-bit word holds a pixel, so rows follow each other without padding. Red is in bits
        // 16 to 23 and blue in the lowest byte, the reverse of a COLORREF, hence the rebuilding
        // with RGB.
        const uint32_t p = Pixels[y * Width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Counts exact matches; pixels blended at the edge of a smoothed glyph are left out.
    int32_t Count(COLORREF colour) const {
        int32_t count = 0;
        for (int32_t y = 0; y < Height; y++) {
            for (int32_t x = 0; x < Width; x++) count += At(x, y) == colour ? 1 : 0;
        }
        return count;
    }
    HDC Dc;
    int32_t Width;
    int32_t Height;

private:
    HBITMAP Bitmap;
    HGDIOBJ Old;
    uint32_t* Pixels = nullptr;
};

}  // namespace

// At 96 dpi the larger font and unit start at exactly 720 x 576: one pixel less in either
// direction gives 11 and 6. Above 96 dpi the unit grows in proportion, as in 8 * 144 / 96 = 12.
TEST(FormMetrics, FontHeightAndSpacingUnitFollowScreenSizeAndDpi) {
    const struct {
        int32_t Width, Height, Dpi, FontHeight, Unit;
    } cases[] = {
        {1280, 1024, 96, 13, 8},   {720, 576, 96, 13, 8},     {719, 576, 96, 11, 6},
        {720, 575, 96, 11, 6},     {640, 480, 96, 11, 6},     {1920, 1080, 120, 17, 10},
        {1920, 1080, 144, 21, 12}, {3840, 2160, 192, 27, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height) + " at " +
                     std::to_string(c.Dpi));
        EXPECT_EQ(TCommonForm::GetFontHeight(c.Width, c.Height, c.Dpi), c.FontHeight);
        EXPECT_EQ(TCommonForm::GetSpacingUnit(c.Width, c.Height, c.Dpi), c.Unit);
    }
}

// An id is 100 for up or 200 for down, plus 10 when themed, plus a size step. Units 9 and 10 share
// step 1 and 11 takes step 2. Unit 6 stays at step 0 and unit 40 at step 8, so the id cannot leave
// the range of existing bitmaps.
TEST(ArrowGlyphs, TheBitmapFollowsUnitAndTheming) {
    const struct {
        int32_t Unit;
        bool Themed;
        int32_t Up, Down;
    } cases[] = {
        {6, false, 100, 200},  {8, false, 100, 200}, {8, true, 110, 210},
        {9, false, 101, 201},  {10, true, 111, 211}, {11, false, 102, 202},
        {16, false, 104, 204}, {23, true, 118, 218}, {40, false, 108, 208},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("unit " + std::to_string(c.Unit) + (c.Themed ? " themed" : ""));
        EXPECT_EQ(ArrowGlyphClass::GetBitmapId(true, c.Themed, c.Unit), c.Up);
        EXPECT_EQ(ArrowGlyphClass::GetBitmapId(false, c.Themed, c.Unit), c.Down);
    }
}

TEST(ArrowGlyphs, EveryBitmapIsInTheResourcesWithItsSizeAndColours) {
    // Covers the nine size steps. The division drops the remainder: for step 3 the plain bitmap is
    // 9 + 9 / 2 = 13 wide and 17 high, and the themed one is 2 * (7 + 4) = 22 wide and 15 high.
    for (int32_t i = 0; i <= 8; i++) {
        const struct {
            int32_t Id, Width, Height, Bits;
        } bitmaps[] = {
            {100 + i, 9 + 3 * i / 2, 11 + 2 * i, 1},
            {200 + i, 9 + 3 * i / 2, 11 + 2 * i, 1},
            {110 + i, 2 * (7 + 3 * i / 2), 9 + 2 * i, 4},
            {210 + i, 2 * (7 + 3 * i / 2), 9 + 2 * i, 4},
        };
        for (const auto& b : bitmaps) {
            SCOPED_TRACE("bitmap " + std::to_string(b.Id));
            // A null module means the running program, so the bitmaps must be linked into the test
            // program itself. Type 2 is the bitmap resource type.
            HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(b.Id), MAKEINTRESOURCEA(2));
            ASSERT_NE(resource, nullptr);
            // A bitmap resource has no file header; its data starts with the info header, so it
            // can be read through this pointer.
            const auto* header =
                static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, resource)));
            EXPECT_EQ(header->biWidth, b.Width);
            EXPECT_EQ(header->biHeight, b.Height);
            EXPECT_EQ(header->biBitCount, b.Bits);
        }
    }
    EXPECT_EQ(ArrowGlyphClass::GetBitmapId(true, false, 8), 100);
}

TEST(MinusText, TheEnDashBelongsToTheThaiAndWindows125xCodePages) {
    for (uint32_t codePage : {874u, 1250u, 1252u, 1255u, 1258u})
        EXPECT_TRUE(TCommonForm::IsEnDashCodePage(codePage));
    // 1249 and 1259 lie just outside the accepted range of 1250 to 1258, which catches a limit
    // that is off by one.
    for (uint32_t codePage : {437u, 850u, 932u, 936u, 1249u, 1259u, 65001u}) {
        EXPECT_FALSE(TCommonForm::IsEnDashCodePage(codePage)) << codePage;
    }
}

TEST(MinusText, FollowsTheProcessCodePage) {
    // The variable lets a run under another code page say which one it expects; without it 1252 is
    // assumed.
    const char* expected = std::getenv("VELTRANE_EXPECTED_ACP");
    const uint32_t codePage = expected != nullptr ? static_cast<uint32_t>(std::atoi(expected)) : 1252u;
    // Stops here if the process does not run in the expected code page, since the text below
    // depends on it.
    ASSERT_EQ(GetACP(), codePage);
    // Byte 0x96 is the en dash in code page 1252.
    EXPECT_STREQ(TCommonForm::GetMinusText(), codePage == 1252 ? "\x96" : "-");
}

// The first argument is the enabled style, the second the validity. An invalid value stays reddish
// even in the disabled style, only paler, so the error remains visible.
TEST(FieldColours, TextByValidityAndStyle) {
    EXPECT_EQ(TCommonForm::GetFieldTextColour(true, true), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(TCommonForm::GetFieldTextColour(true, false), RGB(255, 0, 0));
    EXPECT_EQ(TCommonForm::GetFieldTextColour(false, true), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(TCommonForm::GetFieldTextColour(false, false), RGB(255, 127, 128));
    EXPECT_EQ(TCommonForm::ValidColour(false), RGB(255, 0, 0));
}

// Without SetFieldColours the text colour follows the control's enabled state. Once set, the given
// style and validity decide the text, while the background still follows enabling: an enabled
// field with disabled style and an invalid value gets pale red on the window colour. The edit
// field's default cases come first because the window is shared by the whole table.
TEST_F(CommonForm, FieldsAreColouredByStateAndBackgroundByEnabling) {
    const struct {
        int32_t Id;
        bool Enabled, SetColours, EnabledStyle, Valid;
        COLORREF Text;
        int32_t Background;
    } cases[] = {
        {EditId, true, false, true, true, GetSysColor(COLOR_WINDOWTEXT), COLOR_WINDOW},
        {EditId, false, false, true, true, GetSysColor(COLOR_GRAYTEXT), COLOR_BTNFACE},
        {EditId, true, true, true, false, RGB(255, 0, 0), COLOR_WINDOW},
        {EditId, true, true, false, false, RGB(255, 127, 128), COLOR_WINDOW},
        {EditId, false, true, false, false, RGB(255, 127, 128), COLOR_BTNFACE},
        {ListId, false, false, true, true, GetSysColor(COLOR_GRAYTEXT), COLOR_BTNFACE},
        {LabelId, true, true, false, true, GetSysColor(COLOR_GRAYTEXT), COLOR_BTNFACE},
    };
    // Its pixels are not looked at; the canvas is there for its DC, which receives the text
    // colour.
    Canvas canvas(4, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE("control " + std::to_string(c.Id) + (c.Enabled ? " enabled" : " disabled"));
        Window.Enable(c.Id, c.Enabled);
        if (c.SetColours) Window.SetFieldColours(c.Id, c.EnabledStyle, c.Valid);
        // A disabled edit control asks for its colours with WM_CTLCOLORSTATIC instead of
        // WM_CTLCOLOREDIT, so the message has to follow the enabled state.
        const UINT message = c.Id == ListId ? WM_CTLCOLORLISTBOX
                             : c.Enabled    ? WM_CTLCOLOREDIT
                                            : WM_CTLCOLORSTATIC;
        const LRESULT brush = SendMessageA(Window.GetHandle(), message, reinterpret_cast<WPARAM>(canvas.Dc),
                                           reinterpret_cast<LPARAM>(Window.GetControl(c.Id)));
        // The reply to the message is the background brush. System colour brushes are shared by
        // the system, so comparing handles is enough.
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(c.Background));
        EXPECT_EQ(GetTextColor(canvas.Dc), c.Text);
    }
}

TEST_F(CommonForm, ControlsArePlacedInTheGridInTheTahomaFont) {
    const int32_t unit = Window.GetUnit();
    RECT client = {};
    GetClientRect(Window.GetHandle(), &client);
    EXPECT_EQ(client.right, 32 * unit);
    EXPECT_EQ(client.bottom, 18 * unit);

    const RECT edit = ClientRect(EditId);
    EXPECT_EQ(edit.left, 7 * unit);
    EXPECT_EQ(edit.top, 1 * unit);
    // Framed controls leave a quarter unit free to their right and below, so neighbours never touch.
    EXPECT_EQ(edit.right - edit.left, 6 * unit - unit / 4);
    EXPECT_EQ(edit.bottom - edit.top, 3 * unit - unit / 4);
    EXPECT_EQ(SendMessageA(Window.GetControl(EditId), EM_GETLIMITTEXT, 0, 0), 4);

    const RECT list = ClientRect(ListId);
    // Four whole rows plus the sunken edge above and below them, so no row is cut off.
    EXPECT_EQ(list.bottom - list.top, 4 * Window.GetRowHeight() + 2 * GetSystemMetrics(SM_CYEDGE));
    EXPECT_EQ(SendMessageA(Window.GetControl(ListId), LB_GETITEMHEIGHT, 0, 0), Window.GetRowHeight());

    // A button of width 0 fits its caption; FitToCaption fits it again after the caption changes.
    const RECT fitted = ClientRect(FittedId);
    // With a unit of 8 the button is 18 pixels wider than its caption.
    EXPECT_EQ(fitted.right - fitted.left, Window.GetSampleTextWidths().DeleteAll + 2 * unit + unit / 4);
    Window.SetText(FittedId, "Delete");
    Window.FitToCaption(FittedId);
    const RECT refitted = ClientRect(FittedId);
    // Fitting again moves the right side only.
    EXPECT_EQ(refitted.left, fitted.left);
    EXPECT_EQ(refitted.right - refitted.left, Window.GetSampleTextWidths().Delete + 2 * unit + unit / 4);

    EXPECT_EQ(Window.GetUnitsFor(3 * unit), 3);
    // Pixels are rounded up to whole units: with a unit of 8, 24 pixels need 3 units and 25 need
    // 4.
    EXPECT_EQ(Window.GetUnitsFor(3 * unit + 1), 4);

    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(Window.GetControl(EditId), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    EXPECT_STREQ(font.lfFaceName, "Tahoma");
    HDC screen = GetDC(nullptr);
    // Reads the same screen size and resolution that the static functions take, so the form's real
    // font and unit can be checked against them on whatever screen is in use.
    const int32_t dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int32_t width = GetSystemMetrics(SM_CXSCREEN);
    const int32_t height = GetSystemMetrics(SM_CYSCREEN);
    // The height is positive, which in a LOGFONT means the height of the character cell, not of
    // the characters alone.
    EXPECT_EQ(font.lfHeight, TCommonForm::GetFontHeight(width, height, dpi));
    EXPECT_EQ(unit, TCommonForm::GetSpacingUnit(width, height, dpi));
    // The right side is the width of 26 digits, a loose lower bound that does not depend on exact
    // glyph widths.
    EXPECT_GT(Window.GetSampleTextWidths().Letters, 52 * Window.GetSampleTextWidths().Digit / 2);
    EXPECT_GT(Window.GetSampleTextWidths().BoldResolution, Window.GetSampleTextWidths().Resolution);
}

// Selection changes both colours. A greyed row that is selected takes the grey as its background
// and keeps the highlight text, so it differs from a normal selected row and stays readable.
TEST_F(CommonForm, RowsAreDrawnBySelectionGreyingAndFocus) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const struct {
        const char* Name;
        UINT State;
        bool Normal;
        COLORREF Background, Text;
    } cases[] = {
        {"plain", 0, true, window, text},
        {"grey", 0, false, window, grey},
        {"selected", ODS_SELECTED, true, highlight, highlightText},
        {"selected grey", ODS_SELECTED, false, grey, highlightText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Canvas canvas(120, Window.GetRowHeight());
        DRAWITEMSTRUCT item = {ODT_LISTBOX,
                               ListId,
                               0,
                               ODA_DRAWENTIRE,
                               c.State,
                               Window.GetControl(ListId),
                               canvas.Dc,
                               RECT{0, 0, canvas.Width, canvas.Height},
                               0};
        // An ampersand is drawn as itself.
        Window.DrawRow(item, "&&&&", c.Normal, false);
        EXPECT_EQ(canvas.At(0, 0), c.Background);
        // Opposite corners lie outside the text, so both having the background colour shows that
        // the whole row was filled.
        EXPECT_EQ(canvas.At(canvas.Width - 1, canvas.Height - 1), c.Background);
        // Smoothed glyph edges may have blended colours, so the test asks for a minimum of pure
        // text pixels rather than a fixed number.
        EXPECT_GT(canvas.Count(c.Text), 10);
    }
    Canvas canvas(120, Window.GetRowHeight());
    DRAWITEMSTRUCT item = {ODT_LISTBOX,
                           ListId,
                           0,
                           ODA_DRAWENTIRE,
                           ODS_FOCUS,
                           Window.GetControl(ListId),
                           canvas.Dc,
                           RECT{0, 0, canvas.Width, canvas.Height},
                           0};
    Window.DrawRow(item, "", true, false);
    // With no text, pixels of another colour can come only from the focus mark. More than 120 of
    // them must differ, one row's width. A frame dotted at every second pixel has about 120 plus
    // the row height, while a single line along one side would not be enough.
    EXPECT_LT(canvas.Count(window), canvas.Width * canvas.Height - canvas.Width);
}

TEST_F(CommonForm, ColumnsAreDrawnSideBySideInTheirWidths) {
    Canvas canvas(200, Window.GetRowHeight());
    DRAWITEMSTRUCT item = {ODT_LISTBOX,
                           ListId,
                           0,
                           ODA_DRAWENTIRE,
                           0,
                           Window.GetControl(ListId),
                           canvas.Dc,
                           RECT{0, 0, canvas.Width, canvas.Height},
                           0};
    // The first column is empty but 100 wide, so the text pixels found below belong to the second,
    // right-aligned one.
    const ColumnText columns[] = {{"", 100, DT_LEFT}, {"8888", 90, DT_RIGHT}};
    Window.DrawColumns(item, columns, 2, true, true);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    // Starting values for the search: if nothing is drawn, right stays 0 and the last check fails.
    int32_t left = canvas.Width, right = 0;
    for (int32_t x = 0; x < canvas.Width; x++) {
        for (int32_t y = 0; y < canvas.Height; y++) {
            if (canvas.At(x, y) != text) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    // With a unit of 8 the columns start 3 pixels in, so the second spans 103 to 193. The digits
    // must lie inside it and end within 10 pixels of its right side.
    const int32_t inset = Window.GetUnit() == 8 ? 3 : 2;
    EXPECT_GT(left, inset + 100);
    EXPECT_LT(right, inset + 190);
    EXPECT_GT(right, inset + 180);
}

TEST_F(CommonForm, RefreshingIgnoresTheEventsItCausesAndSparesTheFocusedField) {
    // Changing an edit field's text makes Windows notify the form at once, while the refresh scope
    // is still active, so no event may be recorded. The same call outside the scope gives one
    // Change.
    Window.WhileRefreshing([&] { Window.SetText(EditId, "12"); });
    EXPECT_TRUE(Window.Events.empty());
    Window.SetText(EditId, "13");
    ASSERT_EQ(Window.Events.size(), 1u);
    EXPECT_EQ(Window.Events[0], (TTestForm::Event{EditId, ControlEvent::Change, -1}));

    ShowWindow(Window.GetHandle(), SW_SHOW);
    SetFocus(Window.GetControl(EditId));
    // The remaining checks depend on the field really having the focus, so the test stops here if
    // it was not given.
    ASSERT_EQ(GetFocus(), Window.GetControl(EditId));
    // SetFieldText must not overwrite what the user is typing: "13" stays while the field has the
    // focus, and "99" is taken once the focus has moved to OK.
    Window.SetFieldText(EditId, "99");
    char text[16];
    Window.GetText(EditId, text, sizeof(text));
    EXPECT_STREQ(text, "13");
    SetFocus(Window.GetControl(IDOK));
    EXPECT_EQ(Window.Events.back(), (TTestForm::Event{EditId, ControlEvent::Exit, -1}));
    Window.SetFieldText(EditId, "99");
    Window.GetText(EditId, text, sizeof(text));
    EXPECT_STREQ(text, "99");
}

TEST_F(CommonForm, DropDownListsHoldTheirItemsAndReportTheUsersChoice) {
    for (const char* item : {" -", " +"}) Window.AddItem(ChoiceId, item);
    Window.SetItemIndex(ChoiceId, 1);
    EXPECT_EQ(Window.GetItemIndex(ChoiceId), 1);
    // Selecting an item from code makes a combo box send no notification, so the user's choice has
    // to be imitated with the message below.
    EXPECT_TRUE(Window.Events.empty());
    // The low word carries the control id and the high word the notification code, as a combo box
    // sends them to its parent.
    SendMessageA(Window.GetHandle(), WM_COMMAND, MAKEWPARAM(ChoiceId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Window.GetControl(ChoiceId)));
    ASSERT_EQ(Window.Events.size(), 1u);
    EXPECT_EQ(Window.Events[0], (TTestForm::Event{ChoiceId, ControlEvent::Change, -1}));
    Window.ClearItems(ChoiceId);
    EXPECT_EQ(SendMessageA(Window.GetControl(ChoiceId), CB_GETCOUNT, 0, 0), 0);
}

TEST_F(CommonForm, AMousePressOnAListBoxReportsTheRowUnderIt) {
    for (const char* row : {"a", "b", "c"}) Window.AddRow(ListId, row, true);
    const int32_t height = Window.GetRowHeight();
    HWND list = Window.GetControl(ListId);
    // The y position is the middle of row 1. The second press is at the middle of row 3, which is
    // inside the 4-row box but below the three rows present, so it must report -1.
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, height + height / 2));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, height + height / 2));
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3 * height + height / 2));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 3 * height + height / 2));
    std::vector<TTestForm::Event> clicks;
    for (const TTestForm::Event& event : Window.Events) {
        // A press may raise other events as well; only the clicks matter here.
        if (event.Kind == ControlEvent::Click) clicks.push_back(event);
    }
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], (TTestForm::Event{ListId, ControlEvent::Click, 1}));
    EXPECT_EQ(clicks[1], (TTestForm::Event{ListId, ControlEvent::Click, -1}));
}

// The keys are posted while the dialog is being created and wait in the queue until its modal loop
// reads them. The result is the id of the button that closed it.
TEST(ModalForm, OkAndEnterCloseWithOkOnlyWhileOkIsEnabledCancelAndEscapeWithCancel) {
    const struct {
        const char* Name;
        bool OkEnabled;
        // In the last case Enter must do nothing, so Escape follows it; without that key the
        // dialog would stay open and the test would not end.
        std::vector<UINT> Keys;
        INT_PTR Result;
    } cases[] = {
        {"enter", true, {VK_RETURN}, IDOK},
        {"escape", true, {VK_ESCAPE}, IDCANCEL},
        {"enter while OK is disabled", false, {VK_RETURN, VK_ESCAPE}, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestForm dialog(Form, [&](TTestForm& form) {
            // The test form then reports clicks as not handled, which leaves closing on OK and
            // Cancel to the base form.
            form.HandlesClicks = false;
            form.Enable(IDOK, c.OkEnabled);
            for (UINT key : c.Keys) {
                PostMessageA(form.GetControl(EditId), WM_KEYDOWN, key, 1);
                // The value describes a normal key release: repeat count 1, with the top two bits
                // saying that the key was down and is now going up.
                PostMessageA(form.GetControl(EditId), WM_KEYUP, key, 0xC0000001);
            }
        });
        EXPECT_EQ(dialog.ShowModal(nullptr), c.Result);
    }
}
