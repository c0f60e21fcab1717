#pragma once

#include "BlockSinkClass.h"
#include "ByteStreamClass.h"

// Reads EDID blocks from the lines of a monitor driver information file that add an override
// value: HKR,EDID_OVERRIDE,"<block 0 to 3>",0x01 and 128 byte values. Other lines are skipped; a
// line of that kind whose byte values are not exactly 128 bytes ends the reading.
class InfReaderClass {
public:
    static constexpr int32_t LineSize = 1024;  // lines of up to 1023 characters

    // Reads input from its current position; true when the sink took a block.
    static bool Read(ByteStreamClass& input, BlockSinkClass& sink);
};
