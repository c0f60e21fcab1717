/*
 * Runs loading, saving, deleting, diagnosing and failed saves of displays against a real registry.
 * AddDisplay builds a seed file that is imported there and can also be applied to a
 * MemoryRegistryClass; Export and Read then bring both registries into the same map form, so that
 * they compare directly. The tests share the machine's registry and the same device names, so they
 * must not run at the same time on one prefix. The fixture clears those devices before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "RegTool.h"
#include "displays/DiagnosticLogClass.h"
#include "displays/DisplayClass.h"
#include "displays/DisplayListClass.h"
#include "displays/MemoryRegistryClass.h"
#include "displays/RegistryFileClass.h"
#include "displays/win32/SystemLibraryLoaderClass.h"
#include "displays/win32/WindowsRegistryClass.h"
#include "files/EDIDFilesClass.h"
#include "tests/displays/ScratchFile.h"
#include "tests/displays/TestEDID.h"
#include "tests/fakes/FakeEDID.h"
#include "tests/support/FailingRegistryClass.h"

// The display model on the registry of the test prefix: seeded with reg import, read back with
// reg export, compared with the same steps on the in-memory registry.

namespace {

namespace fs = std::filesystem;
using Section = RegistryFileClass::Section;
using Value = RegistryFileClass::Value;

const std::string Display = RegistryClass::DisplayKeyPath;
const std::string Interface = "{E6F07B5F-EE97-4A90-B076-33F57BF4EAA7}";
const std::string MonitorClass = "{4D36E96E-E325-11CE-BFC1-08002BE10318}";
// Key of the monitor that the prefix has by itself; the fixture does not seed or remove it, only
// looks after its EDID value.
const std::string DefaultMonitorParameters = Display + "\\Default_Monitor\\0000&0000\\Device Parameters";

Value Text(const std::string& name, const std::string& text) {
    // REG_SZ data includes the terminating zero, so it is one byte longer than the text.
    return {name, false, RegistryClass::RegSz, Bytes(text.begin(), text.end() + 1)};
}
Value Binary(const std::string& name, const Bytes& data) {
    return {name, false, RegistryClass::RegBinary, data};
}

// The key name is the device path with # in place of the backslashes: VLD0001 and 1&inst give
// ##?#DISPLAY#VLD0001#1&inst# followed by the interface GUID.
std::string InterfaceEntry(const std::string& device, const std::string& instance) {
    return "SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\" + Interface + "\\##?#DISPLAY#" + device +
           "#" + instance + "#" + Interface;
}

// A display's keys; a present one has the device interface that SetupAPI reports and the
// Control subkey by which the in-memory registry knows it.
void AddDisplay(RegistryFileClass& file, const std::string& device, bool present,
                const std::string& description, const std::vector<Value>& parameters) {
    const std::string instance = Display + "\\" + device + "\\1&inst";
    file.AddSection({instance, false, {Text("ClassGUID", MonitorClass), Text("DeviceDesc", description)}});
    file.AddSection({instance + "\\Device Parameters", false, parameters});
    // An absent display ends here: it keeps its EDID and description but has neither a Control key
    // nor an interface, so it is not listed as active.
    if (!present) return;
    file.AddSection({instance + "\\Control", false, {}});
    const std::string entry = InterfaceEntry(device, "1&inst");
    // Leads from the interface back to the device; it must name the same device and instance as
    // the key above.
    file.AddSection({entry, false, {Text("DeviceInstance", "DISPLAY\\" + device + "\\1&inst")}});
    file.AddSection(
        {entry + "\\#", false, {Text("SymbolicLink", "\\\\?\\DISPLAY#" + device + "#1&inst#" + Interface)}});
    // Type 4 is REG_DWORD, so the four bytes are the number 1, low byte first.
    file.AddSection({entry + "\\#\\Control", false, {{"Linked", false, 4, {1, 0, 0, 0}}}});
}

// Sections that remove the keys of the devices.
RegistryFileClass Removal(const std::vector<std::string>& devices) {
    RegistryFileClass file;
    for (const std::string& device : devices) {
        // The flag true marks a section for removal. The interface entry lies outside the
        // display's own key and needs a section of its own.
        file.AddSection({Display + "\\" + device, true, {}});
        file.AddSection({InterfaceEntry(device, "1&inst"), true, {}});
    }
    return file;
}

// Every value below the key, by key path and value name, as reg export writes them.
using Values = std::map<std::string, std::map<std::string, Bytes>>;

Values Export(const std::string& key) {
    RegistryFileClass file;
    Values values;
    // A key that cannot be exported gives an empty map, so callers check for that before they
    // compare.
    if (!RegTool::Export("HKEY_LOCAL_MACHINE\\" + key, file)) return values;
    for (const Section& section : file.GetSections()) {
        // Creates the entry even for a key without values, so that an empty key differs from a
        // missing one.
        values[section.Path];
        for (const Value& value : section.Values) values[section.Path][value.Name] = value.Data;
    }
    return values;
}

// The keys of a display that the program writes, as far as they exist.
std::vector<std::string> WrittenKeysOf(const std::string& device) {
    const std::string parameters = Display + "\\" + device + "\\1&inst\\Device Parameters";
    return {parameters, parameters + "\\EDID_OVERRIDE"};
}

// Cuts an export down to the given keys. A key that is missing stays missing in the result, so a
// comparison still notices it.
Values Only(const Values& values, const std::vector<std::string>& keys) {
    Values only;
    for (const std::string& key : keys) {
        if (values.count(key) != 0) only[key] = values.at(key);
    }
    return only;
}

// The same keys and values of the in-memory registry; names as the seed and the program use them.
Values Read(const MemoryRegistryClass& registry, const std::vector<std::string>& keys) {
    // The in-memory registry is asked name by name, with "" for the default value. A value stored
    // under a name not listed here would appear in the export but not in this map and make the
    // comparison fail, so new value names must be added.
    const char* const names[] = {
        "ClassGUID",         "DeviceDesc",       "EDID",          "0", "1", "2", "3", "", "VLT_Name",
        "VLT_Serial_Number", "VLT_Range_Limits", "VLT_Extensions"};
    Values values;
    for (const std::string& key : keys) {
        if (!registry.HasKey(key.c_str())) continue;
        // Keeps a key without values, as Export does.
        values[key];
        for (const char* name : names) {
            uint32_t type;
            Bytes data;
            // Only the bytes are kept; the value's type takes no part in the comparison.
            if (registry.GetValue(key.c_str(), name, type, data)) values[key][name] = data;
        }
    }
    return values;
}

// Returns the first entry with that device name, or nullptr, which the tests check before they use
// it.
DisplayClass* Find(const DisplayListClass& list, const char* device) {
    for (int32_t i = 0; i < list.GetCount(); i++) {
        if (std::string(list.Get(i)->GetDeviceName()) == device) return list.Get(i);
    }
    return nullptr;
}

class DisplayPrefix : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an interrupted earlier run may have left; import merges into existing keys,
        // so old values would otherwise survive the seeding.
        ASSERT_TRUE(RegTool::Import(Removal(Devices), RegistryFileClass::Format::Ansi));
        // The query returns 0 when the value exists. The answer is kept so that TearDown deletes
        // only a value that a test has added.
        HadDefaultEDID =
            RegTool::Run("query \"HKEY_LOCAL_MACHINE\\" + DefaultMonitorParameters + "\" /v EDID") == 0;
    }
    void TearDown() override {
        EXPECT_TRUE(RegTool::Import(Removal(Devices), RegistryFileClass::Format::Ansi));
        // Saving rewrites the EDID value of every present display, the prefix's own monitor too.
        if (!HadDefaultEDID)
            RegTool::Run("delete \"HKEY_LOCAL_MACHINE\\" + DefaultMonitorParameters + "\" /v EDID /f");
    }

    // Each device that a test seeds must be listed here, or its keys outlive the test.
    const std::vector<std::string> Devices = {"VLD0001", "VLD0002", "VLD0003"};
    bool HadDefaultEDID = false;
    // Declared before Log, which takes its path while the members are initialised in order.
    ScratchFile LogFile{"display-prefix.log"};
    DiagnosticLogClass Log{LogFile.GetPath()};
    SystemLibraryLoaderClass Libraries;
};

}  // namespace

TEST_F(DisplayPrefix, TheFreshPrefixListsItsOwnMonitorWithTheDefaultEDID) {
    WindowsRegistryClass registry;
    DisplayListClass list(registry, Libraries, EDIDFiles, Log);
    ASSERT_TRUE(list.Load());
    const DisplayClass* monitor = Find(list, "Default_Monitor");
    ASSERT_NE(monitor, nullptr);
    char line[256];
    monitor->GetText(line, sizeof line, true);
    EXPECT_STREQ(line, "PNP09FF - Unknown Display (active)");
    // The fixed eight-byte EDID header, then 41 D0 for the letters PNP and FF 09 for product 09FF,
    // low byte first, as in the line of text above.
    const Bytes head = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x41, 0xD0, 0xFF, 0x09};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), monitor->GetCurrentEDID().begin()));
    EXPECT_TRUE(list.Save());
    // Saving a list in which nothing was changed must neither create nor remove the monitor's EDID
    // value.
    EXPECT_EQ(RegTool::Run("query \"HKEY_LOCAL_MACHINE\\" + DefaultMonitorParameters + "\" /v EDID") == 0,
              HadDefaultEDID);
}

// A present display whose change is saved as an override beside an absent one whose override is
// deleted: the prefix's registry ends up with the values of the in-memory registry.
TEST_F(DisplayPrefix, SeededDisplaysLoadSaveAndDeleteAsInTheMemoryRegistry) {
    const Bytes edid = TestEDID(1);
    RegistryFileClass seed;
    AddDisplay(seed, "VLD0001", true, "%1;Office Monitor", {Binary("EDID", edid)});
    AddDisplay(seed, "VLD0002", false, "%1;Old Monitor", {Binary("EDID", TestEDID())});
    // The override differs from the display's own EDID in byte 16 and has one extension block,
    // stored as value 1.
    seed.AddSection({Display + "\\VLD0002\\1&inst\\Device Parameters\\EDID_OVERRIDE",
                     false,
                     {Binary("0", With(edid, 16, {0x44})), Binary("1", Bytes(edid.begin() + 128, edid.end())),
                      Binary("VLT_Extensions", {1})}});
    ASSERT_TRUE(RegTool::Import(seed, RegistryFileClass::Format::Ansi));
    // Gets the same seed as the prefix, so any later difference comes from the program's steps.
    MemoryRegistryClass memory;
    ASSERT_TRUE(seed.Apply(memory));

    // Does the same steps on whichever registry it is given. A failed ASSERT leaves only this
    // lambda, but the lines then stay empty and the comparison below fails as well.
    auto editAndSave = [&](RegistryClass& registry, std::vector<std::string>& lines) {
        DisplayListClass list(registry, Libraries, EDIDFiles, Log);
        ASSERT_TRUE(list.Load());
        DisplayClass* present = Find(list, "VLD0001");
        DisplayClass* absent = Find(list, "VLD0002");
        ASSERT_NE(present, nullptr);
        ASSERT_NE(absent, nullptr);
        char line[256];
        for (const DisplayClass* display : {present, absent}) {
            // Taken before the edits, so the text shows the state as loaded.
            display->GetText(line, sizeof line, true);
            lines.push_back(line);
        }
        present->GetEstablishedResolutions().SetBit(4, true);
        absent->MarkDeleted();
        EXPECT_TRUE(list.Save());
    };
    std::vector<std::string> wineLines;
    std::vector<std::string> memoryLines;
    WindowsRegistryClass registry;
    editAndSave(registry, wineLines);
    editAndSave(memory, memoryLines);
    // Both are named Office although the second has the description Old Monitor, so the name does
    // not come from there. The absent display lacks "(active)", and the star is on the one seeded
    // with an override.
    EXPECT_EQ(wineLines, (std::vector<std::string>{"ABC1234 - Office (active)", "ABC1234 - Office*"}));
    EXPECT_EQ(wineLines, memoryLines);

    for (const char* device : {"VLD0001", "VLD0002"}) {
        SCOPED_TRACE(device);
        // The export also holds keys such as Control that are not compared, hence the filter.
        const Values wine = Only(Export(Display + "\\" + device), WrittenKeysOf(device));
        // Without this check two empty maps would count as equal.
        ASSERT_FALSE(wine.empty());
        EXPECT_EQ(wine, Read(memory, WrittenKeysOf(device)));
    }
    const Values written = Export(Display + "\\VLD0001");
    const auto override = written.find(Display + "\\VLD0001\\1&inst\\Device Parameters\\EDID_OVERRIDE");
    ASSERT_NE(override, written.end());
    // Byte 35 is the first byte of the established timings, so this shows that the ticked
    // resolution reached the override.
    EXPECT_EQ(override->second.at("0")[35], 0x29);
    EXPECT_TRUE(AreChecksumsValid(override->second.at("0").data(), 128));
    const Values deleted = Export(Display + "\\VLD0002");
    EXPECT_EQ(deleted.count(Display + "\\VLD0002\\1&inst\\Device Parameters\\EDID_OVERRIDE"), 0u);
    // Deleting removes the whole override key but only the EDID value of Device Parameters: at()
    // would throw if that key were gone.
    EXPECT_EQ(deleted.at(Display + "\\VLD0002\\1&inst\\Device Parameters").count("EDID"), 0u);
}

// veltrane-cli diagnose on the prefix's registry, with the fake AMD library in the system directory.
TEST_F(DisplayPrefix, DiagnoseMatchesAndLogsADriverEDID) {
    const FakeImage driver = MakeFakeEDID(0x10, 1);
    RegistryFileClass seed;
    // The registry gets only the first 128 bytes of the image that the fake driver stands for.
    AddDisplay(seed, "VLD0003", true, "%1;Fake Driver Monitor",
               {Binary("EDID", Bytes(driver.begin(), driver.begin() + 128))});
    ASSERT_TRUE(RegTool::Import(seed, RegistryFileClass::Format::Ansi));
    const char* root = std::getenv("SystemRoot");
    const fs::path system = fs::path(root != nullptr ? root : "C:\\windows") / "system32" / "atiadlxx.dll";
    // Taken from the working directory, so the test must be started where the fake library lies.
    fs::copy_file("atiadlxx.dll", system, fs::copy_options::overwrite_existing);
    ScratchFile output("diagnose.txt");
    // The log is looked for in the working directory; an old one must not be mistaken for this
    // run's.
    fs::remove("test.log");
    const int status = std::system(("\"" VELTRANE_CLI "\" diagnose >" + output.GetPath()).c_str());
    // Removed before the first ASSERT can leave the test, so that later tests do not find the fake
    // library in the system directory.
    fs::remove(system);
    std::ifstream in("test.log", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Windows does not delete a file that is still open, so the stream is closed first.
    in.close();
    fs::remove("test.log");
    ASSERT_EQ(status, 0);
    const std::string line = "LNX0010 - Fake Driver Monitor (active)";
    EXPECT_NE(output.Read().find(line), std::string::npos) << output.Read();
    EXPECT_NE(log.find("MATCHED: " + line + "\r\n"), std::string::npos) << log;
}

namespace {

const std::string OverrideKey = Display + "\\VLD0001\\1&inst\\Device Parameters\\EDID_OVERRIDE";

// A present VLD0001 with its own EDID and, when given, an earlier override of three blocks with
// every additional value.
RegistryFileClass SeedForSaving(const Bytes& edid, bool earlier) {
    RegistryFileClass seed;
    AddDisplay(seed, "VLD0001", true, "%1;Office Monitor", {Binary("EDID", edid)});
    if (earlier) {
        // Byte 16 is changed so that the earlier override can be told from a newly saved one.
        const Bytes image = With(TestEDID(3), 16, {0x55});
        std::vector<Value> values = {Text("", "Earlier")};
        // Cuts the image into its base block and three extensions: k = 1 takes bytes 128 to 255.
        for (int k = 0; k < 4; k++)
            values.push_back(
                Binary(std::to_string(k), Bytes(image.begin() + 128 * k, image.begin() + 128 * (k + 1))));
        for (const char* name : {"VLT_Name", "VLT_Serial_Number", "VLT_Range_Limits", "VLT_Extensions"})
            values.push_back(Binary(name, {0x00}));
        seed.AddSection({OverrideKey, false, values});
    }
    return seed;
}

// Opens VLD0001 on the registry, ticks an established resolution and saves it.
int32_t ChangeAndSave(RegistryClass& registry, const DiagnosticLogClass& log) {
    DisplayClass display(registry, log, EDIDFiles);
    if (!display.Open("VLD0001", "1&inst")) return 0;
    display.FinishLoading();
    // Toggled rather than set, so that there is a change to save whatever the EDID held.
    display.GetEstablishedResolutions().SetBit(4, !display.GetEstablishedResolutions().GetBit(4));
    return display.Save();
}

}  // namespace

TEST_F(DisplayPrefix, TheOverrideCountsExactlyTheBlockValuesThatItHas) {
    for (const ExtensionCountCase& c : ExtensionCountCases()) {
        SCOPED_TRACE(c.Name);
        // Each case starts without the override of the one before, whose higher block values would
        // otherwise remain.
        ASSERT_TRUE(RegTool::Import(Removal(Devices), RegistryFileClass::Format::Ansi));
        ASSERT_TRUE(RegTool::Import(SeedForSaving(c.EDID, false), RegistryFileClass::Format::Ansi));
        WindowsRegistryClass registry;
        ASSERT_EQ(ChangeAndSave(registry, Log), DisplayClass::SaveDone);
        const Values written = Export(OverrideKey);
        ASSERT_EQ(written.count(OverrideKey), 1u);
        const std::map<std::string, Bytes>& values = written.at(OverrideKey);
        std::vector<Bytes> blocks;
        // Stops at the first missing number, so a gap shows as too few blocks. With Written 1
        // there must be values 0 and 1, and the loop below finds no 2 or 3.
        for (int k = 0; k < 4 && values.count(std::to_string(k)) != 0; k++)
            blocks.push_back(values.at(std::to_string(k)));
        EXPECT_EQ(blocks.size(), static_cast<size_t>(c.Written + 1));
        for (int k = c.Written + 1; k < 4; k++) EXPECT_EQ(values.count(std::to_string(k)), 0u) << k;
        ExpectCountedBlocks(blocks);
    }
}

// A failing VLT_Name, and a failure at the n-th write for every n until the save gets through: the
// prefix's registry holds the earlier override again, or none when there was none.
TEST_F(DisplayPrefix, AFailedSaveLeavesTheEarlierOverrideOrNone) {
    using FailingRegistry = FailingRegistryClass<WindowsRegistryClass>;
    const int32_t denied = RegistryClass::StatusAccessDenied;
    auto saveFailing = [&](bool earlier, const FailingRegistry::Failure& fault) {
        // EXPECT instead of ASSERT, because the lambda returns a value and ASSERT can only leave a
        // function that returns none.
        EXPECT_TRUE(RegTool::Import(Removal(Devices), RegistryFileClass::Format::Ansi));
        EXPECT_TRUE(RegTool::Import(SeedForSaving(TestEDID(1), earlier), RegistryFileClass::Format::Ansi));
        const Values before = Only(Export(Display + "\\VLD0001"), WrittenKeysOf("VLD0001"));
        FailingRegistry registry;
        // Added after the seeding, so n counts only the writes of the save itself.
        registry.Fail(fault);
        const int32_t result = ChangeAndSave(registry, Log);
        // Failed or not, the save must have closed each key that it opened.
        EXPECT_EQ(registry.GetOpenKeyCount(), 0);
        if (result == DisplayClass::SaveFailed) {
            EXPECT_EQ(Only(Export(Display + "\\VLD0001"), WrittenKeysOf("VLD0001")), before);
        }
        return result;
    };
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "earlier override" : "no override");
        // Nth 0 refuses each write of VLT_Name, also a repeated one.
        EXPECT_EQ(saveFailing(earlier, {FailingRegistry::Operation::SetValue, denied, 0, "VLT_Name"}),
                  DisplayClass::SaveFailed);
        int32_t result = DisplayClass::SaveFailed;
        // Refuses the first write, then the second and so on, each time from a fresh seed. Once n
        // is larger than the number of writes in a save, nothing is refused, the save succeeds and
        // the loop ends; the limit of 20 keeps a save that never succeeds from looping forever.
        for (int32_t n = 1; result == DisplayClass::SaveFailed && n < 20; n++) {
            SCOPED_TRACE("write " + std::to_string(n));
            result = saveFailing(earlier, {FailingRegistry::Operation::SetValue, denied, n});
        }
        EXPECT_EQ(result, DisplayClass::SaveDone);
    }
}
