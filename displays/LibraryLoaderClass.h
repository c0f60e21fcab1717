#pragma once

// A function found in a loaded library; cast it to its real type before calling it.
using LibraryFunction = void (*)();

// Loads libraries by name at run time and looks up their functions by name.
class LibraryLoaderClass {
public:
    virtual ~LibraryLoaderClass() = default;

    // The loaded library, or nullptr when it cannot be loaded.
    virtual void* Load(const char* name) = 0;
    // The named function of a library returned by Load, or nullptr when it has none.
    virtual LibraryFunction Find(void* library, const char* name) = 0;
    // Unloads a library returned by Load.
    virtual void Unload(void* library) = 0;
};
