#pragma once

#include "displays/LibraryLoaderClass.h"

// Loads libraries from the system directory only: a library of the same name beside the program
// or in the current directory is never loaded.
class SystemLibraryLoaderClass : public LibraryLoaderClass {
public:
    void* Load(const char* name) override;
    LibraryFunction Find(void* library, const char* name) override;
    void Unload(void* library) override;
};
