#pragma once

#include "displays/DiagnosticLogClass.h"
#include "displays/DisplayClass.h"
#include "displays/MemoryRegistryClass.h"

// A display of its own for working on files outside any registry: the system's generic monitor,
// present and without an EDID value, which therefore loads the default EDID. Files are imported
// into it and exported from it.
class DefaultDisplayClass {
public:
    DefaultDisplayClass();
    DefaultDisplayClass(const DefaultDisplayClass&) = delete;
    DefaultDisplayClass& operator=(const DefaultDisplayClass&) = delete;

    // Whether the display opened and loaded the default EDID.
    bool IsLoaded() const { return Loaded; }
    DisplayClass& GetDisplay() { return Display; }

private:
    MemoryRegistryClass Registry;
    DiagnosticLogClass Log;
    DisplayClass Display;
    bool Loaded = false;
};
