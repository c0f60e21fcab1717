#pragma once

#include "BlockSinkClass.h"
#include "ByteStreamClass.h"

// Reads EDID blocks from a file as a pattern of one character per scan describes:
//   (  remember this position          )  go back to the remembered position
//   b  one raw byte                    c  one character, discarded
//   h  %2x: a byte of hex digits       l  one line of up to 255 characters, discarded
//   o  %x: the row offset              s  one word of up to 255 characters, discarded
//   x  %x: a byte value, 0 to 255
// Bytes fill a 128-byte block; each full block goes to the sink under its block index, and reading
// ends after block 3, at the first scan that fails or at the first block that the sink refuses.
class PatternReaderClass {
public:
    // Reads input from its current position; true when the sink took a block.
    static bool Read(const char* pattern, ByteStreamClass& input, BlockSinkClass& sink);
};
