/*
 * Rebuilds the kernel command line of the next boot from configuration text and works out how to
 * change one word of it. Read tries the kernel-install file and turns to GRUB only when that
 * cannot be read; either way it fills the same fields, and Quoted tells how words are stored.
 * Lines keeps each assignment as it stands in its file, so GetEdit searches and rewrites raw text
 * while CommandLine holds the evaluated value. GetEdit needs a Read before it and returns an empty
 * edit when no file was read.
 */
#include "BootConfigurationClass.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "KernelFileClass.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t MaxFileSize = 65536;
constexpr char KernelInstallFile[] = "etc/kernel/cmdline";
constexpr char GrubFile[] = "etc/default/grub";
constexpr char GrubFolder[] = "etc/default/grub.d";
constexpr char LinuxVariable[] = "GRUB_CMDLINE_LINUX";
constexpr char DefaultVariable[] = "GRUB_CMDLINE_LINUX_DEFAULT";

// The programs that write grub.cfg, the first one installed being the system's.
struct GrubTool {
    const char* Program;
    const char* Command;
};
constexpr GrubTool GrubTools[] = {
    {"usr/sbin/update-grub", "update-grub"},
    {"usr/sbin/grub2-mkconfig", "grub2-mkconfig -o /boot/grub2/grub.cfg"},
    {"usr/sbin/grub-mkconfig", "grub-mkconfig -o /boot/grub/grub.cfg"},
};

bool ReadText(const fs::path& path, std::string& text) {
    return KernelFileClass::ReadText(path, text, MaxFileSize) == 0;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The value of a shell word as the shell reads it: quotes removed, and in double quotes the two
// command-line variables expanded (any other expands to nothing).
std::string ReadShellWord(const std::string& text, size_t at, const std::string& linuxValue,
                          const std::string& defaultValue) {
    std::string value;
    char quote = 0;
    for (; at < text.size(); at++) {
        const char c = text[at];
        // Single quotes come first because a backslash or $ between them is plain text.
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                value += c;
        } else if (c == '\\' && at + 1 < text.size()) {
            value += text[++at];
        } else if (c == '$') {
            // With linuxValue "a", the value "$GRUB_CMDLINE_LINUX b" reads as "a b", which is how
            // a later file extends an earlier one.
            size_t end = at + 1;
            const bool braced = end < text.size() && text[end] == '{';
            if (braced) end++;
            const size_t start = end;
            while (end < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                end++;
            const std::string name = text.substr(start, end - start);
            if (name == LinuxVariable) value += linuxValue;
            if (name == DefaultVariable) value += defaultValue;
            // The loop steps on by one, so at is left on the last character used; a lone $ has an
            // empty name and vanishes.
            at = braced && end < text.size() && text[end] == '}' ? end : end - 1;
        } else if (c == '"') {
            quote = quote == '"' ? 0 : '"';
        } else if (c == '\'' && quote == 0) {
            quote = '\'';
        } else if (quote == 0 && (IsBlank(c) || c == '#' || c == ';')) {
            // Only an unquoted blank ends the word: "quiet splash" in quotes stays one value.
            break;
        } else {
            value += c;
        }
    }
    return value;
}

// NAME= at the start of a line, "export " allowed before it; the position of the value or npos.
size_t FindAssignment(const std::string& line, const char* name) {
    size_t at = 0;
    while (at < line.size() && IsBlank(line[at])) at++;
    if (line.compare(at, 7, "export ") == 0) at += 7;
    // The "=" belongs to the prefix, or a search for GRUB_CMDLINE_LINUX would also match
    // GRUB_CMDLINE_LINUX_DEFAULT.
    const std::string prefix = std::string(name) + "=";
    return line.compare(at, prefix.size(), prefix) == 0 ? at + prefix.size() : std::string::npos;
}

}  // namespace

bool BootConfigurationClass::Read(const fs::path& root, const std::string& release) {
    // Quoted needs no reset: a reader that succeeds sets it, and GetEdit does not use it while
    // Files is empty.
    Files.clear();
    Lines.clear();
    CommandLine.clear();
    Command.clear();
    return ReadKernelInstall(root, release) || ReadGrub(root);
}

bool BootConfigurationClass::ReadKernelInstall(const fs::path& root, const std::string& release) {
    std::string text;
    if (!ReadText(root / KernelInstallFile, text)) return false;
    Files.push_back(root / KernelInstallFile);
    // The file's final line end becomes a blank that is then trimmed, so GetEdit can add a word
    // after exactly one space.
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
    // Even an empty file gives a line, so that GetEdit has one to add to.
    Lines.push_back({0, text, true});
    Quoted = false;
    CommandLine = text;
    Command = "kernel-install add " + release + " /boot/vmlinuz-" + release;
    return true;
}

