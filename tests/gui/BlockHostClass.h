#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

#include "WindowDriverClass.h"

// The data block dialogs' host program, driven from a test: opens the dialog of a kind on a CEA-861
// block made of data blocks in hex, and reads back the block written after OK.
class BlockHostClass {
public:
    // Starts the host for "add" or "edit" (of the first data block) on a block with header byte 3 and
    // the data blocks; the dialog, or nullptr.
    HWND Open(const char* kind, const char* action, const char* byte3,
              std::initializer_list<const char*> blocks);
    // Clicks OK in the dialog and waits for the host's end; its exit code (0 when the block took the
    // item, -1 when the host did not end).
    int32_t Accept(HWND dialog);
    // The data blocks of the block written after OK, in hex, and its header byte 3.
    std::string GetDataBlocks() const;
    std::string GetByte3() const;

    // A vendor-specific block of size bytes (4 to 32) of no known vendor, in hex.
    static std::string Filler(int32_t size);

    WindowDriverClass Driver;

private:
    std::string ReadOutput() const;

    std::string Output;
};
