/*
 * Initialises the application before the form exists, then returns the result of running the form
 * as the process exit code.
 */
#include <windows.h>

#include <cstdlib>

#include "TSampleForm.h"
#include "ui/ApplicationClass.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Application.Initialize("Veltrane", __argc, __argv);
    TSampleForm form;
    return Application.Run(form);
}
