#include "TerminalTextClass.h"

#include <cstdio>
#include <string_view>

#include "displays/Utf8Class.h"

namespace {

// C0 controls, DEL and the C1 controls U+0080 to U+009F.
bool IsControl(uint32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (char byte : bytes) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(byte)));
        out += escaped;
    }
}

}  // namespace

std::string TerminalTextClass::Escape(const char* text) {
    const std::string_view bytes(text);
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        const size_t start = i;
        bool utf8;
        const uint32_t c = Utf8Class::Next(bytes, i, utf8);
        const std::string_view character = bytes.substr(start, i - start);
        // A byte outside UTF-8 is shown as the Latin-1 character it is, unless that is a control.
        if (IsControl(c))
            AppendEscaped(out, character);
        else
            out += character;
    }
    return out;
}
