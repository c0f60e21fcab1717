/*
 * Drives a program running in another process through window messages and reads its state back,
 * for GUI tests. Start launches the program, WaitForWindow finds its windows by process, class and
 * owner, and the handles found go with control ids into the actions and queries. Clicks that open
 * or close dialogs and key presses are posted, so the caller can poll for their effect; Click,
 * Type and the selections are sent and return after the program has handled them. RunSteps plays a
 * table of steps over these methods and reports the first failure as text. Colours and paint
 * checks read the screen itself, so the window must lie uncovered.
 */
#include "WindowDriverClass.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "TopDownBitmap.h"
#include "ui/framework/AccessKeyText.h"

namespace {

// Pause between two looks in the wait loops. They add up these pauses instead of reading a clock,
// so the time spent looking comes on top of a timeout, and a timeout of 0 still looks once.
constexpr uint32_t PollMs = 20;

// What WaitForWindow passes through EnumWindows: three criteria and the result. Owner nullptr
// matches only windows without an owner, and Found stays nullptr when nothing matches.
struct WindowSearch {
    DWORD ProcessId;
    const char* ClassName;
    HWND Owner;
    HWND Found;
};

// TRUE lets EnumWindows go on to the next window, FALSE ends it at the first match.
BOOL CALLBACK MatchWindow(HWND window, LPARAM search) {
    auto& wanted = *reinterpret_cast<WindowSearch*>(search);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    char className[64] = "";
    GetClassNameA(window, className, sizeof(className));
    // The owner tells nested dialogs apart, since they share process and class. The visibility
    // test skips a dialog that has been created but not shown yet.
    if (processId != wanted.ProcessId || !IsWindowVisible(window) ||
        lstrcmpA(className, wanted.ClassName) != 0 || GetWindow(window, GW_OWNER) != wanted.Owner) {
        return TRUE;
    }
    wanted.Found = window;
    return FALSE;
}

// Text that another process's control returns as UTF-16, in the ANSI code page.
std::string ToAnsi(const std::vector<wchar_t>& text) {
    char out[1024] = "";
    // Length -1 converts up to the terminating zero, so the vector must hold one; the callers
    // allocate one element more than the text for it.
    WideCharToMultiByte(CP_ACP, 0, text.data(), -1, out, sizeof(out), nullptr, nullptr);
    return out;
}

// The pixels of a rectangle of the screen.
std::vector<RGBQUAD> CapturePixels(const RECT& place) {
    const int32_t width = place.right - place.left;
    const int32_t height = place.bottom - place.top;
    // An empty rectangle gives no pixels, which ReadTextColour reports as NoText.
    if (width <= 0 || height <= 0) return {};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context, so the old one
    // goes back first.
    SelectObject(memory, old);
    // Rows from the top at 32 bits have no padding, so pixel (x, y) is element y * width + x.
    // CompareWithRedrawn relies on this order.
    BITMAPINFO info = TopDownBitmap(width, height);
    std::vector<RGBQUAD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Two empty captures are the same; memcmp is not reached for them, as data() may then be null.
bool SamePixels(const std::vector<RGBQUAD>& a, const std::vector<RGBQUAD>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(RGBQUAD)) == 0);
}

// Indexed by TextColour, so the order must follow that enum.
const char* const ColourNames[] = {"no text", "normal", "grey", "red", "light red"};

// The kinds of text pixel found, from the strongest evidence: pure red, light red, black, grey.
// Antialiased edges blend the text colour with the background, so each kind is recognised by the
// pixels that only its colour gives.
TextColour ClassifyPixels(const std::vector<RGBQUAD>& pixels) {
    // One matching pixel sets a flag. The ranges for red and light red do not overlap: (255, 0, 0)
    // passes the first test, while (255, 127, 128) fails it on green and passes the second.
    bool red = false, lightRed = false, black = false, grey = false;
    for (const RGBQUAD& pixel : pixels) {
        const int r = pixel.rgbRed, g = pixel.rgbGreen, b = pixel.rgbBlue;
        red = red || (r >= 200 && g <= 80 && b <= 80);
        lightRed = lightRed || (r >= 200 && g >= 100 && g <= 170 && b >= 100 && b <= 170);
        black = black || (r <= 70 && g <= 70 && b <= 70);
        grey = grey || (r >= 80 && r <= 170 && std::abs(r - g) <= 12 && std::abs(g - b) <= 12);
    }
    // The order matters because blends look like weaker colours: pure red half mixed with white is
    // about (255, 128, 128), a light red, and black mixed with white gives grey.
    if (red) return Red;
    if (lightRed) return LightRed;
    if (black) return Normal;
    return grey ? Grey : NoText;
}

