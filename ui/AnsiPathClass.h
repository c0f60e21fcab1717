#pragma once

#include <cstdint>

// A wide-character path in the ANSI code page, for the writers that take 8-bit paths: the path
// itself where every character has its ANSI form, else with the folder's short (8.3) name.
class AnsiPathClass {
public:
    // False when neither form names the file in the ANSI code page (a file name outside it, or a
    // volume without short names).
    static bool FromWide(const wchar_t* path, char* out, int32_t outSize);

private:
    // The exact conversion; false when a character has no ANSI form or out is too small.
    static bool Convert(const wchar_t* text, char* out, int32_t outSize);
};
