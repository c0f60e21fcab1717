/*
 * Pins down the registry behaviour that the display code can rely on when it runs against the
 * in-memory registry: status codes, access rights, names without regard to case, enumeration order
 * and what deletion does to open handles. Most tests seed keys through handles, act through a
 * handle opened with chosen rights, then look at the result by path with GetValue, HasKey or
 * GetKeys, which need no handle. Tests that use the counting registry also check that no key stays
 * open. Path formatting and the wrapper around one open key are covered here as well.
 */
#include "displays/MemoryRegistryClass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "displays/OpenRegistryKeyClass.h"
#include "tests/support/FailingRegistryClass.h"

namespace {

using Handle = RegistryClass::KeyHandle;
// Counts the keys left open.
using CountingRegistry = FailingRegistryClass<MemoryRegistryClass>;

// Seeding this path also creates the six keys above it, from SYSTEM down to the instance key 1&2.
constexpr char kParameters[] = "SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\DEL1234\\1&2\\Device Parameters";

// Creates the key at path and sets value name to bytes.
void Seed(MemoryRegistryClass& registry, const char* path, const char* name,
          const std::vector<uint8_t>& bytes) {
    // A failed ASSERT in here leaves only this helper, not the test that called it; the test then
    // goes on without the value.
    Handle key;
    // CreateKey opens a key that already exists as well, so a path can be seeded again to add or
    // replace values. The handle it gives allows setting values.
    ASSERT_EQ(registry.CreateKey(path, key), 0);
    ASSERT_EQ(registry.SetValue(key, name, RegistryClass::RegBinary, bytes.data(),
                                static_cast<uint32_t>(bytes.size())),
              0);
    ASSERT_EQ(registry.CloseKey(key), 0);
}

// The subkey names of path in enumeration order.
std::vector<std::string> SubKeys(MemoryRegistryClass& registry, const char* path) {
    std::vector<std::string> names;
    Handle key;
    EXPECT_EQ(registry.OpenKey(path, RegistryClass::KeyEnumerateSubKeys, key), 0);
    char name[256];
    // The loop ends at the first status that is not 0, whatever its reason. Asking for the same
    // index once more below tells the true end of the list from another failure, such as a name
    // too long for the buffer.
    for (uint32_t i = 0; registry.EnumerateSubKey(key, i, name, sizeof name) == 0; i++) names.push_back(name);
    EXPECT_EQ(registry.EnumerateSubKey(key, static_cast<uint32_t>(names.size()), name, sizeof name),
              RegistryClass::StatusNoMoreItems);
    EXPECT_EQ(registry.CloseKey(key), 0);
    return names;
}

}  // namespace

TEST(RegistryClass, FormatPathJoinsPartsAndRefusesWhatDoesNotFit) {
    char path[RegistryClass::PathSize];
    ASSERT_TRUE(RegistryClass::FormatPath(
        path, {RegistryClass::DisplayKeyPath, "DEL1234", "1&2", RegistryClass::DeviceParametersKeyName,
               RegistryClass::OverrideKeyName}));
    EXPECT_STREQ(path,
                 "SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\DEL1234\\1&2\\Device Parameters\\EDID_OVERRIDE");

    // The two characters of "A\" and 253 more make 255, the longest path that fits once the
    // terminator is added. One character more is refused.
    const std::string fits(255 - 2, 'x');  // "A\" + fits is 255 characters
    EXPECT_TRUE(RegistryClass::FormatPath(path, {"A", fits.c_str()}));
    EXPECT_EQ(std::strlen(path), 255u);
    const std::string tooLong(255 - 1, 'x');
    EXPECT_FALSE(RegistryClass::FormatPath(path, {"A", tooLong.c_str()}));
    // A refused path leaves an empty string, not a shortened path that could name some other key.
    EXPECT_STREQ(path, "");
    EXPECT_FALSE(RegistryClass::FormatPath(path, {"A", nullptr}));
}

