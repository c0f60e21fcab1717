#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The kernel command line that the next boot will use, where the system keeps it: etc/kernel/cmdline
// (kernel-install), else GRUB_CMDLINE_LINUX and GRUB_CMDLINE_LINUX_DEFAULT as etc/default/grub and
// then etc/default/grub.d/*.cfg set them. The files are read as text, never run; an edit is only
// described, for the user to make.
class BootConfigurationClass {
public:
    // One line of a file to change: OldLine is "" for a line to add.
    struct Edit {
        std::filesystem::path File;
        std::string OldLine;
        std::string NewLine;
    };

    // Reads the configuration below root; false when there is none. release names the running
    // kernel in the command that applies an edit.
    bool Read(const std::filesystem::path& root, const std::string& release);
    const std::string& GetCommandLine() const { return CommandLine; }
    // The command that carries an edited file into the boot loader's configuration.
    const std::string& GetCommand() const { return Command; }
    // The edit that puts newWord in place of oldWord: an oldWord of "" adds newWord, a newWord of ""
    // removes oldWord. An empty File when no line holds oldWord to remove.
    Edit GetEdit(const std::string& oldWord, const std::string& newWord) const;

private:
    struct Line {
        size_t File;
        std::string Text;
        bool Linux;  // GRUB_CMDLINE_LINUX rather than GRUB_CMDLINE_LINUX_DEFAULT
    };

    bool ReadKernelInstall(const std::filesystem::path& root, const std::string& release);
    bool ReadGrub(const std::filesystem::path& root);
    void ReadGrubFile(const std::filesystem::path& path, std::string& linuxValue, std::string& defaultValue);
    const Line* FindLineToAddTo() const;
    std::string Escape(const std::string& word) const;

    std::vector<std::filesystem::path> Files;
    std::vector<Line> Lines;  // the lines that set the command line, in the order they are read
    bool Quoted = false;      // the values are shell words, in which a '"' needs its backslash
    std::string CommandLine;
    std::string Command;
};
