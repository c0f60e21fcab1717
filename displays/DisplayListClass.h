#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "DisplayClass.h"

class DiagnosticLogClass;
class DisplayFilesClass;
class EDIDListClass;
class LibraryLoaderClass;
class RegistryClass;

// Every monitor that the registry records, completed with the EDIDs that graphics drivers
// report and kept in display order: present ones first, then by their line.
class DisplayListClass {
public:
    DisplayListClass(RegistryClass& registry, LibraryLoaderClass& libraries, const DisplayFilesClass& files,
                     const DiagnosticLogClass& log);

    // Fills the list; false only when the registry's display key cannot be enumerated.
    bool Load();
    int32_t GetCount() const;
    // The display at index, or nullptr for an invalid index.
    DisplayClass* Get(int32_t index) const;
    // The display's line with its status; false for an invalid index.
    bool GetText(int32_t index, char* out, int32_t outSize) const;
    // Saves every display, then rewrites the "EDID" values if anything was written or deleted;
    // false when any registry write failed.
    bool Save();

private:
    bool OpenDisplays(EDIDListClass& drivers);
    void OpenDevice(const char* device, EDIDListClass& drivers);
    void CompleteWithDriverEDIDs(EDIDListClass& list);

    std::vector<std::unique_ptr<DisplayClass>> Displays;
    int32_t Count = 0;
    RegistryClass& Registry;
    LibraryLoaderClass& Libraries;
    const DisplayFilesClass& Files;
    const DiagnosticLogClass& Log;
};