// Text beyond 511 characters is cut off by snprintf.
std::string Describe(const char* what, int32_t id, const std::string& detail) {
    char text[512];
    snprintf(text, sizeof(text), "%s of control %d: %s", what, static_cast<int>(id), detail.c_str());
    return text;
}

// "" when the actual value is the expected one, else what differs.
std::string CompareText(const char* what, int32_t id, const std::string& actual,
                        const std::string& expected) {
    return actual == expected ? "" : Describe(what, id, "\"" + actual + "\", expected \"" + expected + "\"");
}

// A row count of 3 where 4 was expected reads "row count of control 12: 3, expected 4" for control
// 12.
std::string CompareNumber(const char* what, int32_t id, int32_t actual, int32_t expected) {
    return actual == expected
               ? ""
               : Describe(what, id, std::to_string(actual) + ", expected " + std::to_string(expected));
}

// expected is 1 for the state named on, 0 for off.
std::string CompareState(const char* what, int32_t id, bool actual, int32_t expected, const char* on,
                         const char* off) {
    // Naming the actual state is enough, because the expected one is its opposite.
    return actual == (expected != 0) ? "" : Describe(what, id, actual ? on : off);
}

}  // namespace

// A program still running is ended with its driver, so a test that stops early leaves no process
// behind.
WindowDriverClass::~WindowDriverClass() { EndProcess(); }

void WindowDriverClass::EndProcess() {
    // A null handle means that nothing was started or that it was already ended. Clearing Process
    // below makes a second call harmless to the closed handles.
    if (Process.hProcess == nullptr) return;
    // A wait of 0 ms only asks whether the process still runs; one that has exited is not
    // terminated.
    if (WaitForSingleObject(Process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(Process.hProcess, 255);
    CloseHandle(Process.hThread);
    CloseHandle(Process.hProcess);
    Process = {};
}

// Folder of the running test executable with its trailing separator: C:\t\gui.exe gives C:\t\.
// Without a separator npos + 1 wraps to 0 and the result is empty.
std::string WindowDriverClass::ProgramFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof(path));
    const std::string file(path);
    return file.substr(0, file.find_last_of("\\/") + 1);
}

// One driver holds one program: an earlier one is ended before its handles are overwritten.
bool WindowDriverClass::Start(const std::string& program, const std::string& arguments) {
    EndProcess();
    // The quotes keep a path with spaces together, as CreateProcessA gets no separate application
    // name and takes the program from the command line.
    std::string commandLine = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &Process)) {
        return false;
    }
    // Waits up to 10 seconds until the program is ready for input. The result is not checked, so
    // true means only that the process was created.
    WaitForInputIdle(Process.hProcess, 10000);
    return true;
}

