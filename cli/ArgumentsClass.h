#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

// The arguments of a command after its name: options that take the next argument as their value
// (--registry FILE), flags that stand alone (--complete) and the positional arguments in order.
class ArgumentsClass {
public:
    // Splits argv[1] to argv[argc - 1]; false for an option that is neither of the given ones, a
    // value option without its value, or an option given twice.
    bool Parse(int argc, char** argv, std::initializer_list<const char*> valueOptions,
               std::initializer_list<const char*> flags);

    // The value of an option, or nullptr when it was not given.
    const char* GetValue(const char* option) const;
    bool HasFlag(const char* flag) const;
    int GetCount() const { return static_cast<int>(Positional.size()); }
    const char* Get(int index) const { return Positional[static_cast<size_t>(index)]; }

private:
    struct OptionClass {
        const char* Name;
        const char* Value;  // nullptr for a flag
    };

    const OptionClass* Find(const char* name) const;

    std::vector<OptionClass> Options;
    std::vector<const char*> Positional;
};
