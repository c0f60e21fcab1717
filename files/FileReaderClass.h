#pragma once

#include "BlockSinkClass.h"
#include "ByteStreamClass.h"

// The import layouts, tried in order, each from the start of the file, until one of them completes
// a block: raw bytes, hexadecimal byte pairs, the two layouts with three heading lines, a list of
// hexadecimal numbers with separators, the lines of a monitor driver information file, and the
// hexadecimal dumps that tools print.
class FileReaderClass {
public:
    // True when a reader completed a block that the sink took; the sink then holds that reader's
    // blocks.
    static bool Read(ByteStreamClass& input, BlockSinkClass& sink);
};
