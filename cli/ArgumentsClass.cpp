/*
 * Sorts a command line in one pass into options and positional arguments, which the lookups then
 * search by exact name. Only the pointers from argv are kept, so argv must outlive the object.
 * After a failed Parse, the arguments read before the bad one remain stored.
 */
#include "ArgumentsClass.h"

#include <cstring>

namespace {

bool IsOneOf(const char* name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (std::strcmp(name, candidate) == 0) return true;
    return false;
}

}  // namespace

bool ArgumentsClass::Parse(int argc, char** argv, std::initializer_list<const char*> valueOptions,
                           std::initializer_list<const char*> flags) {
    Options.clear();
    Positional.clear();
    for (int i = 1; i < argc; i++) {
        const char* argument = argv[i];
        // A single dash counts as positional, which lets - stand for standard input.
        if (std::strncmp(argument, "--", 2) != 0) {
            Positional.push_back(argument);
            continue;
        }
        if (Find(argument) != nullptr) return false;
        if (IsOneOf(argument, flags)) {
            Options.push_back({argument, nullptr});
        } else if (IsOneOf(argument, valueOptions) && i + 1 < argc) {
            // The next argument is taken whatever it looks like: --registry --drm stores --drm as
            // the value.
            Options.push_back({argument, argv[++i]});
        } else {
            return false;
        }
    }
    return true;
}

const ArgumentsClass::OptionClass* ArgumentsClass::Find(const char* name) const {
    for (const OptionClass& option : Options)
        if (std::strcmp(option.Name, name) == 0) return &option;
    return nullptr;
}

const char* ArgumentsClass::GetValue(const char* option) const {
    const OptionClass* found = Find(option);
    // A flag that was given also yields nullptr, so only HasFlag tells it from an absent one.
    return found == nullptr ? nullptr : found->Value;
}

bool ArgumentsClass::HasFlag(const char* flag) const { return Find(flag) != nullptr; }
