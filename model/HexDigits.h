#pragma once

#include <cstdint>

// Hexadecimal digits of either case in texts such as product IDs.

// The value of one digit, or -1 for a character that is none.
inline int32_t HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The byte that two digits give; both must be digits.
inline uint8_t HexByte(const char* digits) {
    return static_cast<uint8_t>(HexValue(digits[0]) * 16 + HexValue(digits[1]));
}

// True when the characters from..to - 1 of text are all digits.
inline bool AreHexDigits(const char* text, int32_t from, int32_t to) {
    for (int32_t i = from; i < to; i++)
        if (HexValue(text[i]) < 0) return false;
    return true;
}
