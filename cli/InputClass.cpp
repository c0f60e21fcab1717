/*
 * Reads a command's whole input from a path, or from standard input for "-", and turns each
 * outcome into an exit status with its message on stderr.
 */
#include "InputClass.h"

#include <cstdio>
#include <cstring>

int InputClass::Read(const char* path, size_t limit, const char* unreadable) {
    const bool standardInput = std::strcmp(path, "-") == 0;
    const InputFileClass::Result result = standardInput ? InputFileClass::ReadStandardInput(limit, Bytes)
                                                        : InputFileClass::Read(path, limit, Bytes);
    const char* name = standardInput ? "standard input" : path;
    switch (result) {
        case InputFileClass::Result::Read:
            return 0;
        case InputFileClass::Result::NotRegular:
            std::fprintf(stderr, "veltrane-cli: %s is not a regular file\n", name);
            return 1;
        case InputFileClass::Result::TooLarge:
            // The shift turns bytes into whole MiB, rounding down: a limit of 1048576 prints 1.
            std::fprintf(stderr, "veltrane-cli: %s is larger than %d MiB\n", name,
                         static_cast<int>(limit >> 20));
            return 1;
        // The remaining results print the caller's own text, which does not include the name.
        default:
            std::fprintf(stderr, "%s\n", unreadable);
            return 1;
    }
}
