#pragma once

#include <cstdint>

class TCommonForm;

// The program's application object: its title, the main window and the message loop. Started
// with the single argument --edit the program stays open for editing; otherwise the main window
// asks for the end right after loading (EndAfterLoading).
class ApplicationClass {
public:
    void Initialize(const char* title, int argc, const char* const* argv);
    const char* GetTitle() const { return Title; }
    bool IsEditing() const { return Editing; }

    // Creates the main window and runs the message loop until the end is requested; the exit code.
    // A window that asks for the end with a non-zero code while it is created is never shown.
    int32_t Run(TCommonForm& mainForm);
    TCommonForm* GetMainForm() const { return MainForm; }

    // Posts the quit message with the exit code; only the first request counts.
    void Terminate(int32_t exitCode = 0);
    // Terminate, unless the program was started for editing.
    void EndAfterLoading();
    bool IsTerminated() const { return Terminated; }

    // Shows the message of an exception that reached the message loop, then ends the program.
    void HandleException(const char* message);

private:
    const char* Title = "";
    bool Editing = false;
    bool Terminated = false;
    int32_t ExitCode = 0;
    TCommonForm* MainForm = nullptr;
};

extern ApplicationClass Application;
