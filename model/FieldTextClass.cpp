/*
 * Parsing makes one pass over the text: blanks and sign first, then digits collected into an
 * unsigned magnitude that sticks at the largest allowed value, with the sign applied last.
 * Formatting splits a scaled magnitude into whole and fraction parts. The scale is not stored with
 * the value, so a number must be formatted with the decimals it was parsed with.
 */
#include "FieldTextClass.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Blank.h"
#include "TextFormat.h"

namespace {

constexpr int32_t MaxDecimals = 18;

bool IsBlankChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// value × 10 + digit, held at limit once it would pass it.
uint64_t AppendDigit(uint64_t value, int digit, uint64_t limit) {
    // The limit is tested before multiplying, so nothing wraps. With limit 2147483647 and value
    // 214748364, digit 7 gives exactly 2147483647, while digit 8 finds 214748364 > 214748363 and
    // returns the limit.
    return value > (limit - digit) / 10 ? limit : value * 10 + digit;
}

// Skips leading blanks and reads an optional sign; true for a minus.
bool ReadSign(const char*& text) {
    while (IsBlankChar(*text)) text++;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') text++;
    return negative;
}

bool CanFormat(const char* out, int32_t outSize) { return out != nullptr && outSize > 0; }

}  // namespace

int32_t FieldTextClass::ParseInt(const char* text) {
    if (text == nullptr) return Blank;
    const bool negative = ReadSign(text);
    if (!IsDigit(*text)) return Blank;
    // The negative side reaches one further, so -2147483648 parses exactly.
    const uint64_t limit = negative ? uint64_t{INT32_MAX} + 1 : INT32_MAX;
    uint64_t magnitude = 0;
    for (; IsDigit(*text); text++) magnitude = AppendDigit(magnitude, *text - '0', limit);
    return negative ? int32_t(-int64_t(magnitude)) : int32_t(magnitude);
}

bool FieldTextClass::FormatInt(int32_t value, char* out, int32_t outSize) {
    if (value == Blank) return FormatText(out, outSize, "%s", "");
    return FormatText(out, outSize, "%d", value);
}

int64_t FieldTextClass::ParseFixed(const char* text, int32_t decimals) {
    if (text == nullptr || decimals < 0 || decimals > MaxDecimals) return Blank;
    const bool negative = ReadSign(text);
    uint64_t magnitude = 0;
    bool hasDigit = false;
    for (; IsDigit(*text); text++) {
        magnitude = AppendDigit(magnitude, *text - '0', INT64_MAX);
        hasDigit = true;
    }
    // A point counts only with a digit behind it, so "1." ends at the 1, while ".5" is a number
    // without whole digits.
    const bool hasFraction = text[0] == '.' && IsDigit(text[1]);
    if (hasFraction) text++;
    // Runs decimals times whatever the text holds, appending 0 for missing digits and leaving
    // surplus ones unread: with 3 decimals "1.5" gives 1500 and "1.2349" gives 1234.
    for (int32_t i = 0; i < decimals; i++) {
        const bool digit = hasFraction && IsDigit(*text);
        magnitude = AppendDigit(magnitude, digit ? *text++ - '0' : 0, INT64_MAX);
    }
    if (!hasDigit && !hasFraction) return Blank;
    return negative ? -int64_t(magnitude) : int64_t(magnitude);
}

bool FieldTextClass::FormatFixed(int64_t value, int32_t maxLength, int32_t decimals, char* out,
                                 int32_t outSize) {
    if (!CanFormat(out, outSize) || maxLength < 0 || decimals < 0 || decimals > MaxDecimals) return false;
    if (value == Blank) {
        out[0] = '\0';
        return true;
    }
    uint64_t scale = 1;
    for (int32_t i = 0; i < decimals; i++) scale *= 10;
    // Negating as unsigned also holds for the lowest 64-bit value. The sign is printed apart
    // because -5 with 2 decimals has whole part 0 but must read "-0.05".
    const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    char text[48];
    int length = snprintf(text, sizeof text, "%s%llu", value < 0 ? "-" : "",
                          static_cast<unsigned long long>(magnitude / scale));
    if (decimals > 0)
        length += snprintf(text + length, sizeof text - size_t(length), ".%0*llu", int(decimals),
                           static_cast<unsigned long long>(magnitude % scale));
    // The cut does not round: -1234 with 3 decimals is "-1.234", and a maxLength of 3 leaves
    // "-1.", which the next line shortens to "-1".
    length = std::min(length, std::min(int(maxLength), int(outSize) - 1));
    if (length > 0 && text[length - 1] == '.') length--;
    memcpy(out, text, size_t(length));
    out[length] = '\0';
    return true;
}
