/*
 * Tests WindowsRegistryClass on the real registry of the Wine prefix, with reg.exe as an
 * independent second view. The fixture imports a seeded device before each test and deletes it
 * afterwards. Tests then act through the class and compare its status codes, its data or the text
 * of reg query with what was seeded. Keys are named without the root for the class, while the reg
 * helpers put it in front.
 */
#include "RegTool.h"
#include "displays/win32/WindowsRegistryClass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/displays/ScratchFile.h"
#include "tests/fakes/FakeEDID.h"

namespace {

using KeyHandle = RegistryClass::KeyHandle;

const std::string Root = "HKEY_LOCAL_MACHINE\\";
const std::string Device = "SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0001";
const std::string Present = Device + "\\1&inst";
const std::string Absent = Device + "\\2&inst";
const std::string MonitorClass = "{4D36E96E-E325-11CE-BFC1-08002BE10318}";
const std::string Interface = "{E6F07B5F-EE97-4A90-B076-33F57BF4EAA7}";
const std::string InterfaceEntry = "SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\" + Interface +
                                   "\\##?#DISPLAY#VLT0001#1&inst#" + Interface;

// Data as a .reg file spells it: the bytes 00 FF 30 give "hex:00,ff,30". The buffer of four holds
// the comma, two digits and the NUL.
std::string RegHex(const uint8_t* bytes, size_t count) {
    std::string text = "hex:";
    char pair[4];
    for (size_t i = 0; i < count; i++) {
        std::snprintf(pair, sizeof pair, i == 0 ? "%02x" : ",%02x", bytes[i]);
        text += pair;
    }
    return text;
}

// Data as reg query prints it: the same bytes give "00FF30", upper case and without separators.
std::string QueryHex(const uint8_t* bytes, size_t count) {
    std::string text;
    char pair[3];
    for (size_t i = 0; i < count; i++) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

// The lines must be complete sections with CR LF endings; a section that starts with "[-" deletes
// its key. The stream is a temporary, so the file is closed before reg reads it.
bool ImportReg(const std::string& lines) {
    ScratchFile file("seed.reg");
    ScratchFile output("import.txt");
    std::ofstream(file.GetPath(), std::ios::binary) << "REGEDIT4\r\n\r\n" << lines;
    return RegTool::Run("import " + file.GetPath(), output) == 0;
}

// The output of reg query KEY /s, or "" when the key does not exist.
std::string QueryReg(const std::string& key) {
    ScratchFile output("query.txt");
    return RegTool::Run("query \"" + Root + key + "\" /s", output) == 0 ? output.Read() : "";
}

// A .reg section: the key's line, then its value lines.
std::string Section(const std::string& key, const std::string& values) {
    // Each value line brings its own CR LF, so the last one here makes the blank line that ends
    // the section.
    return "[" + Root + key + "]\r\n" + values + "\r\n";
}

// VLT0001 with a present instance (with a device interface entry and a 256-byte EDID) and an
// absent one; removed again after each test.
class WindowsRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        // Backslashes are escaped twice, for C++ and for the .reg format: four in the source are
        // two in the file and one in the registry.
        const std::string seed =
            Section(Present,
                    "\"DeviceDesc\"=\"%1;Office Monitor\"\r\n\"ClassGUID\"=\"" + MonitorClass + "\"\r\n") +
            Section(Present + "\\Device Parameters", "\"EDID\"=" + RegHex(EDID.data(), 256) + "\r\n") +
            Section(Absent, "\"DeviceDesc\"=\"Absent Monitor\"\r\n") +
            Section(InterfaceEntry, "\"DeviceInstance\"=\"DISPLAY\\\\VLT0001\\\\1&inst\"\r\n") +
            Section(InterfaceEntry + "\\#",
                    "\"SymbolicLink\"=\"\\\\\\\\?\\\\DISPLAY#VLT0001#1&inst#" + Interface + "\"\r\n") +
            Section(InterfaceEntry + "\\#\\Control", "\"Linked\"=dword:00000001\r\n");
        // The removal comes first in the same file, so keys left by an interrupted run can't mix
        // with the seed.
        ASSERT_TRUE(ImportReg(Removal + seed));
    }
    void TearDown() override { EXPECT_TRUE(ImportReg(Removal)); }

