/*
 * Converts between code points and UTF-8 bytes, one code point per call. Append picks the shortest
 * encoding and Next accepts no longer one, so a sequence that Next reports valid comes back
 * unchanged through Append.
 */
#include "Utf8Class.h"

void Utf8Class::Append(std::string& text, uint32_t c) {
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
        return;
    }
    const int32_t continuations = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr uint8_t Leads[] = {0, 0xC0, 0xE0, 0xF0};
    // U+20AC needs two continuations: 0xE0 | 2 gives E2, then the loop adds 82 and AC.
    text.push_back(static_cast<char>(Leads[continuations] | c >> 6 * continuations));
    for (int32_t k = continuations - 1; k >= 0; k--)
        text.push_back(static_cast<char>(0x80 | (c >> 6 * k & 0x3F)));
}

uint32_t Utf8Class::Next(std::string_view text, size_t& i, bool& valid) {
    const uint8_t lead = static_cast<uint8_t>(text[i++]);
    valid = lead < 0x80;
    const size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                                                        : 1;
    // i is already past the lead, so every rejection consumes one byte and decoding resumes at the
    // next.
    if (length == 1 || i + length - 1 > text.size()) return lead;
    uint32_t c = lead & (0x7F >> length);
    for (size_t k = 0; k + 1 < length; k++) {
        const uint8_t next = static_cast<uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) return lead;
        c = c << 6 | (next & 0x3F);
    }
    constexpr uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Smallest[length] || c > 0x10FFFF) return lead;
    i += length - 1;
    valid = true;
    return c;
}
