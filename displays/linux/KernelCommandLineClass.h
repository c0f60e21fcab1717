#pragma once

#include <string>
#include <vector>

// A kernel command line split into parameters as the kernel's own parser (next_arg) splits it:
// words separated by blanks, a blank inside double quotes kept, the quotes around a value or a
// whole word dropped; the words after "--" belong to init and are not the kernel's.
class KernelCommandLineClass {
public:
    struct Parameter {
        std::string Name;
        std::string Value;  // without its quotes
        bool HasValue;      // NAME=VALUE rather than NAME alone
        std::string Text;   // the word as it stands on the line
    };

    static std::vector<Parameter> Split(const std::string& commandLine);
    // Parameter names compare with dashes and underscores alike, as the kernel compares them.
    static bool IsNamed(const std::string& name, const char* wanted);
};
