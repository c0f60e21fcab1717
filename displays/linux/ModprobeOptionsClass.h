#pragma once

#include <filesystem>
#include <string>

// The module options of modprobe's configuration below a root folder: the *.conf files of
// etc/modprobe.d, run/modprobe.d, usr/local/lib/modprobe.d and lib/modprobe.d, read in the order of
// their names, a name in an earlier folder hiding the same name in a later one, as kmod reads them.
class ModprobeOptionsClass {
public:
    struct Option {
        std::filesystem::path File;
        std::string Line;   // the line that sets it, as it stands
        std::string Text;   // NAME=VALUE as it stands on the line
        std::string Value;  // without its quotes
    };

    // The last "options MODULE NAME=VALUE" of the configuration; false when it sets none.
    static bool Find(const std::filesystem::path& root, const char* module, const char* name, Option& option);
};
