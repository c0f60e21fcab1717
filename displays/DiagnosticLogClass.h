#pragma once

#include <cstdint>
#include <string>

#include "FileSystemClass.h"

// The plain-text diagnostic log: every write opens the file for appending, adds CR LF lines and
// closes it again. A log that cannot be opened is skipped (the write returns false); the first
// write that failed, in opening the file or in writing to it, is remembered.
class DiagnosticLogClass {
public:
    enum class Problem { None, NotOpened, NotWritten };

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

    // The first failed write: the file could not be opened, or not all was written to it (a full
    // disk, a file size limit); and why.
    Problem GetProblem() const { return LogProblem; }
    FileSystemClass::Failure GetFailure() const { return Failure; }

private:
    template <typename Print>
    bool Append(Print print) const;
    // Notes the first failure; false.
    bool Fail(Problem problem, int error) const;

    std::string Path;
    mutable Problem LogProblem = Problem::None;
    mutable FileSystemClass::Failure Failure = FileSystemClass::Failure::None;
};
