#pragma once

#include <cstdint>

// Writes the blocks of a 512-byte EDID image to a file: raw bytes (format 1), a dump headed
// "EDID BYTES:" with row offsets (2), a monitor driver information file that installs the blocks as
// an override (3), or plain lines of hexadecimal byte pairs (4). Text lines end in CR LF.
class FileWriterClass {
public:
    enum Format : int32_t { BinFormat = 1, DatFormat = 2, InfFormat = 3, TxtFormat = 4 };

    // One more than the index of the last present extension block, or 1 when none is present.
    static int32_t CountBlocks(const uint8_t* image);
    // The format that an extension or format name (bin, dat, inf or txt, of either case) names, or 0.
    static int32_t FindFormat(const char* name);
    // Writes image in format as the file at path, which is replaced as a whole (a device or a FIFO is
    // written in place); productID and modelName go into the driver file only, the model name as an
    // INF string. True when every byte was stored; on false an existing file is as it was, and
    // nothing is written for a format other than 1 to 4 or, in the driver file, a model name with a
    // line break, which would add lines to it.
    static bool Write(const char* path, int32_t format, const uint8_t* image, const char* productID,
                      const char* modelName);
};
