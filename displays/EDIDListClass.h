#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/EDIDLayout.h"

class DiagnosticLogClass;
class LibraryLoaderClass;

// The EDIDs that graphics drivers report (the AMD display library and NVAPI, loaded by name), and
// the searches by which displays take their extension blocks from them.
class EDIDListClass {
public:
    using Image = std::array<uint8_t, EDIDLayout::ImageSize>;

    EDIDListClass(LibraryLoaderClass& libraries, const DiagnosticLogClass& log);

    // Appends the EDIDs of connected outputs; true if at least one was added.
    bool ReadADL();
    // Also writes the NVAPI section of the diagnostic log.
    bool ReadNVAPI();

    // Appends a copy of a 512-byte image.
    void Add(const uint8_t* image);
    bool Remove(int32_t index);
    int32_t GetCount() const;
    // The image at index, or nullptr for an invalid index.
    const uint8_t* Get(int32_t index) const;

    // Each search takes the first image that qualifies out of the list; the last three also copy
    // its blocks 1 to 3 into current.
    bool FindExact(const uint8_t* current);
    bool FindSameExtensions(uint8_t* current, const uint8_t* edit);
    bool FindMatchingExtensions(uint8_t* current, const uint8_t* edit);
    bool FindSameBase(uint8_t* current);

private:
    using Qualifies = bool (*)(const uint8_t* image, const uint8_t* current, const uint8_t* edit);

    int32_t IndexOf(Qualifies qualifies, const uint8_t* current, const uint8_t* edit) const;
    bool TakeExtensions(int32_t index, uint8_t* current);

    std::vector<Image> EDIDs;
    int32_t Count = 0;
    LibraryLoaderClass& Libraries;
    const DiagnosticLogClass& Log;
};
