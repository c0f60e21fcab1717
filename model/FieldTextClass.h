#pragma once

#include <cstdint>

// Conversions between edit-field text and the model's integers and fixed-point numbers; an empty
// or unreadable field is Blank.
class FieldTextClass {
public:
    // The first decimal integer of the text as "%d" reads it (leading blanks and a sign, trailing
    // characters ignored), limited to the 32-bit range; Blank when there is none.
    static int32_t ParseInt(const char* text);
    // "%d" of the value; empty text for Blank.
    static bool FormatInt(int32_t value, char* out, int32_t outSize);
    // A decimal number scaled by 10^decimals (0 ... 18): leading blanks, an optional sign, digits,
    // then "." and up to decimals fraction digits; trailing characters ignored, limited to the
    // 64-bit range. Blank when there is no digit.
    static int64_t ParseFixed(const char* text, int32_t decimals);
    // The value with exactly decimals fraction digits, cut to maxLength characters without leaving a
    // trailing "."; empty text for Blank.
    static bool FormatFixed(int64_t value, int32_t maxLength, int32_t decimals, char* out, int32_t outSize);
};
