/*
 * Reads a command's input whole into Bytes, from a path or from standard input, and turns a
 * refusal into one message on stderr and status 1. The kind decides whether standard input and
 * pipes are taken and how an unreadable file is reported.
 */
#include "InputClass.h"

#include <cstdio>
#include <cstring>

namespace {

using Result = InputFileClass::Result;

// Why a file that exists but cannot be read was refused.
void PrintUnreadable(const char* path, Result result, InputClass::Kind kind) {
    if (kind == InputClass::Kind::EDID) {
        std::fprintf(stderr, "Failed to import file.\n");
        return;
    }
    // Results other than Missing and Denied pass None; when Describe gives an empty reason, the
    // colon before it is left out too.
    const FileSystemClass::Failure failure = result == Result::Missing ? FileSystemClass::Failure::Missing
                                             : result == Result::Denied
                                                 ? FileSystemClass::Failure::NoPermission
                                                 : FileSystemClass::Failure::None;
    const char* reason = FileSystemClass::Describe(failure);
    std::fprintf(stderr, "veltrane-cli: cannot read the registry file %s%s%s\n", path, *reason ? ": " : "",
                 reason);
}

}  // namespace

int InputClass::Read(const char* path, size_t limit, Kind kind) {
    // For a registry, "-" is an ordinary path, not standard input.
    const bool standardInput = kind == Kind::EDID && std::strcmp(path, "-") == 0;
    const InputFileClass::Accepts accepts =
        kind == Kind::EDID ? InputFileClass::Accepts::FileOrPipe : InputFileClass::Accepts::RegularFile;
    const Result result = standardInput ? InputFileClass::ReadStandardInput(limit, Bytes)
                                        : InputFileClass::Read(path, limit, Bytes, accepts);
    const char* name = standardInput ? "standard input" : path;
    switch (result) {
        case Result::Read:
            return 0;
        case Result::NotRegular:
            std::fprintf(stderr, "veltrane-cli: %s is not a regular file%s\n", name,
                         kind == Kind::EDID ? " or a pipe" : "");
            return 1;
        case Result::TooLarge:
            // The shift gives whole MiB, rounded down: 1572864 bytes would print as 1.
            std::fprintf(stderr, "veltrane-cli: %s is larger than %d MiB\n", name,
                         static_cast<int>(limit >> 20));
            return 1;
        default:
            PrintUnreadable(path, result, kind);
            return 1;
    }
}
