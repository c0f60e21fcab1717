#pragma once

#include "LibraryLoaderClass.h"

// A system without vendor libraries: nothing loads.
class NoLibraryLoaderClass : public LibraryLoaderClass {
public:
    void* Load(const char*) override { return nullptr; }
    LibraryFunction Find(void*, const char*) override { return nullptr; }
    void Unload(void*) override {}
};
