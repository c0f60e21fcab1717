#pragma once

#include "BlockSinkClass.h"
#include "ByteStreamClass.h"

// Reads EDID blocks from a hexadecimal dump in the text that tools print: edid-decode's hex
// section, xrandr --props, xxd, hexdump -C, od -A x -t x1. The dump starts at the first line whose
// data begins with the EDID header 00 FF FF FF FF FF FF 00, written with single spaces between the
// pairs, without spaces or in groups, at the start of the line or after an offset column. The
// header's spacing is the dump's style: later lines have the offset column if it had one (each
// offset following the bytes before it, a "*" line repeating the line before it up to the next
// offset), and their data in the same spacing up to a text column. Blank lines are skipped; the
// dump ends at the first other line that does not continue it.
class HexDumpReaderClass {
public:
    static constexpr int32_t LineSize = 1024;  // lines of up to 1023 characters

    // Reads input from its current position; true when the sink took a block.
    static bool Read(ByteStreamClass& input, BlockSinkClass& sink);
};
