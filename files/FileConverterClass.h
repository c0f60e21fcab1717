#pragma once

#include <cstddef>
#include <cstdint>

class DisplayClass;

// Converts an EDID file from any import layout into an export format, through a display that
// starts from the default EDID.
class FileConverterClass {
public:
    enum Result : int32_t { Converted, ImportFailed, WriteFailed };

    // Imports in (complete, or into the default EDID's identity) and exports out in format 1 to 4;
    // a null modelName names the model after out's file name.
    static Result Convert(const char* in, const char* out, int32_t format, const char* modelName,
                          bool complete);
    // The same from the bytes of a file held in memory.
    static Result Convert(const uint8_t* data, size_t size, const char* out, int32_t format,
                          const char* modelName, bool complete);
    // The format that --format names, or else the extension of out; 0 for none.
    static int32_t FindFormat(const char* formatName, const char* out);

private:
    static Result Export(DisplayClass& display, const char* out, int32_t format, const char* modelName);
};
