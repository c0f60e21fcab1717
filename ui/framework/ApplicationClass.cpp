/*
 * Defines the single application object and its life cycle. Initialize resets the state, Run
 * creates the main window and pumps messages, and Terminate ends that loop by posting the quit
 * message.
 */
#include "ApplicationClass.h"

#include <windows.h>

#include <commctrl.h>

#include <cstring>

#include "TCommonForm.h"

ApplicationClass Application;

void ApplicationClass::Initialize(const char* title, int argc, const char* const* argv) {
    Title = title;
    // The program name counts as an argument, so 2 means exactly one option.
    Editing = argc == 2 && std::strcmp(argv[1], "--edit") == 0;
    Terminated = false;
    ExitCode = 0;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

int32_t ApplicationClass::Run(TCommonForm& mainForm) {
    MainForm = &mainForm;
    if (!mainForm.CreateMain()) {
        MainForm = nullptr;
        return Terminated ? ExitCode : 1;
    }
    // An end requested with code 0 during creation still shows the window; the quit message
    // already posted then ends the loop.
    if (!(Terminated && ExitCode != 0)) {
        mainForm.Show();
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            // A message handled here has already been dispatched, so it must not be dispatched
            // again.
            if (IsDialogMessageA(mainForm.GetHandle(), &message)) continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    MainForm = nullptr;
    if (mainForm.GetHandle() != nullptr) DestroyWindow(mainForm.GetHandle());
    return ExitCode;
}

void ApplicationClass::Terminate(int32_t exitCode) {
    if (Terminated) return;
    Terminated = true;
    ExitCode = exitCode;
    PostQuitMessage(exitCode);
}

void ApplicationClass::EndAfterLoading() {
    if (!Editing) Terminate();
}

void ApplicationClass::HandleException(const char* message) {
    HWND owner = MainForm != nullptr ? MainForm->GetHandle() : nullptr;
    MessageBoxA(owner, message, Title, MB_OK | MB_ICONERROR);
    Terminate();
}
