#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "DriverStep.h"

// Works the windows of another program as a user would: starts it, finds its windows and their
// controls by id, clicks, types, reads them back and takes screenshots of the X display.
class WindowDriverClass {
public:
    WindowDriverClass() = default;
    // Ends the program if it still runs.
    ~WindowDriverClass();
    WindowDriverClass(const WindowDriverClass&) = delete;
    WindowDriverClass& operator=(const WindowDriverClass&) = delete;

    // The folder of the running test program, with its separator: the programs it starts lie there.
    static std::string ProgramFolder();
    // Starts the program with the arguments, ending the one started before if it still runs, and
    // waits until it is idle for input.
    bool Start(const std::string& program, const std::string& arguments);
    // Waits for the exit of the program; its exit code, or -1 after the timeout.
    int32_t WaitForExit(uint32_t timeoutMs);
    // Waits for a visible top-level window of the program with the class, owned by owner (nullptr
    // for an unowned window); nullptr after the timeout.
    HWND WaitForWindow(const char* className, HWND owner, uint32_t timeoutMs = 10000) const;

    // Clicks a button that opens a modal dialog (the click is posted, since a sent one returns only
    // when the dialog closes) and waits for the dialog owned by the window.
    HWND ClickToOpen(HWND window, int32_t id, uint32_t timeoutMs = 10000) const;
    // Clicks a button that closes the dialog (posted, since the dialog may open another window
    // before it closes) and waits until the dialog is gone.
    bool ClickToClose(HWND dialog, int32_t id, uint32_t timeoutMs = 10000) const;
    // Posts a message to target that may end the program or open a modal dialog owned by owner (a
    // question): the dialog, or nullptr once the program has ended or after the timeout.
    HWND PostToOpenOrEnd(HWND target, HWND owner, UINT message, WPARAM wParam,
                         uint32_t timeoutMs = 10000) const;
    // Double-clicks a list box row that opens a modal dialog, and waits for the dialog.
    HWND DoubleClickRowToOpen(HWND window, int32_t id, int32_t row, uint32_t timeoutMs = 10000) const;
    // Posts a key press to a control, as the keyboard does; WaitForClose when it closes a dialog.
    bool PressKey(HWND window, int32_t id, uint32_t key) const;
    // Waits until the window is gone.
    bool WaitForClose(HWND window, uint32_t timeoutMs = 10000) const;

    // Waits until the window's thread has handled the messages sent to it before.
    bool WaitForIdle(HWND window) const;
    // The first window below window, at any depth, whose text is text; nullptr when there is none.
    HWND FindControl(HWND window, const char* text) const;

    // Runs the steps on the window; the first failure described, empty when all passed.
    std::string RunSteps(HWND window, std::span<const DriverStep> steps) const;

    bool Click(HWND window, int32_t id) const;
    bool Type(HWND window, int32_t id, const char* text) const;
    // Types a text that the ANSI code page may not hold.
    bool TypeWide(HWND window, int32_t id, const wchar_t* text) const;
    bool Focus(HWND window, int32_t id) const;
    bool SelectRow(HWND window, int32_t id, int32_t row) const;
    bool PressRow(HWND window, int32_t id, int32_t row) const;
    // Selects an item of a drop-down list, as the user does.
    bool SelectItem(HWND window, int32_t id, int32_t item) const;
    // The text as the control shows it: without the mark of an access key.
    std::string GetText(HWND window, int32_t id) const;
    static std::string GetShownText(HWND control);
    // The access key that the control's caption shows, lower case; 0 for none.
    static char GetAccessKey(HWND control);
    std::string GetRowText(HWND window, int32_t id, int32_t row) const;
    std::string GetItemText(HWND window, int32_t id, int32_t item) const;
    int32_t GetRowCount(HWND window, int32_t id) const;
    int32_t GetSelection(HWND window, int32_t id) const;
    bool IsEnabled(HWND window, int32_t id) const;
    bool IsChecked(HWND window, int32_t id) const;
    int32_t GetItemIndex(HWND window, int32_t id) const;
    int32_t GetItemCount(HWND window, int32_t id) const;
    bool IsVisible(HWND window, int32_t id) const;
    // The colour of the text in the control's client area, read from the screen once it is redrawn.
    TextColour GetTextColour(HWND window, int32_t id) const;

    // The window's control that has the keyboard focus (the control that contains it, when the focus
    // is inside one); nullptr when the focus is not in the window.
    HWND GetFocusedControl(HWND window) const;
    // Alt and the key, as the keyboard sends them to the focused control of the window.
    bool PressAccessKey(HWND window, char key) const;
    // Waits until the keyboard focus is on the window's control id (posted keys move it later).
    bool WaitForFocus(HWND window, int32_t id, uint32_t timeoutMs = 2000) const;
    // Presses Tab count times, as the keyboard does; the ids of the controls that the focus reaches.
    std::vector<int32_t> WalkTabs(HWND window, int32_t count) const;
    // Posts a key press to the focused control of the window; false when the window has no focus.
    bool PressKeyOnFocus(HWND window, uint32_t key) const;
    // Empty when the window on the screen equals itself after a forced redraw of it and all its
    // children; else where the pixels differ.
    std::string CompareWithRedrawn(HWND window) const;

    // Saves a PNG of the whole X display as NAME.png: the request NAME.ready goes to the hand-off
    // folder named by VELTRANE_SCREENSHOT_DIR, whose watcher answers with NAME.done.
    bool Screenshot(HWND window, const std::string& name, uint32_t timeoutMs = 30000) const;

private:
    std::string RunStep(HWND window, const DriverStep& step) const;
    bool PostClick(HWND window, int32_t id) const;
    void EndProcess();
    LPARAM GetRowPoint(HWND list, int32_t row) const;
    TextColour ReadTextColour(HWND control) const;
    // The pixels of a rectangle of the screen, once two readings a moment apart agree.
    std::vector<RGBQUAD> CaptureSettled(HWND window, const RECT& place) const;

    static std::string GetCaption(HWND control);
    // Buttons and labels show a '&' of their caption as the underline of the next character.
    static bool ShowsAccessKeys(HWND control);

    PROCESS_INFORMATION Process = {};
};