TEST(MemoryRegistryClass, AbsentKeysAndValuesGiveStatusTwo) {
    // The counting registry shows at the end that the failed OpenKey left nothing open and that
    // the second CloseKey was not counted.
    CountingRegistry registry;
    Seed(registry, kParameters, "EDID", {1, 2, 3});
    Handle key;
    EXPECT_EQ(registry.OpenKey("SYSTEM\\Missing", RegistryClass::KeyQueryValue, key), 2);
    // A failed open sets the handle to None, so the caller's variable does not keep an old or
    // undefined value.
    EXPECT_EQ(key, Handle::None);
    ASSERT_EQ(registry.OpenKey(kParameters, RegistryClass::KeyQueryValue | RegistryClass::KeySetValue, key),
              0);
    // Both rights are needed here: without them the calls below would be refused for lack of
    // access before the missing name could matter.
    uint8_t data[8];
    uint32_t size = sizeof data;
    EXPECT_EQ(registry.QueryValue(key, "Missing", data, size), 2);
    EXPECT_EQ(registry.DeleteValue(key, "Missing"), 2);
    EXPECT_EQ(registry.DeleteKey(key, "Missing"), 2);
    // The empty name stands for the key's default value, which is absent like any other until it
    // is set.
    EXPECT_EQ(registry.QueryValue(key, "", data, size), 2);  // no default value yet
    EXPECT_EQ(registry.CloseKey(key), 0);
    EXPECT_EQ(registry.CloseKey(key), RegistryClass::StatusInvalidHandle);
    EXPECT_EQ(registry.GetOpenKeyCount(), 0);
}

TEST(MemoryRegistryClass, QueryValueSucceedsOnlyWhenTheWholeValueFits) {
    MemoryRegistryClass registry;
    Seed(registry, kParameters, "EDID", {1, 2, 3, 4});
    Handle key;
    ASSERT_EQ(registry.OpenKey(kParameters, RegistryClass::KeyQueryValue, key), 0);

    // The 9s make a partial copy visible: a value that does not fit must leave the buffer as it
    // was.
    uint8_t data[4] = {9, 9, 9, 9};
    // size is the room on the way in and the length of the value on the way out. With room for 3
    // of 4 bytes the call fails but still reports 4, so a caller can retry with enough room.
    uint32_t size = 3;
    EXPECT_EQ(registry.QueryValue(key, "EDID", data, size), RegistryClass::StatusMoreData);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::vector<uint8_t>(data, data + 4), (std::vector<uint8_t>{9, 9, 9, 9}));

    size = sizeof data;
    EXPECT_EQ(registry.QueryValue(key, "edid", data, size), 0);  // names ignore case
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::vector<uint8_t>(data, data + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    registry.CloseKey(key);
}

TEST(MemoryRegistryClass, SetValueKeepsTypeAndBytesAndReplacesWhateverTheCase) {
    MemoryRegistryClass registry;
    Seed(registry, kParameters, "EDID", {1});
    Handle key;
    ASSERT_EQ(registry.OpenKey(kParameters, RegistryClass::KeySetValue, key), 0);
    // sizeof counts the terminator, so the default value is stored as 7 bytes. The registry keeps
    // the bytes as given and does not trim text.
    const uint8_t text[] = "Office";
    EXPECT_EQ(registry.SetValue(key, "", RegistryClass::RegSz, text, sizeof text), 0);
    // Replaces the single byte seeded as "EDID" through a name in the other case. Only 2 bytes are
    // passed, so the value becomes "Of"; a second value beside the first would leave the old byte
    // to be found below.
    EXPECT_EQ(registry.SetValue(key, "edid", RegistryClass::RegBinary, text, 2), 0);
    registry.CloseKey(key);

    uint32_t type = 0;
    std::vector<uint8_t> data;
    ASSERT_TRUE(registry.GetValue(kParameters, "", type, data));
    EXPECT_EQ(type, RegistryClass::RegSz);
    EXPECT_EQ(data, std::vector<uint8_t>(text, text + sizeof text));
    ASSERT_TRUE(registry.GetValue(kParameters, "EDID", type, data));
    EXPECT_EQ(type, RegistryClass::RegBinary);
    EXPECT_EQ(data, (std::vector<uint8_t>{'O', 'f'}));
}

