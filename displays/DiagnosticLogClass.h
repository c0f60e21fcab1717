#pragma once

#include <cstdint>
#include <string>

// The plain-text diagnostic log: every write opens the file for appending, adds CR LF lines and
// closes it again. A log that cannot be opened is skipped (the write returns false).
class DiagnosticLogClass {
public:
    explicit DiagnosticLogClass(std::string path = "test.log");

    // False for a log with an empty path, which writes nothing.
    bool HasFile() const { return !Path.empty(); }
    const char* GetPath() const { return Path.c_str(); }

    // Appends "<name>: <value>".
    bool WriteNumber(const char* name, int32_t value) const;
    // Appends text followed by CR LF.
    bool WriteLine(const char* text) const;
    // Appends count bytes as lines of 16 upper-case hexadecimal pairs.
    bool WriteBytes(const uint8_t* bytes, int32_t count) const;
    // Appends one display's entry: its line, preceded by "MATCHED: " when matched, then its base
    // block (128 bytes) as 8 byte lines.
    bool WriteDisplay(bool matched, const char* line, const uint8_t* baseBlock) const;

private:
    std::string Path;
};