// Returns -1 when the program is still running after the timeout. The handles stay open until
// EndProcess.
int32_t WindowDriverClass::WaitForExit(uint32_t timeoutMs) {
    if (WaitForSingleObject(Process.hProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(Process.hProcess, &code);
    return static_cast<int32_t>(code);
}

HWND WindowDriverClass::WaitForWindow(const char* className, HWND owner, uint32_t timeoutMs) const {
    for (uint32_t waited = 0; waited <= timeoutMs; waited += PollMs) {
        WindowSearch search = {Process.dwProcessId, className, owner, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.Found != nullptr) return search.Found;
        Sleep(PollMs);
    }
    return nullptr;
}

// Posting returns before the button's handler runs. A sent click would block here for as long as
// the handler shows a modal dialog. True means the click was queued, not that it was handled.
bool WindowDriverClass::PostClick(HWND window, int32_t id) const {
    HWND button = GetDlgItem(window, id);
    return button != nullptr && IsWindowEnabled(button) && PostMessageA(button, BM_CLICK, 0, 0);
}

HWND WindowDriverClass::ClickToOpen(HWND window, int32_t id, uint32_t timeoutMs) const {
    // "#32770" is the system's window class for dialogs, message boxes included. The new dialog
    // must be owned by the window whose button was clicked.
    return PostClick(window, id) ? WaitForWindow("#32770", window, timeoutMs) : nullptr;
}

bool WindowDriverClass::ClickToClose(HWND dialog, int32_t id, uint32_t timeoutMs) const {
    return PostClick(dialog, id) && WaitForClose(dialog, timeoutMs);
}

// For a message after which the program either shows a dialog or exits. nullptr stands for an
// exit, a timeout and a failed post alike; WaitForExit can tell whether the process has ended.
HWND WindowDriverClass::PostToOpenOrEnd(HWND target, HWND owner, UINT message, WPARAM wParam,
                                        uint32_t timeoutMs) const {
    if (!PostMessageA(target, message, wParam, 0)) return nullptr;
    for (uint32_t waited = 0; waited <= timeoutMs; waited += PollMs) {
        HWND dialog = WaitForWindow("#32770", owner, 0);
        if (dialog != nullptr) return dialog;
        // Waiting on the process serves as the pause between looks and ends at once when it exits.
        if (WaitForSingleObject(Process.hProcess, PollMs) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
}

HWND WindowDriverClass::DoubleClickRowToOpen(HWND window, int32_t id, int32_t row, uint32_t timeoutMs) const {
    HWND list = GetDlgItem(window, id);
    if (list == nullptr) return nullptr;
    const LPARAM point = GetRowPoint(list, row);
    // The sequence Windows produces for a real double click: the second press arrives as
    // WM_LBUTTONDBLCLK in place of a button-down. It is posted because the dialog it opens may
    // keep the handler from returning.
    PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(list, WM_LBUTTONUP, 0, point);
    PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    PostMessageA(list, WM_LBUTTONUP, 0, point);
    return WaitForWindow("#32770", window, timeoutMs);
}

bool WindowDriverClass::PressKey(HWND window, int32_t id, uint32_t key) const {
    HWND control = GetDlgItem(window, id);
    if (control == nullptr) return false;
    // Posted keys pass through the program's message loop, where dialog keys such as Tab are
    // handled; a sent message would bypass it. The last argument holds a repeat count of 1, and
    // for the release also bits 30 and 31: the key was down and is going up.
    PostMessageA(control, WM_KEYDOWN, key, 1);
    PostMessageA(control, WM_KEYUP, key, 0xC0000001);
    return true;
}

// Waits for the window to be destroyed; one that is merely hidden still counts as open.
bool WindowDriverClass::WaitForClose(HWND window, uint32_t timeoutMs) const {
    for (uint32_t waited = 0; waited <= timeoutMs; waited += PollMs) {
        if (!IsWindow(window)) return true;
        Sleep(PollMs);
    }
    return false;
}

// WM_NULL does nothing, so a reply shows that the window's thread is handling messages again. Sent
// messages overtake posted ones, so posted input may still be waiting. False after 5 seconds
// without a reply.
bool WindowDriverClass::WaitForIdle(HWND window) const {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored) != 0;
}

// Compares the text as GetShownText gives it, so the caller passes a label without access key
// marks. Nested children are searched too, and the first match wins.
HWND WindowDriverClass::FindControl(HWND window, const char* text) const {
    struct Search {
        const char* Text;
        HWND Found;
    } search = {text, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM lParam) -> BOOL {
            auto& wanted = *reinterpret_cast<Search*>(lParam);
            if (GetShownText(child) != wanted.Text) return TRUE;
            wanted.Found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Stops at the first failing step, since later ones usually build on it. Steps are numbered from 1
// in the message.
std::string WindowDriverClass::RunSteps(HWND window, std::span<const DriverStep> steps) const {
    for (size_t i = 0; i < steps.size(); i++) {
        const std::string failure = RunStep(window, steps[i]);
        if (!failure.empty()) return "step " + std::to_string(i + 1) + ": " + failure;
    }
    return "";
}

std::string WindowDriverClass::RunStep(HWND window, const DriverStep& step) const {
    const int32_t id = step.Id;
    // Text must not be null, even for actions that do not use it; its default is "".
    const std::string text = step.Text;
    switch (step.Action) {
        case DriverAction::Click:
            return Click(window, id) ? "" : Describe("click", id, "no enabled button");
        case DriverAction::Type:
            return Type(window, id, step.Text) ? "" : Describe("typing", id, "no control");
        case DriverAction::Focus:
            return Focus(window, id) ? "" : Describe("focus", id, "no control");
        case DriverAction::SelectRow:
            return SelectRow(window, id, step.Value) ? "" : Describe("selection", id, "no such row");
        case DriverAction::PressRow:
            return PressRow(window, id, step.Value) ? "" : Describe("press", id, "no list box");
        case DriverAction::SelectItem:
            return SelectItem(window, id, step.Value) ? "" : Describe("item selection", id, "no such item");
        case DriverAction::ExpectText:
            return CompareText("text", id, GetText(window, id), text);
        case DriverAction::ExpectRowText:
            return CompareText("row text", id, GetRowText(window, id, step.Value), text);
        case DriverAction::ExpectItemText:
            return CompareText("item text", id, GetItemText(window, id, step.Value), text);
        case DriverAction::ExpectRowCount:
            return CompareNumber("row count", id, GetRowCount(window, id), step.Value);
        case DriverAction::ExpectSelection:
            return CompareNumber("selection", id, GetSelection(window, id), step.Value);
        case DriverAction::ExpectItemCount:
            return CompareNumber("item count", id, GetItemCount(window, id), step.Value);
        case DriverAction::ExpectItem:
            return CompareNumber("selected item", id, GetItemIndex(window, id), step.Value);
        case DriverAction::ExpectEnabled:
            return CompareState("enabled state", id, IsEnabled(window, id), step.Value, "enabled",
                                "disabled");
        case DriverAction::ExpectChecked:
            return CompareState("check state", id, IsChecked(window, id), step.Value, "checked", "unchecked");
        case DriverAction::ExpectVisible:
            return CompareState("visibility", id, IsVisible(window, id), step.Value, "visible", "hidden");
        // The step's Id is not used here: the message names the control that has the focus, or 0
        // when there is none.
        case DriverAction::ExpectFocusUsable: {
            HWND focus = GetFocusedControl(window);
            const bool usable = focus != nullptr && IsWindowEnabled(focus) && IsWindowVisible(focus);
            return usable ? "" : Describe("focus", focus != nullptr ? GetDlgCtrlID(focus) : 0, "not usable");
        }
        case DriverAction::ExpectDefault: {
            // The button type is a number in the low style bits, not a flag, so it is masked out
            // and compared as a whole.
            const LONG style = GetWindowLongA(GetDlgItem(window, id), GWL_STYLE) & BS_TYPEMASK;
            return CompareState("default style", id, style == BS_DEFPUSHBUTTON, step.Value, "default",
                                "not default");
        }
        // Checks the whole window; Id appears only in the message.
        case DriverAction::ExpectRedrawn: {
            const std::string difference = CompareWithRedrawn(window);
            return difference.empty() ? "" : Describe("paint", id, difference);
        }
        case DriverAction::ExpectColour: {
            const TextColour actual = GetTextColour(window, id);
            // Value also indexes ColourNames, so it must be a TextColour.
            return actual == step.Value
                       ? ""
                       : Describe("text colour", id,
                                  std::string(ColourNames[actual]) + ", expected " + ColourNames[step.Value]);
        }
    }
    return "unknown step";
}

// Returns after the button's handler has finished. For a button that opens a modal dialog use
// ClickToOpen, or this call blocks until that dialog closes.
bool WindowDriverClass::Click(HWND window, int32_t id) const {
    HWND button = GetDlgItem(window, id);
    if (button == nullptr || !IsWindowEnabled(button)) return false;
    SendMessageA(button, BM_CLICK, 0, 0);
    return true;
}

// Replaces the whole text at once, without keystrokes. Windows copies the text of WM_SETTEXT into
// the other process.
bool WindowDriverClass::Type(HWND window, int32_t id, const char* text) const {
    HWND control = GetDlgItem(window, id);
    if (control == nullptr) return false;
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return true;
}

// For characters that the ANSI code page lacks.
bool WindowDriverClass::TypeWide(HWND window, int32_t id, const wchar_t* text) const {
    HWND control = GetDlgItem(window, id);
    if (control == nullptr) return false;
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return true;
}

bool WindowDriverClass::Focus(HWND window, int32_t id) const {
    HWND control = GetDlgItem(window, id);
    if (control == nullptr) return false;
    // SetFocus works only for windows of the calling thread, so the dialog is asked to move the
    // focus itself. TRUE says that the first argument is a control handle.
    SendMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    return true;
}

bool WindowDriverClass::SelectRow(HWND window, int32_t id, int32_t row) const {
    HWND list = GetDlgItem(window, id);
    // LB_SETCURSEL sends no notification, so the parent is told by hand below. Row -1 clears the
    // selection, but the list box answers LB_ERR for it and the result is false.
    if (list == nullptr || SendMessageA(list, LB_SETCURSEL, row, 0) == LB_ERR) return false;
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    return true;
}

// The list box handles the press itself, selection and notifications included, unlike SelectRow. A
// missing row is not reported.
bool WindowDriverClass::PressRow(HWND window, int32_t id, int32_t row) const {
    HWND list = GetDlgItem(window, id);
    if (list == nullptr) return false;
    const LPARAM point = GetRowPoint(list, row);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(list, WM_LBUTTONUP, 0, point);
    return true;
}

bool WindowDriverClass::SelectItem(HWND window, int32_t id, int32_t item) const {
    HWND combo = GetDlgItem(window, id);
    // As with list boxes, the message changes the selection silently, and item -1 clears it yet
    // returns false.
    if (combo == nullptr || SendMessageA(combo, CB_SETCURSEL, item, 0) == CB_ERR) return false;
    // A choice in the dropped list notifies the change, then the end of the selection.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    return true;
}

// A point in the list's client area, 4 pixels from the left and halfway down the row. With rows 16
// high and row 2 at the top, row 5 gives y = (5 - 2) * 16 + 8 = 56. Rows must be equally high, as
// row 0 is the one measured, and the row must be scrolled into view.
LPARAM WindowDriverClass::GetRowPoint(HWND list, int32_t row) const {
    const int32_t height = static_cast<int32_t>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    const int32_t top = static_cast<int32_t>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    return MAKELPARAM(4, (row - top) * height + height / 2);
}

std::string WindowDriverClass::GetText(HWND window, int32_t id) const {
    return GetShownText(GetDlgItem(window, id));
}

std::string WindowDriverClass::GetCaption(HWND control) {
    char text[1024] = "";
    // GetWindowText cannot read a control of another process, so the message is sent directly.
    // Longer text is cut to 1023 characters.
    SendMessageA(control, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    return text;
}

// Buttons, group boxes and check boxes among them, and static texts take '&' as the mark of an
// access key, unless SS_NOPREFIX turns it off for a static. In other controls, such as edit
// fields, it is plain text.
bool WindowDriverClass::ShowsAccessKeys(HWND control) {
    char name[16] = "";
    GetClassNameA(control, name, sizeof(name));
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    return lstrcmpiA(name, "Button") == 0 || (lstrcmpiA(name, "Static") == 0 && (style & SS_NOPREFIX) == 0);
}

std::string WindowDriverClass::GetShownText(HWND control) {
    const std::string caption = GetCaption(control);
    if (!ShowsAccessKeys(control)) return caption;
    char shown[1024] = "";
    AccessKeyText::Strip(caption.c_str(), shown, sizeof(shown));
    return shown;
}

// 0 for a control that draws '&' as it is.
char WindowDriverClass::GetAccessKey(HWND control) {
    return ShowsAccessKeys(control) ? AccessKeyText::KeyOf(GetCaption(control).c_str()) : 0;
}

std::string WindowDriverClass::GetRowText(HWND window, int32_t id, int32_t row) const {
    HWND list = GetDlgItem(window, id);
    // The length comes first because LB_GETTEXT has no buffer size: the buffer must hold the text
    // and its terminator. A missing row reads as "".
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, row, 0);
    if (length == LB_ERR) return "";
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    return ToAnsi(text);
}

std::string WindowDriverClass::GetItemText(HWND window, int32_t id, int32_t item) const {
    HWND combo = GetDlgItem(window, id);
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, item, 0);
    if (length == CB_ERR) return "";
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
    return ToAnsi(text);
}

int32_t WindowDriverClass::GetRowCount(HWND window, int32_t id) const {
    return static_cast<int32_t>(SendMessageA(GetDlgItem(window, id), LB_GETCOUNT, 0, 0));
}

int32_t WindowDriverClass::GetSelection(HWND window, int32_t id) const {
    // LB_ERR is -1, the value that ExpectSelection uses for no selection.
    return static_cast<int32_t>(SendMessageA(GetDlgItem(window, id), LB_GETCURSEL, 0, 0));
}

bool WindowDriverClass::IsEnabled(HWND window, int32_t id) const {
    HWND control = GetDlgItem(window, id);
    return control != nullptr && IsWindowEnabled(control);
}

bool WindowDriverClass::IsChecked(HWND window, int32_t id) const {
    // The third state of a three-state box counts as not checked.
    return SendMessageA(GetDlgItem(window, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A handshake through files: NAME.ready asks for the picture, and another process must answer with
// NAME.done. False when the folder variable is not set or no answer comes in time.
bool WindowDriverClass::Screenshot(HWND window, const std::string& name, uint32_t timeoutMs) const {
    char folder[MAX_PATH] = "";
    if (GetEnvironmentVariableA("VELTRANE_SCREENSHOT_DIR", folder, sizeof(folder)) == 0) return false;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WaitForIdle(window);
    GdiFlush();
    const std::string base = std::string(folder) + "\\" + name;
    // An answer left from an earlier run would end the wait at once, so it is deleted before the
    // request is written.
    DeleteFileA((base + ".done").c_str());
    // The temporary stream closes at the end of this statement, so the request is on disk before
    // the wait starts.
    std::ofstream(base + ".ready") << name << "\n";
    for (uint32_t waited = 0; waited <= timeoutMs; waited += PollMs) {
        if (GetFileAttributesA((base + ".done").c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(PollMs);
    }
    return false;
}

int32_t WindowDriverClass::GetItemIndex(HWND window, int32_t id) const {
    // CB_ERR is -1, the value that ExpectItem uses for none.
    return static_cast<int32_t>(SendMessageA(GetDlgItem(window, id), CB_GETCURSEL, 0, 0));
}

int32_t WindowDriverClass::GetItemCount(HWND window, int32_t id) const {
    return static_cast<int32_t>(SendMessageA(GetDlgItem(window, id), CB_GETCOUNT, 0, 0));
}

bool WindowDriverClass::IsVisible(HWND window, int32_t id) const {
    HWND control = GetDlgItem(window, id);
    // IsWindowVisible also looks at the parents, so a shown control in a hidden window counts as
    // hidden.
    return control != nullptr && IsWindowVisible(control);
}

TextColour WindowDriverClass::GetTextColour(HWND window, int32_t id) const {
    HWND control = GetDlgItem(window, id);
    if (control == nullptr) return NoText;
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WaitForIdle(window);
    // The other process paints in its own time: read until two readings agree.
    TextColour last = ReadTextColour(control);
    for (uint32_t waited = 0; waited <= 1000; waited += PollMs) {
        Sleep(PollMs);
        const TextColour now = ReadTextColour(control);
        if (now == last) return now;
        last = now;
    }
    // No two readings in a row agreed within about a second; the latest one is returned.
    return last;
}

TextColour WindowDriverClass::ReadTextColour(HWND control) const {
    RECT client = {};
    GetClientRect(control, &client);
    // Turns both corners of the client area into screen coordinates, since the pixels are captured
    // from the screen.
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const std::vector<RGBQUAD> pixels = CapturePixels(client);
    return pixels.empty() ? NoText : ClassifyPixels(pixels);
}

HWND WindowDriverClass::GetFocusedControl(HWND window) const {
    // GetFocus sees only the calling thread, so the focus is read from the thread that owns the
    // window.
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    // The focus can sit inside a compound control, such as the edit field of a combo box. Climbing
    // to the direct child of the window gives the control whose id the tests know; nullptr when
    // the climb never meets the window.
    HWND control = info.hwndFocus;
    while (control != nullptr && GetParent(control) != window) control = GetParent(control);
    return control;
}

bool WindowDriverClass::PressKeyOnFocus(HWND window, uint32_t key) const {
    HWND focus = GetFocusedControl(window);
    if (focus == nullptr) return false;
    PostMessageA(focus, WM_KEYDOWN, key, 1);
    PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
    return true;
}

bool WindowDriverClass::PressAccessKey(HWND window, char key) const {
    // The dialog handling in the program's message loop turns the character into the control with
    // that access key, so it is posted to whatever has the focus.
    HWND focus = GetFocusedControl(window);
    // The context bit: Alt is down.
    return focus != nullptr && PostMessageA(focus, WM_SYSCHAR, static_cast<WPARAM>(key), 1 | (1 << 29));
}

// Posted keys move the focus some time after the call returns, hence the polling.
bool WindowDriverClass::WaitForFocus(HWND window, int32_t id, uint32_t timeoutMs) const {
    for (uint32_t waited = 0; waited <= timeoutMs; waited += PollMs) {
        HWND focus = GetFocusedControl(window);
        if (focus != nullptr && GetDlgCtrlID(focus) == id) return true;
        Sleep(PollMs);
    }
    return false;
}

// Presses Tab count times and lists the control reached by each press; the starting control is not
// listed. Stops early when nothing has the focus. If a press does not move the focus within a
// second, the same id is listed again.
std::vector<int32_t> WindowDriverClass::WalkTabs(HWND window, int32_t count) const {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < count; i++) {
        HWND before = GetFocusedControl(window);
        if (!PressKeyOnFocus(window, VK_TAB)) break;
        // The key is posted: wait until the focus has moved.
        HWND focus = before;
        for (uint32_t waited = 0; focus == before && waited <= 1000; waited += PollMs) {
            Sleep(PollMs);
            focus = GetFocusedControl(window);
        }
        ids.push_back(focus != nullptr ? GetDlgCtrlID(focus) : 0);
    }
    return ids;
}

// Captures every 100 ms until two captures in a row are identical, and gives up after about two
// seconds with the latest one.
std::vector<RGBQUAD> WindowDriverClass::CaptureSettled(HWND window, const RECT& place) const {
    WaitForIdle(window);
    std::vector<RGBQUAD> last = CapturePixels(place);
    for (uint32_t waited = 0; waited <= 2000; waited += 5 * PollMs) {
        Sleep(5 * PollMs);
        std::vector<RGBQUAD> now = CapturePixels(place);
        if (SamePixels(now, last)) return now;
        last = std::move(now);
    }
    return last;
}

std::string WindowDriverClass::CompareWithRedrawn(HWND window) const {
    RECT place = {};
    GetWindowRect(window, &place);
    // Must be taken before the forced redraw: pixels that the redraw changes were not painted
    // properly by the program itself.
    const std::vector<RGBQUAD> before = CaptureSettled(window, place);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<RGBQUAD> after = CaptureSettled(window, place);
    if (SamePixels(before, after)) return "";
    if (before.size() != after.size()) return "the window changed its size";
    const int32_t width = place.right - place.left;
    // Starts inside out, so the first differing pixel sets all four sides.
    RECT differs = {width, place.bottom - place.top, -1, -1};
    for (size_t i = 0; i < before.size(); i++) {
        if (std::memcmp(&before[i], &after[i], sizeof(RGBQUAD)) == 0) continue;
        // Undoes the row order of the capture: at width 200, element 405 is x = 5, y = 2, counted
        // from the window's top left corner.
        const int32_t x = static_cast<int32_t>(i) % width;
        const int32_t y = static_cast<int32_t>(i) / width;
        differs = {std::min<LONG>(differs.left, x), std::min<LONG>(differs.top, y),
                   std::max<LONG>(differs.right, x), std::max<LONG>(differs.bottom, y)};
    }
    char text[128];
    snprintf(text, sizeof(text), "stale pixels from (%ld, %ld) to (%ld, %ld) of the window", differs.left,
             differs.top, differs.right, differs.bottom);
    return text;
}