TEST(MemoryRegistryClass, SubKeysEnumerateInUpperCaseNameOrder) {
    CountingRegistry registry;
    // As upper case, "_" (5F) sorts after the letters; as lower case it would sort before them.
    for (const char* device : {"b", "Default_Monitor", "DEFAULTB", "a", "C\\Child"}) {
        // Created out of order on purpose, so the sorted result cannot come from the order of
        // creation.
        Handle key;
        const std::string path = std::string("SYSTEM\\DISPLAY\\") + device;
        ASSERT_EQ(registry.CreateKey(path.c_str(), key), 0);
        registry.CloseKey(key);
    }
    // C exists only because C\Child was created. It is listed once under its own name, while Child
    // appears only when C itself is enumerated.
    EXPECT_EQ(SubKeys(registry, "system\\display"),
              (std::vector<std::string>{"a", "b", "C", "DEFAULTB", "Default_Monitor"}));
    EXPECT_EQ(SubKeys(registry, "SYSTEM\\DISPLAY\\C"), (std::vector<std::string>{"Child"}));
    EXPECT_EQ(registry.GetOpenKeyCount(), 0);
}

// An enumeration goes on from the subkey it reached last: past that subkey's own subkeys, to a
// sibling whose name extends it, and anew from the changed keys after a key is created or deleted.
TEST(MemoryRegistryClass, EnumerationFollowsTheKeysAsTheyChange) {
    // The paths are chosen to mislead a search that goes by text prefix: ABC has subkeys of its
    // own, ABC! and ABCD begin with its name without being below it, and R2 begins with R but lies
    // outside it.
    MemoryRegistryClass registry;
    for (const char* path : {"R\\ABC\\X\\Y", "R\\ABC\\Z", "R\\ABCD", "R\\ABC!", "R\\B", "R2\\Other"}) {
        Handle key;
        ASSERT_EQ(registry.CreateKey(path, key), 0);
        registry.CloseKey(key);
    }
    Handle key;
    ASSERT_EQ(registry.OpenKey("R", RegistryClass::KeyEnumerateSubKeys, key), 0);
    char name[256];
    // Any failing status gives "(none)", so this helper does not tell the end of the list from
    // other errors.
    const auto nameAt = [&](uint32_t index) {
        return registry.EnumerateSubKey(key, index, name, sizeof name) == 0 ? std::string(name) : "(none)";
    };
    // The subkeys in order are ABC, ABC!, ABCD and B, as "!" (21) sorts before "D" (44). X, Y and
    // Z lie deeper and take no index.
    EXPECT_EQ(nameAt(0), "ABC");
    EXPECT_EQ(nameAt(1), "ABC!");
    EXPECT_EQ(nameAt(2), "ABCD");
    EXPECT_EQ(nameAt(1), "ABC!");  // backwards
    EXPECT_EQ(nameAt(3), "B");     // ahead
    // Running past the end must not spoil the handle: the indices asked for next still give their
    // names.
    EXPECT_EQ(nameAt(4), "(none)");
    EXPECT_EQ(nameAt(2), "ABCD");
    EXPECT_EQ(nameAt(3), "B");

    Handle created;
    ASSERT_EQ(registry.CreateKey("R\\AB", created), 0);
    registry.CloseKey(created);
    // AB sorts first and moves every other subkey up by one, so B goes from 3 to 4. The handle was
    // opened before the change and must still see it; a remembered position would give the wrong
    // name.
    EXPECT_EQ(nameAt(4), "B");
    Handle parent;
    // A second handle is needed, as key was opened for enumeration only and deleting a subkey
    // takes the right to set values.
    ASSERT_EQ(registry.OpenKey("R", RegistryClass::KeySetValue, parent), 0);
    ASSERT_EQ(registry.DeleteKey(parent, "ABCD"), 0);
    registry.CloseKey(parent);
    // With ABCD gone, AB, ABC, ABC! and B remain. B is back at 3 and index 4 is past the end.
    EXPECT_EQ(nameAt(4), "(none)");
    EXPECT_EQ(nameAt(3), "B");
    EXPECT_EQ(SubKeys(registry, "R"), (std::vector<std::string>{"AB", "ABC", "ABC!", "B"}));
    registry.CloseKey(key);
}

