#pragma once

#include <windows.h>

// A function of user32 that newer versions of Windows have, looked up by name so that the program
// still starts where it is missing; nullptr then.
template <class Function>
Function GetUser32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}
