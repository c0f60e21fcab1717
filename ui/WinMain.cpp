/*
 * Starts the program: it limits where libraries are loaded from, sets up the application object
 * and runs the main form, whose result is the exit code.
 */
#include <windows.h>

#include <exception>

#include "TDisplayForm.h"
#include "displays/DiagnosticLogClass.h"
#include "displays/win32/SystemLibraryLoaderClass.h"
#include "displays/win32/WindowsRegistryClass.h"
#include "ui/framework/ApplicationClass.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Every library, the ones that the system loads for us included, comes from System32 only.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Stays ahead of the try block because the handlers show the title set here.
    Application.Initialize("Veltrane", __argc, __argv);
    try {
        WindowsRegistryClass registry;
        SystemLibraryLoaderClass libraries;
        const DiagnosticLogClass log("test.log");
        // Declared last, so the form is destroyed before the objects it was given.
        TDisplayForm form(registry, libraries, log);
        return Application.Run(form);
    } catch (const std::exception& e) {
        Application.HandleException(e.what());
    } catch (...) {
        Application.HandleException("");
    }
    return 0;
}
