#include "ModprobeOptionsClass.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <vector>

#include "KernelCommandLineClass.h"
#include "KernelFileClass.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Folders[] = {"etc/modprobe.d", "run/modprobe.d", "usr/local/lib/modprobe.d",
                                   "lib/modprobe.d"};
constexpr size_t MaxFileSize = 65536;
constexpr char OptionsWord[] = "options";

// The files by name, each from the first folder that has it.
std::map<std::string, fs::path> FindFiles(const fs::path& root) {
    std::map<std::string, fs::path> files;
    for (const char* folder : Folders) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / folder, error))
            if (entry.path().extension() == ".conf")
                files.emplace(entry.path().filename().string(), entry.path());
    }
    return files;
}

std::vector<std::string> ReadLines(const fs::path& path) {
    std::string text;
    std::vector<std::string> lines;
    KernelFileClass::ReadText(path, text, MaxFileSize);
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

}  // namespace

bool ModprobeOptionsClass::Find(const fs::path& root, const char* module, const char* name, Option& option) {
    bool found = false;
    for (const auto& [fileName, path] : FindFiles(root))
        for (const std::string& line : ReadLines(path)) {
            const std::vector<KernelCommandLineClass::Parameter> words = KernelCommandLineClass::Split(line);
            if (words.size() < 3 || words[0].Name != OptionsWord || words[0].HasValue ||
                !KernelCommandLineClass::IsNamed(words[1].Name, module))
                continue;
            for (size_t i = 2; i < words.size(); i++)
                if (words[i].HasValue && KernelCommandLineClass::IsNamed(words[i].Name, name)) {
                    option = {path, line, words[i].Text, words[i].Value};
                    found = true;
                }
        }
    return found;
}
