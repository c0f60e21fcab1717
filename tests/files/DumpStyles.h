#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "FileTestSupport.h"

// Bytes written out as the tools that users take EDID dumps with print them.

inline std::string LowerHex(uint8_t byte) {
    char text[3];
    snprintf(text, sizeof text, "%02x", byte);
    return text;
}

inline char Printable(uint8_t byte) { return byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.'; }

// Lines of 16 bytes, each written by line(offset, first byte, count); lines equal to the one before
// are written as one "*" line, as od and hexdump do, and a line of the offset alone ends the dump.
template <typename LineWriter>
std::string CollapsedDump(const Bytes& bytes, const char* offsetFormat, LineWriter line) {
    std::string text;
    bool repeating = false;
    for (size_t at = 0; at < bytes.size(); at += 16) {
        const size_t count = std::min<size_t>(16, bytes.size() - at);
        const bool same = at >= 16 && count == 16 && std::equal(&bytes[at], &bytes[at] + 16, &bytes[at - 16]);
        if (same && !repeating) text += "*\n";
        repeating = same;
        if (!same) text += line(at, &bytes[at], count);
    }
    char end[16];
    snprintf(end, sizeof end, offsetFormat, static_cast<unsigned>(bytes.size()));
    return text + end + "\n";
}

// edid-decode: its hex section, a blank line after each block, then the decoded listing.
inline std::string EdidDecodeDump(const Bytes& bytes) {
    std::string text = "edid-decode (hex):\n\n";
    for (size_t at = 0; at < bytes.size(); at++) {
        text += LowerHex(bytes[at]);
        text += at % 16 == 15 || at + 1 == bytes.size() ? "\n" : " ";
        if (at % 128 == 127) text += "\n";
    }
    return text +
           "\n----------------\n\nBlock 0, Base EDID:\n  EDID Structure Version & Revision: 1.3\n"
           "  Vendor & Product Identification:\n    Manufacturer: ABC\n    Model: 4660\n"
           "  Checksum: 0x5d\n\n00 ff ff ff ff ff ff 00 ab ab ab ab ab ab ab ab\n";
}

// xrandr --props: an "EDID:" property of tab-indented lines of 32 digits, for each monitor.
inline std::string XrandrDump(const std::vector<Bytes>& monitors) {
    std::string text = "Screen 0: minimum 320 x 200, current 3840 x 1080, maximum 16384 x 16384\n";
    int number = 1;
    for (const Bytes& bytes : monitors) {
        text.append("HDMI-").append(std::to_string(number++));
        text +=
            " connected 1920x1080+0+0 (normal left inverted right x axis y axis) 527mm x 296mm\n\tEDID: \n";
        for (size_t at = 0; at < bytes.size(); at++) {
            if (at % 16 == 0) text += "\t\t";
            text += LowerHex(bytes[at]);
            if (at % 16 == 15 || at + 1 == bytes.size()) text += "\n";
        }
        text += "\tnon-desktop: 0 \n\t\trange: (0, 1)\n   1920x1080     60.00*+\n";
    }
    return text;
}

// xxd: an offset with a colon, eight groups of two bytes, two blanks and the characters.
inline std::string XxdDump(const Bytes& bytes) {
    std::string text;
    for (size_t at = 0; at < bytes.size(); at += 16) {
        char offset[16];
        snprintf(offset, sizeof offset, "%08x:", static_cast<unsigned>(at));
        std::string hex = offset, characters;
        for (size_t i = at; i < at + 16; i++) {
            if (i % 2 == 0) hex += " ";
            hex += i < bytes.size() ? LowerHex(bytes[i]) : "  ";
            if (i < bytes.size()) characters += Printable(bytes[i]);
        }
        text += hex + "  " + characters + "\n";
    }
    return text;
}

// hexdump -C: an offset, two halves of eight bytes and the characters between bars.
inline std::string HexdumpDump(const Bytes& bytes) {
    return CollapsedDump(bytes, "%08x", [](size_t at, const uint8_t* line, size_t count) {
        char offset[16];
        snprintf(offset, sizeof offset, "%08x ", static_cast<unsigned>(at));
        std::string hex = offset, characters;
        for (size_t i = 0; i < 16; i++) {
            hex += i == 8 ? "  " : " ";
            hex += i < count ? LowerHex(line[i]) : "  ";
            if (i < count) characters += Printable(line[i]);
        }
        return hex + "  |" + characters + "|\n";
    });
}

// od -A x -t x1: a six-digit offset and sixteen bytes.
inline std::string OdDump(const Bytes& bytes) {
    return CollapsedDump(bytes, "%06x", [](size_t at, const uint8_t* line, size_t count) {
        char offset[16];
        snprintf(offset, sizeof offset, "%06x", static_cast<unsigned>(at));
        std::string text = offset;
        for (size_t i = 0; i < count; i++) text.append(" ").append(LowerHex(line[i]));
        return text + "\n";
    });
}