    // Deleting the device's key takes everything below it along, including instances that a test
    // creates there. Importing this also succeeds when the keys are already gone, which SetUp and
    // TearDown both need.
    const std::string Removal = "[-" + Root + Device + "]\r\n\r\n[-" + Root + InterfaceEntry + "]\r\n\r\n";

    // The subkey names of path, in enumeration order, and the status that ended the walk.
    std::vector<std::string> SubKeys(const std::string& path, int32_t& end) {
        // The loop condition stores each status in "end", so any failure stops the walk, not just
        // the end of the list. Callers check for StatusNoMoreItems to know that the names are
        // complete.
        std::vector<std::string> names;
        KeyHandle key;
        EXPECT_EQ(Registry.OpenKey(path.c_str(), RegistryClass::KeyEnumerateSubKeys, key), 0);
        // A key name has at most 255 characters, so there is room for it and the NUL.
        char name[256];
        for (uint32_t i = 0; (end = Registry.EnumerateSubKey(key, i, name, sizeof name)) == 0; i++)
            names.push_back(name);
        EXPECT_EQ(Registry.CloseKey(key), 0);
        return names;
    }

    // Built anew for each test and seeded as the "EDID" value, so tests can compare against it
    // directly.
    const FakeImage EDID = MakeFakeEDID(0x30, 1);
    WindowsRegistryClass Registry;
};

}  // namespace

TEST_F(WindowsRegistry, EnumeratesDevicesAndInstances) {
    int32_t end = 0;
    // Default_Monitor belongs to the prefix and isn't seeded; another display in the prefix would
    // make this list differ.
    std::vector<std::string> devices = SubKeys(RegistryClass::DisplayKeyPath, end);
    EXPECT_EQ(end, RegistryClass::StatusNoMoreItems);
    EXPECT_EQ(devices, (std::vector<std::string>{"Default_Monitor", "VLT0001"}));
    EXPECT_EQ(SubKeys(Device, end), (std::vector<std::string>{"1&inst", "2&inst"}));
    EXPECT_EQ(end, RegistryClass::StatusNoMoreItems);

    KeyHandle key;
    ASSERT_EQ(Registry.OpenKey(Device.c_str(), RegistryClass::KeyEnumerateSubKeys, key), 0);
    // "1&inst" needs seven bytes with its NUL, so this buffer is one too small.
    char small[6];
    EXPECT_EQ(Registry.EnumerateSubKey(key, 0, small, sizeof small), RegistryClass::StatusMoreData);
    EXPECT_EQ(Registry.CloseKey(key), 0);
    EXPECT_EQ(Registry.OpenKey((Device + "\\9&none").c_str(), RegistryClass::KeyQueryValue, key),
              RegistryClass::StatusFileNotFound);
    // A failed open leaves no handle behind that would have to be closed.
    EXPECT_EQ(key, KeyHandle::None);
}

TEST_F(WindowsRegistry, QueriesSucceedOnlyForValuesThatFit) {
    KeyHandle key;
    ASSERT_EQ(Registry.OpenKey(Present.c_str(), RegistryClass::KeyQueryValue, key), 0);
    char text[255];
    uint32_t size = sizeof text;
    EXPECT_EQ(Registry.QueryValue(key, "DeviceDesc", reinterpret_cast<uint8_t*>(text), size), 0);
    // The size counts the closing NUL: 17 characters and one make 18.
    EXPECT_EQ(std::string(text, size), std::string("%1;Office Monitor", 18));
    // The size is the capacity going in and the length coming out, so it must be set again before
    // each query. The "EDID" value is in the "Device Parameters" key below, hence not found here.
    size = sizeof text;
    EXPECT_EQ(Registry.QueryValue(key, "EDID", reinterpret_cast<uint8_t*>(text), size),
              RegistryClass::StatusFileNotFound);
    EXPECT_EQ(Registry.CloseKey(key), 0);

    ASSERT_EQ(Registry.OpenKey((Present + "\\Device Parameters").c_str(), RegistryClass::KeyQueryValue, key),
              0);
    uint8_t data[512];
    size = sizeof data;
    EXPECT_EQ(Registry.QueryValue(key, "EDID", data, size), 0);
    EXPECT_EQ(size, 256u);
    EXPECT_EQ(std::memcmp(data, EDID.data(), 256), 0);
    // The filler shows whether a query that fails for lack of room has touched the buffer, which
    // still held the EDID from the query before.
    std::memset(data, 0xCC, sizeof data);
    size = 128;
    EXPECT_EQ(Registry.QueryValue(key, "EDID", data, size), RegistryClass::StatusMoreData);
    EXPECT_EQ(data[0], 0xCC);
    // RegQueryValueEx itself reports success when the buffer is null; here a value that doesn't
    // fit must fail in this case too.
    size = 0;
    EXPECT_EQ(Registry.QueryValue(key, "EDID", nullptr, size), RegistryClass::StatusMoreData);
    EXPECT_EQ(Registry.CloseKey(key), 0);
}

