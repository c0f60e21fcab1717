/*
 * Wraps LoadLibraryExA, GetProcAddress and FreeLibrary; a function from Find may be called only
 * while its library is still loaded.
 */
#include "SystemLibraryLoaderClass.h"

#include <windows.h>

void* SystemLibraryLoaderClass::Load(const char* name) {
    return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

LibraryFunction SystemLibraryLoaderClass::Find(void* library, const char* name) {
    return reinterpret_cast<LibraryFunction>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void SystemLibraryLoaderClass::Unload(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
