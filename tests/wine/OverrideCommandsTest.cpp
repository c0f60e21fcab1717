#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RegTool.h"
#include "displays/RegistryFileClass.h"
#include "tests/cli/CommandTarget.h"
#include "tests/cli/OverrideCommandTests.h"
#include "tests/displays/ScratchFile.h"

namespace {

const std::string Root = "HKEY_LOCAL_MACHINE\\";
const std::string Interface = "{E6F07B5F-EE97-4A90-B076-33F57BF4EAA7}";
const std::string InterfaceKey = "SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\" + Interface;
// The prefix's own display, which saving gives an "EDID" value.
const std::string DefaultMonitorParameters =
    DisplayTestRegistry::ParametersPath("Default_Monitor", "0000&0000");

std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// In double quotes for cmd, which takes the command line apart as the program does.
// A console program's text output as the program wrote it: Windows ends its lines in CR LF.
std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Runs a command line through cmd; its exit status. cmd /c drops the outermost quotes.
int System(const std::string& command) { return std::system(("\"" + command + "\"").c_str()); }

std::string InterfaceEntry(const std::string& device, const std::string& instance) {
    return InterfaceKey + "\\##?#DISPLAY#" + device + "#" + instance + "#" + Interface;
}

}  // namespace

// veltrane-cli on the system registry of the Wine prefix: the seeded devices are made present
// through device interface entries and removed again, with the prefix's own display's "EDID" value
// put back as it was.
class SystemRegistryTarget : public CommandTarget {
public:
    SystemRegistryTarget() : Folder("scratch-" + TestName()) {
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directory(Folder);
        EXPECT_TRUE(RegTool::Export(Root + DefaultMonitorParameters, DefaultMonitor));
    }
    ~SystemRegistryTarget() override {
        std::filesystem::remove_all(Folder);
        Remove();
        RegTool::Run("delete " + RegTool::Quote(Root + DefaultMonitorParameters) + " /v EDID /f");
        EXPECT_TRUE(RegTool::Import(DefaultMonitor, RegistryFileClass::Format::Unicode));
    }

    void Seed(const DisplaySeed& seed) override {
        Remove();
        Devices = seed.Devices;
        Present = seed.Present;
        DisplayTestRegistry registry = seed.Registry;
        for (const auto& [device, instance] : Present) {
            const std::string entry = InterfaceEntry(device, instance);
            // As on Windows; without "Class", SetupAPI adds it when it looks the device up.
            registry.PutText(DisplayTestRegistry::InstancePath(device, instance), "Class", "Monitor");
            registry.PutText(DisplayTestRegistry::InstancePath(device, instance), "ClassGUID",
                             "{4D36E96E-E325-11CE-BFC1-08002BE10318}");
            registry.PutText(entry, "DeviceInstance", "DISPLAY\\" + device + "\\" + instance);
            registry.PutText(entry + "\\#", "SymbolicLink",
                             "\\\\?\\DISPLAY#" + device + "#" + instance + "#" + Interface);
            registry.Put(entry + "\\#\\Control", "Linked", 4, {1, 0, 0, 0});
        }
        RegistryFileClass document;
        document.Capture(registry);
        ASSERT_TRUE(RegTool::Import(document, RegistryFileClass::Format::Unicode));
    }
    void SetValue(const std::string& path, const char* name, const Bytes& data) override {
        RegistryFileClass document;
        document.AddSection({path, false, {{name, false, DisplayTestRegistry::RegBinary, data}}});
        ASSERT_TRUE(RegTool::Import(document, RegistryFileClass::Format::Unicode));
    }
    int Execute(const std::vector<std::string>& arguments, std::string* output, std::string* error) override {
        ScratchFile out("stdout.txt");
        ScratchFile err("stderr.txt");
        std::string command = RegTool::Quote(VELTRANE_CLI);
        for (const std::string& argument : arguments) command.append(" ").append(RegTool::Quote(argument));
        command.append(" >").append(out.GetPath()).append(" 2>").append(err.GetPath());
        const int status = System(command);
        if (output != nullptr) *output = WithoutCarriageReturns(out.Read());
        if (error != nullptr) *error = WithoutCarriageReturns(err.Read());
        return status;
    }
    DisplayTestRegistry ReadBack() override {
        DisplayTestRegistry registry;
        for (const std::string& device : Devices) {
            RegistryFileClass document;
            EXPECT_TRUE(
                RegTool::Export(Root + DisplayTestRegistry::DisplayKeyPath + "\\" + device, document));
            EXPECT_TRUE(document.Apply(registry));
        }
        return registry;
    }
    std::string FilePath(const std::string& name) override { return Folder + "\\" + name; }

private:
    void Remove() {
        for (const std::string& device : Devices)
            RegTool::Run("delete " +
                         RegTool::Quote(Root + DisplayTestRegistry::DisplayKeyPath + "\\" + device) + " /f");
        for (const auto& [device, instance] : Present)
            RegTool::Run("delete " + RegTool::Quote(Root + InterfaceEntry(device, instance)) + " /f");
        Devices.clear();
        Present.clear();
    }

    std::string Folder;
    RegistryFileClass DefaultMonitor;
    std::vector<std::string> Devices;
    std::vector<std::pair<std::string, std::string>> Present;
};

INSTANTIATE_TYPED_TEST_SUITE_P(SystemRegistry, OverrideCommands, SystemRegistryTarget);