TEST_F(WindowsRegistry, KeysOpenOnlyForTheAccessAskedFor) {
    const std::string parameters = Present + "\\Device Parameters";
    const uint8_t byte = 1;
    KeyHandle key;
    ASSERT_EQ(Registry.OpenKey(parameters.c_str(), RegistryClass::KeyQueryValue, key), 0);
    EXPECT_EQ(Registry.SetValue(key, "EDID", RegistryClass::RegBinary, &byte, 1),
              RegistryClass::StatusAccessDenied);
    EXPECT_EQ(Registry.CloseKey(key), 0);
    // The access is fixed when a key is opened, so writing takes a new handle, and that one in
    // turn can't read.
    ASSERT_EQ(Registry.OpenKey(parameters.c_str(), RegistryClass::KeySetValue, key), 0);
    uint8_t data[512];
    uint32_t size = sizeof data;
    EXPECT_EQ(Registry.QueryValue(key, "EDID", data, size), RegistryClass::StatusAccessDenied);
    EXPECT_EQ(Registry.CloseKey(key), 0);
}

// Goes through the life of an override: create the key, write two blocks and a name, delete one
// block, then delete the key through its parent. reg query confirms the state after each stage.
TEST_F(WindowsRegistry, WritesAndDeletesAnOverride) {
    const std::string parameters = Present + "\\Device Parameters";
    const std::string override = parameters + "\\EDID_OVERRIDE";
    KeyHandle key;
    ASSERT_EQ(Registry.CreateKey(override.c_str(), key), 0);
    EXPECT_EQ(Registry.SetValue(key, "0", RegistryClass::RegBinary, EDID.data(), 128), 0);
    EXPECT_EQ(Registry.SetValue(key, "1", RegistryClass::RegBinary, EDID.data() + 128, 128), 0);
    // The empty name is the key's default value, and the size of 7 includes the NUL of "Office".
    EXPECT_EQ(Registry.SetValue(key, "", RegistryClass::RegSz, reinterpret_cast<const uint8_t*>("Office"), 7),
              0);
    EXPECT_EQ(Registry.DeleteValue(key, "1"), 0);
    EXPECT_EQ(Registry.DeleteValue(key, "2"), RegistryClass::StatusFileNotFound);
    EXPECT_EQ(Registry.CloseKey(key), 0);
    EXPECT_EQ(QueryReg(override), "\r\n" + Root + override + "\r\n    (Default)    REG_SZ    Office\r\n" +
                                      "    0    REG_BINARY    " + QueryHex(EDID.data(), 128) + "\r\n\r\n");

    // DeleteKey takes the parent's handle and the name of the subkey, so the parent is opened
    // here.
    ASSERT_EQ(Registry.OpenKey(parameters.c_str(), RegistryClass::KeySetValue, key), 0);
    EXPECT_EQ(Registry.DeleteKey(key, "EDID_OVERRIDE"), 0);
    EXPECT_EQ(Registry.DeleteKey(key, "EDID_OVERRIDE"), RegistryClass::StatusFileNotFound);
    EXPECT_EQ(Registry.DeleteValue(key, "EDID"), 0);
    EXPECT_EQ(Registry.CloseKey(key), 0);
    EXPECT_EQ(QueryReg(parameters), "\r\n");  // a key without values or subkeys

    ASSERT_EQ(Registry.OpenKey(Device.c_str(), RegistryClass::KeySetValue, key), 0);
    // The instance still has its "Device Parameters" key, and a key with subkeys isn't deleted.
    EXPECT_EQ(Registry.DeleteKey(key, "1&inst"), RegistryClass::StatusAccessDenied);
    EXPECT_EQ(Registry.CloseKey(key), 0);
    // QueryReg gives "" for a missing key, so any text shows that the instance survived the
    // refusal.
    EXPECT_NE(QueryReg(Present), "");
}