// A copy has keys of its own: what is written into it, the copy's lookups, listing and
// enumeration show, and the original does not.
TEST(MemoryRegistryClass, ACopyIsIndependentOfItsOriginal) {
    MemoryRegistryClass original;
    Seed(original, "R\\A\\Key", "v", {1});
    Seed(original, "R\\B", "v", {2});
    // The names are not used. The enumeration is run so that the copy is taken from a registry
    // that has already been enumerated.
    SubKeys(original, "R");
    MemoryRegistryClass copy = original;
    Seed(copy, "R\\A\\Key", "v", {3});
    // AA sorts between A and B, so a copy that still went by the original's order of keys would
    // miss it or list it in the wrong place.
    Seed(copy, "R\\AA", "v", {4});
    uint32_t type;
    std::vector<uint8_t> data;
    ASSERT_TRUE(copy.GetValue("R\\A\\Key", "v", type, data));
    EXPECT_EQ(data, std::vector<uint8_t>{3});
    ASSERT_TRUE(original.GetValue("R\\A\\Key", "v", type, data));
    EXPECT_EQ(data, std::vector<uint8_t>{1});
    EXPECT_FALSE(original.HasKey("R\\AA"));
    EXPECT_EQ(SubKeys(copy, "R"), (std::vector<std::string>{"A", "AA", "B"}));
    EXPECT_EQ(SubKeys(original, "R"), (std::vector<std::string>{"A", "B"}));
    // The matches are collected in a list, so that a key listed twice, with its old and its new
    // value, would fail as well.
    std::vector<std::vector<uint8_t>> listed;
    for (const auto& key : copy.GetKeys())
        if (key.Path == "R\\A\\Key") listed.push_back(key.Values.at(0).Data);
    EXPECT_EQ(listed, (std::vector<std::vector<uint8_t>>{{3}}));
    // Assignment replaces what the target held: the key that only the copy had is now found in the
    // original.
    original = copy;
    EXPECT_TRUE(original.HasKey("R\\AA"));
}

TEST(MemoryRegistryClass, ListsEveryKeyBeforeItsSubkeysWithNamesAsCreated) {
    CountingRegistry registry;
    Seed(registry, "SYSTEM\\A-1", "x", {1});
    Seed(registry, "SYSTEM\\A", "b", {2});
    // Reaches the key created as SYSTEM\A, whose path keeps its first spelling. Its values are
    // then b = 2 and A = 3, and the next line turns b into 4 without moving or renaming it.
    Seed(registry, "system\\a", "A", {3});
    Seed(registry, "SYSTEM\\A", "B", {4});  // replaces "b" in its place
    Seed(registry, "system\\a\\Child\\Leaf", "L", {5});
    Seed(registry, "SYSTEM\\A B", "s", {6});
    Seed(registry, "SYSTEM\\Gone", "g", {7});
    Handle system;
    // Gone is deleted through a name in the other case, and must then be missing from the listing
    // and from the enumeration.
    ASSERT_EQ(registry.OpenKey("SYSTEM", RegistryClass::KeySetValue, system), 0);
    ASSERT_EQ(registry.DeleteKey(system, "gone"), 0);
    registry.CloseKey(system);

    std::vector<std::string> paths;
    for (const MemoryRegistryClass::KeyListing& key : registry.GetKeys()) paths.push_back(key.Path);
    // A plain text order would put "A B" and "A-1" before "A\Child", as the backslash is 5C.
    EXPECT_EQ(paths, (std::vector<std::string>{"SYSTEM", "SYSTEM\\A", "SYSTEM\\A\\Child",
                                               "SYSTEM\\A\\Child\\Leaf", "SYSTEM\\A B", "SYSTEM\\A-1"}));
    // Enumeration and listing have to agree on the order of siblings: A, then "A B" (space is 20),
    // then "A-1" (hyphen is 2D).
    EXPECT_EQ(SubKeys(registry, "SYSTEM"), (std::vector<std::string>{"A", "A B", "A-1"}));
    const std::vector<MemoryRegistryClass::KeyListing> keys = registry.GetKeys();
    ASSERT_EQ(keys[1].Values.size(), 2u);
    EXPECT_EQ(keys[1].Values[0].Name, "b");
    EXPECT_EQ(keys[1].Values[0].Type, RegistryClass::RegBinary);
    EXPECT_EQ(keys[1].Values[0].Data, std::vector<uint8_t>{4});
    EXPECT_EQ(keys[1].Values[1].Name, "A");
    EXPECT_EQ(keys[1].Values[1].Data, std::vector<uint8_t>{3});
    // SYSTEM was made only as a parent. It is listed all the same, with no values.
    EXPECT_TRUE(keys[0].Values.empty());
    EXPECT_EQ(registry.GetOpenKeyCount(), 0);
}

