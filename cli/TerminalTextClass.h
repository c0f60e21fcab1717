#pragma once

#include <string>

// Texts from EDIDs and registries as they may reach a terminal: every control character (C0, DEL
// and C1, as UTF-8 or as single bytes) shown as \xHH, so that no text can move the cursor, change
// colours or send the terminal a command. Other bytes pass: UTF-8, or Latin-1 and the ANSI code
// pages for the bytes from A0 hexadecimal up.
class TerminalTextClass {
public:
    static std::string Escape(const char* text);
};
