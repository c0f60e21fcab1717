#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 for 8-bit texts that carry Unicode. Surrogate code points are encoded like any other, so
// that unpaired UTF-16 surrogates survive a round trip.
class Utf8Class {
public:
    // Appends the encoding of code point c (at most U+10FFFF).
    static void Append(std::string& text, uint32_t c);
    // The code point of the sequence at text[i], moving i past it; a byte that begins no valid
    // sequence (cut short, overlong or beyond U+10FFFF) is returned as itself with Valid false.
    static uint32_t Next(std::string_view text, size_t& i, bool& valid);
};