TEST(MemoryRegistryClass, EnumerateNeedsRoomForTheNameAndItsTerminator) {
    MemoryRegistryClass registry;
    Handle key;
    ASSERT_EQ(registry.CreateKey("SYSTEM\\DISPLAY\\ABCD", key), 0);
    registry.CloseKey(key);
    ASSERT_EQ(registry.OpenKey("SYSTEM\\DISPLAY", RegistryClass::KeyEnumerateSubKeys, key), 0);
    // ABCD needs 5 bytes with its terminator. The size passed decides, not the array: with 4 the
    // call fails although the name's letters alone would fit.
    char name[5] = "xxxx";
    EXPECT_EQ(registry.EnumerateSubKey(key, 0, name, 4), RegistryClass::StatusMoreData);
    EXPECT_EQ(registry.EnumerateSubKey(key, 0, name, 5), 0);
    EXPECT_STREQ(name, "ABCD");
    registry.CloseKey(key);
}

TEST(MemoryRegistryClass, HandlesAllowOnlyTheAccessTheyWereOpenedWith) {
    MemoryRegistryClass registry;
    Seed(registry, kParameters, "EDID", {1});
    // Each case opens the same key with one right and gives the status expected from every
    // operation. Status 5 means access denied, 2 not found.
    struct Case {
        const char* Name;
        uint32_t Access;
        int32_t Query, Set, Delete, Enumerate;
    };
    // Where the right is held, the status shows that the call got past the access check: deleting
    // the absent "Other" gives 2, and enumerating a key without subkeys gives no more items.
    const Case cases[] = {
        {"query", RegistryClass::KeyQueryValue, 0, 5, 5, 5},
        {"set", RegistryClass::KeySetValue, 5, 0, 2, 5},
        {"enumerate", RegistryClass::KeyEnumerateSubKeys, 5, 5, 5, RegistryClass::StatusNoMoreItems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Handle key;
        ASSERT_EQ(registry.OpenKey(kParameters, c.Access, key), 0);
        uint8_t data[4];
        uint32_t size = sizeof data;
        char name[256];
        EXPECT_EQ(registry.QueryValue(key, "EDID", data, size), c.Query);
        EXPECT_EQ(registry.SetValue(key, "EDID", RegistryClass::RegBinary, data, 1), c.Set);
        // Deletes a name that was never set, so EDID is still there for the cases that follow.
        EXPECT_EQ(registry.DeleteValue(key, "Other"), c.Delete);
        EXPECT_EQ(registry.EnumerateSubKey(key, 0, name, sizeof name), c.Enumerate);
        registry.CloseKey(key);
    }
    Handle created;
    ASSERT_EQ(registry.CreateKey(kParameters, created), 0);  // an existing key opens for setting values
    const uint8_t byte = 7;
    EXPECT_EQ(registry.SetValue(created, "EDID", RegistryClass::RegBinary, &byte, 1), 0);
    registry.CloseKey(created);
}

TEST(MemoryRegistryClass, CreateKeyMakesTheKeysAboveIt) {
    MemoryRegistryClass registry;
    Handle key;
    ASSERT_EQ(registry.CreateKey("SYSTEM\\A\\B\\C", key), 0);
    registry.CloseKey(key);
    EXPECT_TRUE(registry.HasKey("SYSTEM\\A"));
    EXPECT_TRUE(registry.HasKey("system\\a\\b"));
    // Creating C makes A and B as well, but only A is a direct subkey of SYSTEM.
    EXPECT_EQ(SubKeys(registry, "SYSTEM"), (std::vector<std::string>{"A"}));
}

// Enough keys that the index grows several times; deleting every third key (whatever the case of
// its name) must leave every other one found, in the registry and in a copy of it, and the deleted
// ones creatable again.
TEST(MemoryRegistryClass, ManyKeysStayFoundAsKeysAreDeleted) {
    // The number i is part of each name, so all 3000 keys differ, spread over the seven parents K0
    // to K6. Key 10, for example, is root\k3\n10.
    constexpr int32_t Count = 3000;
    // The parent path and the name of the i-th key, in either case.
    const auto key = [](int32_t i, bool upper, std::string& parent, std::string& name) {
        char text[64];
        std::snprintf(text, sizeof text, upper ? "ROOT\\K%d" : "root\\k%d", i % 7);
        parent = text;
        std::snprintf(text, sizeof text, upper ? "N%d" : "n%d", i);
        name = text;
    };
    const auto path = [&key](int32_t i, bool upper) {
        std::string parent, name;
        key(i, upper, parent, name);
        return parent + '\\' + name;
    };
    MemoryRegistryClass registry;
    for (int32_t i = 0; i < Count; i++) Seed(registry, path(i, false).c_str(), "V", {1});
    // Removes keys 0, 3, 6 and so on, 1000 in all. As 3 and 7 share no factor, every parent loses
    // some of its keys.
    for (int32_t i = 0; i < Count; i += 3) {
        std::string parentPath, name;
        key(i, true, parentPath, name);
        Handle parent;
        ASSERT_EQ(registry.OpenKey(parentPath.c_str(), RegistryClass::KeySetValue, parent), 0);
        ASSERT_EQ(registry.DeleteKey(parent, name.c_str()), 0);
        ASSERT_EQ(registry.CloseKey(parent), 0);
    }
    // Taken after the deletions, so the copy has to carry over an index that keys have already
    // been removed from.
    const MemoryRegistryClass copy = registry;
    for (int32_t i = 0; i < Count; i++) {
        SCOPED_TRACE(i);
        // The keys were created in lower case. The registry is asked in upper case and the copy in
        // lower case, so both spellings are looked up.
        EXPECT_EQ(registry.HasKey(path(i, true).c_str()), i % 3 != 0);
        EXPECT_EQ(copy.HasKey(path(i, false).c_str()), i % 3 != 0);
    }
    for (int32_t i = 0; i < Count; i += 3) Seed(registry, path(i, true).c_str(), "V", {2});
    for (int32_t i = 0; i < Count; i++) ASSERT_TRUE(registry.HasKey(path(i, false).c_str())) << i;
    // The 3000 keys, their 7 parents and ROOT make 3008. A deleted key that was still listed, or a
    // parent created again under its upper-case name, would raise the number.
    EXPECT_EQ(registry.GetKeys().size(), static_cast<size_t>(Count + 7 + 1));
}

TEST(MemoryRegistryClass, DeleteKeyRefusesAKeyWithSubkeys) {
    MemoryRegistryClass registry;
    char overridePath[RegistryClass::PathSize];
    ASSERT_TRUE(RegistryClass::FormatPath(overridePath, {kParameters, RegistryClass::OverrideKeyName}));
    Seed(registry, overridePath, "0", {1});
    Handle display;
    ASSERT_EQ(registry.OpenKey("SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\DEL1234\\1&2",
                               RegistryClass::KeySetValue, display),
              0);
    // Device Parameters still has EDID_OVERRIDE below it. The refusal must leave that whole branch
    // in place, which is why the deepest key is checked.
    EXPECT_EQ(registry.DeleteKey(display, "Device Parameters"), RegistryClass::StatusAccessDenied);
    EXPECT_TRUE(registry.HasKey(overridePath));

    Handle parameters, overrideKey;
    ASSERT_EQ(registry.OpenKey(kParameters, RegistryClass::KeySetValue, parameters), 0);
    // Opened before the deletion and kept open across it, to see what becomes of a handle whose
    // key is gone.
    ASSERT_EQ(registry.OpenKey(overridePath, RegistryClass::KeySetValue, overrideKey), 0);
    EXPECT_EQ(registry.DeleteKey(parameters, "edid_override"), 0);  // values only
    EXPECT_FALSE(registry.HasKey(overridePath));
    EXPECT_EQ(registry.DeleteKey(parameters, "EDID_OVERRIDE"), 2);

    // A handle to a deleted key stays a deleted key, even once the path exists again.
    Seed(registry, overridePath, "0", {2});
    const uint8_t byte = 3;
    // Writing through the old handle must fail and not land in the new key of the same path; the
    // new key's 2 read below proves that it did not.
    EXPECT_EQ(registry.SetValue(overrideKey, "0", RegistryClass::RegBinary, &byte, 1),
              RegistryClass::StatusKeyDeleted);
    uint32_t type;
    std::vector<uint8_t> data;
    ASSERT_TRUE(registry.GetValue(overridePath, "0", type, data));
    EXPECT_EQ(data, std::vector<uint8_t>{2});
    // The handles of the other keys are not touched by the deletion.
    EXPECT_EQ(registry.SetValue(parameters, "EDID", RegistryClass::RegBinary, &byte, 1), 0);
    // Closing succeeds for the handle of the deleted key too, so callers can close their handles
    // without asking whether the key still exists.
    for (Handle key : {display, parameters, overrideKey}) EXPECT_EQ(registry.CloseKey(key), 0);
}

TEST(MemoryRegistryClass, PathsThatDoNotFitOrAreMalformedFail) {
    CountingRegistry registry;
    // "SYSTEM\" has 7 characters, so 249 more make 256, one too many, and 248 make 255, which
    // still fits.
    const std::string longPath = "SYSTEM\\" + std::string(249, 'x');  // 256 characters
    const std::string longestPath = "SYSTEM\\" + std::string(248, 'x');
    Handle key;
    for (const std::string& path :
         {longPath, std::string("\\SYSTEM"), std::string("SYSTEM\\\\A"), std::string("")}) {
        SCOPED_TRACE(path);
        const int32_t status = registry.CreateKey(path.c_str(), key);
        EXPECT_NE(status, 0);
        // These paths can never name a key. The status must not be one that IsAbsent accepts, or a
        // caller would take a bad path for a key that is merely missing.
        EXPECT_FALSE(RegistryClass::IsAbsent(status));
        EXPECT_EQ(key, Handle::None);
    }
    EXPECT_EQ(registry.CreateKey(longestPath.c_str(), key), 0);
    registry.CloseKey(key);
    // Opening keeps to the same limit as creating, and leaves no handle open when it fails.
    EXPECT_NE(registry.OpenKey(longPath.c_str(), RegistryClass::KeyQueryValue, key), 0);
    EXPECT_EQ(registry.GetOpenKeyCount(), 0);
}

TEST(MemoryRegistryClass, PresenceIsPerDeviceInstance) {
    MemoryRegistryClass registry;
    registry.SetPresent("DEL1234", "1&2", true);
    EXPECT_TRUE(registry.IsPresent("DEL1234", "1&2"));
    EXPECT_TRUE(registry.IsPresent("del1234", "1&2"));
    EXPECT_FALSE(registry.IsPresent("DEL1234", "1&3"));
    // Written one after the other, these parts read DEL1234\1&2, the same text as the present
    // display's path. They still name another device and instance, so presence must not be looked
    // up by that text alone.
    EXPECT_FALSE(registry.IsPresent("DEL123", "4\\1&2"));
    registry.SetPresent("DEL1234", "1&2", false);
    EXPECT_FALSE(registry.IsPresent("DEL1234", "1&2"));

    const std::string instance(256, 'x');
    registry.SetPresent("DEL1234", instance.c_str(), true);
    // A device and instance too long for a path cannot be marked present: the call above has no
    // effect, and the lookup answers false.
    EXPECT_FALSE(registry.IsPresent("DEL1234", instance.c_str()));
}

TEST(OpenRegistryKeyClass, ReadsAndWritesTheValuesOfItsKey) {
    MemoryRegistryClass registry;
    Seed(registry, kParameters, "EDID", {1, 2});
    // A second key with a value of the same name shows at the end that the wrapper changes only
    // the key whose handle it was given.
    Seed(registry, "SYSTEM\\Other", "EDID", {3});
    Handle key;
    ASSERT_EQ(registry.OpenKey(kParameters, RegistryClass::KeyQueryValue | RegistryClass::KeySetValue, key),
              0);
    OpenRegistryKeyClass values(registry, key);

    uint8_t data[4] = {};
    // One byte of room for a two-byte value: the wrapper passes on both the status and the size
    // needed, as the registry itself does.
    uint32_t size = 1;
    EXPECT_EQ(values.QueryValue("EDID", data, size), RegistryClass::StatusMoreData);
    EXPECT_EQ(size, 2u);
    size = sizeof data;
    EXPECT_EQ(values.QueryValue("EDID", data, size), 0);
    EXPECT_EQ(data[1], 2);
    const uint8_t text[] = "Name";
    EXPECT_EQ(values.SetValue("", RegistryClass::RegSz, text, sizeof text), 0);
    EXPECT_EQ(values.DeleteValue("EDID"), 0);
    EXPECT_EQ(values.DeleteValue("EDID"), 2);
    // The handle belongs to the test, which closes it after the last use of the wrapper.
    registry.CloseKey(key);

    uint32_t type;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(registry.GetValue(kParameters, "", type, bytes));
    EXPECT_EQ(type, RegistryClass::RegSz);
    EXPECT_FALSE(registry.GetValue(kParameters, "EDID", type, bytes));
    EXPECT_TRUE(registry.GetValue("SYSTEM\\Other", "EDID", type, bytes));
}

// A key of a few values and one of many (found through the index of names) behave alike: names
// without regard to case, values listed in the order first set, a deleted one set again at the end.
TEST(MemoryRegistryClass, KeysOfFewAndOfManyValuesFindSetAndDeleteAlike) {
    for (int32_t count : {3, 40, 5000}) {
        SCOPED_TRACE(count);
        MemoryRegistryClass registry;
        Handle key;
        ASSERT_EQ(registry.CreateKey("SOFTWARE\\Many", key), 0);
        // Writes one byte, so the data later tells which call set the value: 1 from the first
        // round, 2 or 3 from the changes after the deletions.
        auto set = [&](const std::string& name, uint8_t byte) {
            return registry.SetValue(key, name.c_str(), RegistryClass::RegBinary, &byte, 1);
        };
        // With a count of 3, Value0, Value1 and Value2 are set, then 0 and 2 are deleted. Setting
        // value0 again puts it after Value1, which leaves Value1 and value0.
        for (int32_t i = 0; i < count; i++) ASSERT_EQ(set("Value" + std::to_string(i), 1), 0);
        // Every other value deleted through a name of the other case, then the first set again.
        for (int32_t i = 0; i < count; i += 2)
            ASSERT_EQ(registry.DeleteValue(key, ("VALUE" + std::to_string(i)).c_str()), 0);
        EXPECT_EQ(registry.DeleteValue(key, "value0"), RegistryClass::StatusFileNotFound);
        ASSERT_EQ(set("value0", 2), 0);
        ASSERT_EQ(set("VALUE1", 3), 0);  // replaces Value1 in its place, keeping its name

        // Copied after the deletions and the replacement; the copy must give the same order and
        // find the same names as the registry.
        const MemoryRegistryClass copy = registry;
        for (const MemoryRegistryClass* listed :
             {static_cast<const MemoryRegistryClass*>(&registry), &copy}) {
            // Index 0 is the parent SOFTWARE, index 1 the key with the values.
            const std::vector<MemoryRegistryClass::ValueData> values = listed->GetKeys().at(1).Values;
            // Half of the values survive and value0 is added again: 2 for a count of 3, 21 for 40
            // and 2501 for 5000.
            ASSERT_EQ(values.size(), static_cast<size_t>(count / 2 + 1));
            EXPECT_EQ(values.front().Name, "Value1");
            EXPECT_EQ(values.front().Data, std::vector<uint8_t>{3});
            EXPECT_EQ(values.back().Name, "value0");
            // With a count of 3 only Value1 survived, so the second value is already the one set
            // again. Otherwise Value3 follows Value1.
            EXPECT_EQ(values[1].Name, count > 3 ? "Value3" : "value0");
            uint32_t type;
            std::vector<uint8_t> data;
            EXPECT_TRUE(listed->GetValue("SOFTWARE\\Many", "VALUE0", type, data));
            EXPECT_EQ(data, std::vector<uint8_t>{2});
            EXPECT_FALSE(listed->GetValue("SOFTWARE\\Many", "Value2", type, data));
        }
        registry.CloseKey(key);
    }
}
