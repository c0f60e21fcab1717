#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "WindowDriverClass.h"

// The dialogs program started on one item: its dialog, and what it wrote after the dialog closed.
class DialogProgramClass {
public:
    // Starts the program with the kind and the item's bytes in hexadecimal (empty for a new item).
    bool Open(const std::string& kind, const std::string& hex);
    HWND GetDialog() const { return Dialog; }
    WindowDriverClass& GetDriver() { return Driver; }

    // Closes the dialog with the button; the item as written afterwards, one "Name=value" a line,
    // with the dialog's result ("Result=1" for OK, "Result=2" for Cancel) in front.
    std::string Close(int32_t button);
    // The same after a key press on a control, as Enter and Escape close the dialog.
    std::string CloseByKey(int32_t id, uint32_t key);

private:
    // Waits for the program's end; its result and output as Close gives them.
    std::string Finish();

    WindowDriverClass Driver;
    HWND Dialog = nullptr;
    std::string OutputPath;
};
