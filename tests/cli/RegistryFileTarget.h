#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "displays/RegistryFileClass.h"
#include "tests/cli/CommandLineSupport.h"
#include "tests/cli/CommandTarget.h"
#include "tests/cli/OverrideCommandTests.h"

namespace fs = std::filesystem;

// veltrane-cli on a .reg file in a folder of the test's own, which is also its working directory.
class RegistryFileTarget : public CommandTarget {
public:
    RegistryFileTarget() : Folder(fs::absolute("scratch-" + TestName())) {
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    ~RegistryFileTarget() override { fs::remove_all(Folder); }

    void Seed(const DisplaySeed& seed) override {
        DisplayTestRegistry registry = seed.Registry;
        for (const auto& [device, instance] : seed.Present)
            registry.PutKey(DisplayTestRegistry::InstancePath(device, instance) + "\\Control");
        Write(registry);
    }
    void SetValue(const std::string& path, const char* name, const Bytes& data) override {
        DisplayTestRegistry registry = ReadBack();
        registry.Put(path, name, DisplayTestRegistry::RegBinary, data);
        Write(registry);
    }
    int Execute(const std::vector<std::string>& arguments, std::string* output, std::string* error) override {
        std::string command = "cd ";
        command += Quote(Folder.string());
        command += " && ";
        command += Runner;
        command += Quote(VELTRANE_CLI);
        for (const std::string& argument : arguments) command.append(" ").append(Quote(argument));
        command.append(" --registry ").append(Quote(RegistryPath())).append(" >stdout.txt 2>stderr.txt");
        const int status = std::system(command.c_str());
        if (output != nullptr) *output = ReadText(Folder / "stdout.txt");
        if (error != nullptr) *error = ReadText(Folder / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    DisplayTestRegistry ReadBack() override {
        RegistryFileClass file;
        DisplayTestRegistry registry;
        EXPECT_TRUE(file.ReadFile(RegistryPath().c_str()));
        EXPECT_TRUE(file.Apply(registry));
        return registry;
    }
    std::string FilePath(const std::string& name) override { return (Folder / name).string(); }

    std::string RegistryPath() const { return (Folder / "displays.reg").string(); }
    const fs::path& GetFolder() const { return Folder; }
    RegistryFileClass::Format FileFormat = RegistryFileClass::Format::Unicode;
    // Shell words before veltrane-cli: a limit or another user to run it with.
    std::string Runner;

private:
    void Write(const DisplayTestRegistry& registry) {
        RegistryFileClass file;
        file.Capture(registry);
        ASSERT_TRUE(file.WriteFile(RegistryPath().c_str(), FileFormat));
    }

    fs::path Folder;
};

// What only a .reg file shows: the file itself, the log beside it and the system registry's absence.
class RegistryFileCommands : public OverrideCommands<RegistryFileTarget> {
protected:
    std::string FileBytes() { return ReadText(Target.RegistryPath()); }
    // Dates the file back, so that a write shows in its modification time.
    fs::file_time_type Backdate() {
        const fs::file_time_type old = fs::last_write_time(Target.RegistryPath()) - std::chrono::hours(1);
        fs::last_write_time(Target.RegistryPath(), old);
        return old;
    }
};
