#pragma once

#include <cstdlib>
#include <string>

#include "displays/RegistryFileClass.h"
#include "tests/displays/ScratchFile.h"

// Wine's reg.exe, the oracle for what the test prefix's registry holds.
namespace RegTool {

inline std::string Quote(const std::string& argument) { return "\"" + argument + "\""; }

// Runs reg with the arguments and its output in the file; its exit code. The line is quoted as a
// whole because cmd /c drops the outermost quotes.
inline int Run(const std::string& arguments, const ScratchFile& output) {
    return std::system(Quote("reg " + arguments + " >" + output.GetPath() + " 2>&1").c_str());
}

inline int Run(const std::string& arguments) {
    const ScratchFile output("reg-output.txt");
    return Run(arguments, output);
}

// Writes the document in the format and imports it.
inline bool Import(const RegistryFileClass& document, RegistryFileClass::Format format) {
    const ScratchFile file("seed.reg");
    return document.WriteFile(file.GetPath().c_str(), format) && Run("import " + file.GetPath()) == 0;
}

// The key (a full path) and the keys below it as reg export writes them; false when there is none.
inline bool Export(const std::string& key, RegistryFileClass& document) {
    const ScratchFile file("export.reg");
    return Run("export " + Quote(key) + " " + file.GetPath() + " /y") == 0 &&
           document.ReadFile(file.GetPath().c_str());
}

}  // namespace RegTool