bool BootConfigurationClass::ReadGrub(const fs::path& root) {
    if (!Exists(root / GrubFile)) return false;
    std::vector<fs::path> files = {root / GrubFile};
    std::vector<fs::path> more;
    std::error_code error;
    // A missing folder sets error and gives an empty loop instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(root / GrubFolder, error))
        if (entry.path().extension() == ".cfg") more.push_back(entry.path());
    // Directory order is unspecified, and the order matters because a later assignment replaces an
    // earlier one.
    std::sort(more.begin(), more.end());
    files.insert(files.end(), more.begin(), more.end());
    std::string linuxValue, defaultValue;
    for (const fs::path& file : files) ReadGrubFile(file, linuxValue, defaultValue);
    Quoted = true;
    CommandLine = linuxValue + " " + defaultValue;
    Command = "update-grub";
    for (const GrubTool& tool : GrubTools)
        if (Exists(root / tool.Program)) {
            Command = tool.Command;
            break;
        }
    return true;
}

void BootConfigurationClass::ReadGrubFile(const fs::path& path, std::string& linuxValue,
                                          std::string& defaultValue) {
    std::string text;
    if (!ReadText(path, text)) return;
    // Only files that could be read are listed, before their lines are parsed, so Files.size() - 1
    // is this file's index.
    Files.push_back(path);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t at = FindAssignment(line, LinuxVariable);
        if (at != std::string::npos) {
            linuxValue = ReadShellWord(line, at, linuxValue, defaultValue);
            Lines.push_back({Files.size() - 1, line, true});
        } else if ((at = FindAssignment(line, DefaultVariable)) != std::string::npos) {
            defaultValue = ReadShellWord(line, at, linuxValue, defaultValue);
            Lines.push_back({Files.size() - 1, line, false});
        }
    }
}

// A word as it stands inside the double quotes of a shell value.
std::string BootConfigurationClass::Escape(const std::string& word) const {
    if (!Quoted) return word;
    std::string escaped;
    for (char c : word) {
        if (c == '"' || c == '\\' || c == '$') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The last line that sets GRUB_CMDLINE_LINUX, else the last one of GRUB_CMDLINE_LINUX_DEFAULT.
const BootConfigurationClass::Line* BootConfigurationClass::FindLineToAddTo() const {
    const Line* found = nullptr;
    for (const Line& line : Lines)
        if (line.Linux || found == nullptr || !found->Linux) found = &line;
    return found;
}

BootConfigurationClass::Edit BootConfigurationClass::GetEdit(const std::string& oldWord,
                                                             const std::string& newWord) const {
    if (Files.empty()) return {};
    const std::string word = Escape(newWord);
    // The lines hold escaped text, so the old word must be escaped too before it can be found: a"b
    // is stored as a\"b.
    const std::string old = Escape(oldWord);
    const Line* line = nullptr;
    size_t at = std::string::npos;
    // The search runs backwards because the last assignment is the one that counts. An empty old
    // word would match everywhere, so it skips the search and goes on to the adding below.
    for (auto it = Lines.rbegin(); !old.empty() && it != Lines.rend() && line == nullptr; ++it)
        if ((at = it->Text.find(old)) != std::string::npos) line = &*it;
    if (line != nullptr) {
        std::string text = line->Text;
        size_t length = old.size();
        // One neighbouring blank goes with a removed word. From "quiet splash", removing splash
        // takes the blank before it; removing quiet, which follows the opening quote, takes the
        // blank after it.
        if (word.empty()) {
            if (at > 0 && IsBlank(text[at - 1]))
                at--, length++;
            else if (at + length < text.size() && IsBlank(text[at + length]))
                length++;
        }
        text.replace(at, length, word);
        return {Files[line->File], line->Text, text};
    }
    if (word.empty()) return {};
    line = FindLineToAddTo();
    // Only GRUB files can get here, as kernel-install always records a line, so the shell syntax
    // fits.
    if (line == nullptr) return {Files.front(), "", std::string(LinuxVariable) + "=\"" + word + "\""};
    std::string text = line->Text;
    if (!Quoted) return {Files[line->File], text, text.empty() ? word : text + " " + word};
    // Before the closing quote of the value, or a bare value put in quotes.
    const size_t value = text.find('=') + 1;
    // NAME="a" becomes NAME="a word", and NAME="" becomes NAME="word" because the closing quote
    // directly follows the opening one. A bare NAME=a has no quote and becomes NAME="a word".
    const size_t quote = text.find_last_of("\"'");
    if (quote != std::string::npos && quote > value)
        text.insert(quote, (quote == value + 1 ? "" : " ") + word);
    else
        text = text.substr(0, value) + "\"" + text.substr(value) + (text.size() > value ? " " : "") + word +
               "\"";
    return {Files[line->File], line->Text, text};
}