TEST_F(WindowsRegistry, CreatesMissingKeysOnTheWay) {
    // Three levels are missing here, and one CreateKey call must make them all.
    const std::string override = Device + "\\3&new\\Device Parameters\\EDID_OVERRIDE";
    KeyHandle key;
    ASSERT_EQ(Registry.CreateKey(override.c_str(), key), 0);
    EXPECT_EQ(Registry.CloseKey(key), 0);
    // reg query leaves out the queried key's own line when it has no values.
    EXPECT_EQ(QueryReg(Device + "\\3&new"),
              "\r\n" + Root + Device + "\\3&new\\Device Parameters\r\n\r\n" + Root + override + "\r\n\r\n");
}

TEST_F(WindowsRegistry, PathsOfPathSizeOrMoreFail) {
    // The device's path has 45 characters, so a backslash and 209 letters bring it to 255, which
    // with the NUL fills 256.
    const std::string fits = Device + "\\" + std::string(255 - Device.size() - 1, 'p');
    const std::string tooLong = fits + "p";
    KeyHandle key;
    // Not found, rather than a bad path, shows that the longest permitted path got as far as the
    // lookup.
    EXPECT_EQ(Registry.OpenKey(fits.c_str(), RegistryClass::KeyQueryValue, key),
              RegistryClass::StatusFileNotFound);
    EXPECT_EQ(Registry.OpenKey(tooLong.c_str(), RegistryClass::KeyQueryValue, key),
              RegistryClass::StatusBadPathName);
    EXPECT_EQ(Registry.CreateKey(tooLong.c_str(), key), RegistryClass::StatusBadPathName);
    EXPECT_EQ(key, KeyHandle::None);
    int32_t end = 0;
    // The refused CreateKey must not have made a key under a shortened name.
    EXPECT_EQ(SubKeys(Device, end), (std::vector<std::string>{"1&inst", "2&inst"}));
}

TEST_F(WindowsRegistry, PresenceFollowsTheDeviceInterface) {
    // Both seeded instances have registry keys, but only the first has a device interface entry,
    // so a key alone doesn't make a display present.
    EXPECT_TRUE(Registry.IsPresent("VLT0001", "1&inst"));
    EXPECT_FALSE(Registry.IsPresent("VLT0001", "2&inst"));
    EXPECT_FALSE(Registry.IsPresent("VLT0001", "9&none"));
    EXPECT_TRUE(Registry.IsPresent("Default_Monitor", "0000&0000"));
    EXPECT_FALSE(Registry.IsPresent("VLT0001", std::string(250, 'i').c_str()));
}

// One enumeration of the present monitors answers every display as its own query does, whatever the
// case of the names; after ForgetPresence each display is asked again.
TEST_F(WindowsRegistry, PresenceFromOneEnumerationAnswersAsEachQuery) {
    const std::vector<std::pair<std::string, std::string>> instances = {{"VLT0001", "1&inst"},
                                                                        {"vlt0001", "1&INST"},
                                                                        {"VLT0001", "2&inst"},
                                                                        {"VLT0001", "9&none"},
                                                                        {"Default_Monitor", "0000&0000"},
                                                                        {"VLT0001", std::string(250, 'i')}};
    // These answers must be collected before SnapshotPresence, or they wouldn't come from separate
    // queries.
    std::vector<bool> queried;
    for (const auto& [device, instance] : instances)
        queried.push_back(Registry.IsPresent(device.c_str(), instance.c_str()));
    EXPECT_EQ(queried, (std::vector<bool>{true, true, false, false, true, false}));
    Registry.SnapshotPresence();
    for (size_t i = 0; i < instances.size(); i++)
        EXPECT_EQ(Registry.IsPresent(instances[i].first.c_str(), instances[i].second.c_str()), queried[i])
            << i;
    Registry.ForgetPresence();
    // Only the interface entry goes, while the instance's own key stays. An answer kept from the
    // snapshot would still be true.
    ASSERT_TRUE(ImportReg("[-" + Root + InterfaceEntry + "]\r\n"));
    EXPECT_FALSE(Registry.IsPresent("VLT0001", "1&inst"));
}
