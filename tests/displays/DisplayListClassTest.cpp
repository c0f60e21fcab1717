/*
 * Tests the display list from enumerating an in-memory registry to saving back into it. A test
 * fills the registry first and then calls Load, since the list is built from what the registry
 * holds at that moment. Driver libraries are replaced by a loader that has none or by fakes that
 * record what was asked for. The results are read through the list's own methods, the scratch log
 * file and the registry's call counts, which show whether anything was written.
 */
#include "displays/DisplayListClass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "displays/NoLibraryLoaderClass.h"
#include "files/EDIDFilesClass.h"
#include "tests/displays/DisplayFixture.h"
#include "tests/fakes/FakeADL.h"
#include "tests/fakes/FakeLibraryLoaderClass.h"
#include "tests/fakes/FakeNVAPI.h"

namespace {

using Operation = TestRegistry::Operation;

// The test EDID with product code `code` and the name descriptor text `name`.
Bytes Product(uint16_t code, const std::string& name) {
    // The descriptor text is a field of 13 bytes: the name, 0x0A if there is room for it, then
    // spaces. "lab" becomes 6C 61 62 0A and nine times 20. The copy has no bound of its own, so
    // name must not be longer than 13 characters.
    Bytes text(13, 0x20);
    std::copy(name.begin(), name.end(), text.begin());
    if (name.size() < 13) text[name.size()] = 0x0A;
    // The product code is stored at bytes 10 and 11 with the low byte first: 0x0102 would give 02
    // 01.
    return With(With(TestEDID(), 10, {static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8)}), 77,
                text);
}

// The registry gets just this base block in the driver test, so extension blocks in a loaded
// display must have come from the driver.
Bytes BaseOf(const FakeImage& image) { return Bytes(image.begin(), image.begin() + 128); }

// A display's log entry: its line and its base block as 8 lines of 16 bytes.
std::string LogEntry(const std::string& line, const Bytes& block) {
    std::string entry = line + "\r\n";
    // Holds the longest piece exactly: a space, two digits and the terminating null.
    char byte[4];
    for (size_t i = 0; i < 128; i++) {
        // The first byte of a line has no space before it and the sixteenth ends the line, so i =
        // 15 closes the first line and i = 16 opens the second.
        std::snprintf(byte, sizeof byte, i % 16 == 0 ? "%02X" : " %02X", block[i]);
        entry += byte;
        if (i % 16 == 15) entry += "\r\n";
    }
    return entry;
}

class DisplayList : public DisplayFixture {
protected:
    // Stops at the first index for which GetText fails instead of asking GetCount, so the number
    // of lines is an independent check of the count.
    std::vector<std::string> Lines(const DisplayListClass& list) {
        std::vector<std::string> lines;
        char line[256];
        for (int32_t i = 0; list.GetText(i, line, sizeof line); i++) lines.push_back(line);
        return lines;
    }

    void AddDisplay(const std::string& device, const std::string& instance, bool present, const Bytes& edid) {
        Registry.AddDisplay(device, instance, present);
        Registry.PutEDID(device, instance, edid);
    }

    // For tests in which no driver takes part; tests that look at library requests use a
    // FakeLibraryLoaderClass instead.
    NoLibraryLoaderClass NoLibraries;
};

TEST_F(DisplayList, TwoDevicesOfTwoInstancesGiveFourDisplays) {
    // The four displays share one EDID and are all absent, so their lines are equal and they stay
    // in enumeration order. Index 3 is therefore the last instance of the last device.
    for (const char* device : {"ABC0001", "ABC0002"}) {
        for (const char* instance : {"1&a", "2&b"}) AddDisplay(device, instance, false, TestEDID());
    }
    DisplayListClass list(Registry, NoLibraries, EDIDFiles, Log);
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(Lines(list).size(), 4u);
    // The valid indexes are 0 to 3; one step outside at either end gives nullptr.
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Get(4), nullptr);
    EXPECT_STREQ(list.Get(3)->GetDeviceName(), "ABC0002");
    EXPECT_STREQ(list.Get(3)->GetInstanceName(), "2&b");
    // Load has to close each key that it opened on the way through devices and instances.
    EXPECT_EQ(Registry.GetOpenKeyCount(), 0);
}

TEST_F(DisplayList, LoadingFailsOnlyWithoutTheDisplayKey) {
    // The registry is still empty, so the display key itself is missing, which is a failure and
    // not an empty list.
    DisplayListClass missing(Registry, NoLibraries, EDIDFiles, Log);
    EXPECT_FALSE(missing.Load());

    // With the key there but nothing below it, loading succeeds with no displays.
    Registry.PutKey(RegistryClass::DisplayKeyPath);
    FakeLibraryLoaderClass libraries;
    DisplayListClass empty(Registry, libraries, EDIDFiles, Log);
    EXPECT_TRUE(empty.Load());
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_TRUE(libraries.GetRequests().empty());  // no driver library without a display

    // An instance without a description does not open: still no display, and no driver library.
    Registry.PutKey(std::string(RegistryClass::DisplayKeyPath) + "\\DEV0001\\1&a\\Device Parameters");
    DisplayListClass unopened(Registry, libraries, EDIDFiles, Log);
    EXPECT_TRUE(unopened.Load());
    EXPECT_EQ(unopened.GetCount(), 0);
    EXPECT_TRUE(libraries.GetRequests().empty());

    // The key exists by now, so this load can fail only because opening it is refused.
    Registry.Fail({Operation::OpenKey, RegistryClass::StatusAccessDenied, 0, RegistryClass::DisplayKeyPath});
    DisplayListClass denied(Registry, NoLibraries, EDIDFiles, Log);
    EXPECT_FALSE(denied.Load());
}

TEST_F(DisplayList, DevicesThatCannotBeEnumeratedAndDisplaysThatDoNotOpenAreSkipped) {
    AddDisplay("ABC0001", "1&a", true, TestEDID());
    AddDisplay("ABC0002", "1&a", true, TestEDID());
    AddDisplay("ABC0003", "1&a", true, TestEDID());
    AddDisplay("ABC0003", "2&b", true, TestEDID());
    // A single byte is too short for an EDID, so 2&b does not open, while 1&a of the same device
    // does.
    Registry.PutEDID("ABC0003", "2&b", {0x00});
    // Without access to its key the instances of ABC0002 cannot be listed; the enumeration must
    // still go on to ABC0003.
    Registry.Fail({Operation::OpenKey, RegistryClass::StatusAccessDenied, 0,
                   (std::string(RegistryClass::DisplayKeyPath) + "\\ABC0002").c_str()});
    DisplayListClass list(Registry, NoLibraries, EDIDFiles, Log);
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list.Get(0)->GetDeviceName(), "ABC0001");
    EXPECT_STREQ(list.Get(1)->GetDeviceName(), "ABC0003");
    EXPECT_STREQ(list.Get(1)->GetInstanceName(), "1&a");
}

TEST_F(DisplayList, PresentDisplaysComeFirstThenByTheirLineIgnoringCaseThenInEnumerationOrder) {
    // The enumeration order is DEV1 to DEV6. Presence decides first, so DEV5 and DEV1 lead, and
    // DEV5 is ahead because ABC0001 sorts before ABC0002. Among the absent ones "lab" comes before
    // "Office" only when case is ignored, as the code of 'O' (4F) is below that of 'l' (6C).
    AddDisplay("DEV1", "1", true, Product(0x0002, "Zed"));
    AddDisplay("DEV2", "1", false, Product(0x0001, "lab"));
    AddDisplay("DEV3", "1", false, Product(0x0001, "Office"));
    AddDisplay("DEV4", "1", false, Product(0x0003, "Aa"));
    AddDisplay("DEV5", "1", true, Product(0x0001, "Office"));
    AddDisplay("DEV6", "1", false, Product(0x0001, "OFFICE"));
    DisplayListClass list(Registry, NoLibraries, EDIDFiles, Log);
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"ABC0001 - Office (active)", "ABC0002 - Zed (active)",
                                                     "ABC0001 - lab", "ABC0001 - Office", "ABC0001 - OFFICE",
                                                     "ABC0003 - Aa"}));
    // "Office" and "OFFICE" are equal without case, so DEV3 stays ahead of DEV6 as enumerated.
    EXPECT_STREQ(list.Get(3)->GetDeviceName(), "DEV3");
}

TEST_F(DisplayList, WithoutDriverLibrariesNoDisplayIsMatchedAndTheLogHoldsTheEntriesInEnumerationOrder) {
    // The absent display is enumerated first, which makes the two orders differ: the list puts
    // ABC0002 first because it is present, while the log starts with ABC0001.
    AddDisplay("ABC0001", "1&a", false, Product(0x0001, "Second"));
    AddDisplay("ABC0002", "1&a", true, Product(0x0002, "First"));
    FakeLibraryLoaderClass libraries;
    DisplayListClass list(Registry, libraries, EDIDFiles, Log);
    ASSERT_TRUE(list.Load());
    EXPECT_FALSE(list.Get(0)->GetMatched());
    EXPECT_FALSE(list.Get(1)->GetMatched());
    EXPECT_EQ(libraries.GetRequests().size(), 3u);  // both AMD names and NVAPI
    EXPECT_EQ(LogFile.Read(), LogEntry("ABC0001 - Second", Product(0x0001, "Second")) +
                                  LogEntry("ABC0002 - First (active)", Product(0x0002, "First")));
}

TEST_F(DisplayList, DriverEDIDsCompleteOneDisplayEachAndMarkItsLogEntry) {
    // The fake drivers are global state, so what an earlier test set or counted is cleared here.
    FakeADL() = {};
    FakeNVAPI() = {};
    FakeLibraryLoaderClass libraries;
    libraries.Offer("atiadlxx.dll", FakeADLFunction);
    // The library name depends on the pointer size of the running process.
    libraries.Offer(sizeof(void*) == 8 ? "nvapi64.dll" : "nvapi.dll", FakeNVAPIFunction);
    const FakeImage adl = MakeFakeEDID(0x10, 1);
    const FakeImage nvapi = MakeFakeEDID(0x22, 0);
    AddDisplay("AAA0010", "1&a", true, BaseOf(adl));
    // Both instances of BBB0022 have the same base block. A driver image leaves the driver list
    // once it has completed a display, so the first instance takes it and the second stays
    // unmatched.
    AddDisplay("BBB0022", "1&a", true, BaseOf(nvapi));
    AddDisplay("BBB0022", "2&b", true, BaseOf(nvapi));
    AddDisplay("CCC0020", "1&a", false, BaseOf(MakeFakeEDID(0x20, 1)));
    DisplayListClass list(Registry, libraries, EDIDFiles, Log);
    ASSERT_TRUE(list.Load());

    std::vector<std::string> matched;
    for (int32_t i = 0; i < list.GetCount(); i++) {
        const DisplayClass& display = *list.Get(i);
        if (display.GetMatched())
            matched.push_back(std::string(display.GetDeviceName()) + "\\" + display.GetInstanceName());
    }
    EXPECT_EQ(matched, (std::vector<std::string>{"AAA0010\\1&a", "BBB0022\\1&a"}));
    // The registry held only the base block of this display; the equality of the whole image shows
    // that the driver's remaining blocks were added.
    EXPECT_TRUE(std::equal(adl.begin(), adl.end(), list.Get(0)->GetCurrentEDID().begin()));

    const std::string log = LogFile.Read();
    // AAA0010 is enumerated first and is matched, so the first mark is also where the display
    // entries begin, after the driver sections.
    const size_t entries = log.find("MATCHED: ");
    ASSERT_NE(entries, std::string::npos);
    // Searching backwards from position 0 can find the text only at the very start of the log.
    EXPECT_EQ(log.rfind("GPU Count: 2\r\n", 0), 0u);  // the NVAPI section comes first
    char line[256];
    list.Get(0)->GetText(line, sizeof line, true);
    EXPECT_EQ(log.substr(entries, log.find("\r\n", entries) - entries), std::string("MATCHED: ") + line);
    size_t count = 0;
    // Two displays were matched, so two entries carry the mark; those of the second BBB0022 and of
    // CCC0020 must not.
    for (size_t at = log.find("MATCHED: "); at != std::string::npos; at = log.find("MATCHED: ", at + 1))
        count++;
    EXPECT_EQ(count, 2u);
}

TEST_F(DisplayList, SavingWithoutChangeWritesNothingNotEvenTheEDIDValues) {
    AddDisplay("ABC0001", "1&a", true, TestEDID(1));
    AddDisplay("ABC0002", "1&a", false, TestEDID());
    Registry.PutOverride("ABC0002", "1&a", TestEDID());
    DisplayListClass list(Registry, NoLibraries, EDIDFiles, Log);
    ASSERT_TRUE(list.Load());
    // Filling the registry has already set values, so the count is taken after loading and
    // compared after Save. Nothing has been deleted yet, which is why deletions are compared with
    // 0.
    const int32_t set = Registry.GetCallCount(Operation::SetValue);
    EXPECT_TRUE(list.Save());
    EXPECT_EQ(Registry.GetCallCount(Operation::SetValue), set);
    EXPECT_EQ(Registry.GetCallCount(Operation::DeleteValue), 0);
}

// One combination of changes, a failure and a deletion made between Load and Save. Saved is the
// result of Save, which is false as soon as one display fails, even if others were written.
// Rewritten does not follow from Saved but from whether any display was written or deleted: "one
// failure, one change" gives false and true, "only a failure" gives false twice.
struct ListSaveCase {
    const char* Name;
    bool ChangeFirst;
    bool FailFirst;   // the override of the first display cannot be created
    bool ChangeLast;  // the last present display
    bool DeleteThird;
    bool Saved;
    bool Rewritten;  // the EDID values of the present displays that are kept are written again
};

TEST_F(DisplayList, SavingCombinesTheResultsAndRewritesTheEDIDValuesOnlyAfterAWrite) {
    const ListSaveCase cases[] = {
        {"one change", true, false, false, false, true, true},
        {"one failure, one change", true, true, true, false, false, true},
        {"only a failure", true, true, false, false, false, false},
        {"only a deletion", false, false, false, true, true, true},
        {"a failure and a deletion", true, true, false, true, false, true},
    };
    // One byte is no EDID that Save could write, so finding it afterwards proves that the value
    // was left alone.
    const Bytes marker = {0x01};
    for (const ListSaveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        const char* devices[] = {"ABC0001", "ABC0002", "ABC0003", "ABC0004", "ABC0005"};
        for (const char* device : devices) {
            // ABC0003 is the only absent display and therefore moves to the end. The list holds
            // ABC0001, ABC0002, ABC0004, ABC0005 and ABC0003 at indexes 0 to 4, which the
            // assertions below confirm before the indexes are used.
            registry.AddDisplay(device, "1", std::string(device) != "ABC0003");
            registry.PutEDID(device, "1", TestEDID(1));
        }
        DisplayListClass list(registry, NoLibraries, EDIDFiles, Log);
        ASSERT_TRUE(list.Load());
        ASSERT_STREQ(list.Get(0)->GetDeviceName(), "ABC0001");
        ASSERT_STREQ(list.Get(3)->GetDeviceName(), "ABC0005");
        ASSERT_STREQ(list.Get(4)->GetDeviceName(), "ABC0003");  // absent
        // Setting bit 4 makes the display differ from what was loaded, so Save has an override to
        // write for it. This relies on the bit being clear in TestEDID(1).
        if (c.ChangeFirst) list.Get(0)->GetEstablishedResolutions().SetBit(4, true);
        if (c.ChangeLast) list.Get(3)->GetEstablishedResolutions().SetBit(4, true);
        if (c.DeleteThird) list.Get(2)->MarkDeleted();  // ABC0004
        // Put only after Load: the displays keep the EDID that they read, while the registry now
        // holds the marker. A rewrite therefore shows up as TestEDID(1) coming back.
        for (const char* device : devices) registry.PutEDID(device, "1", marker);
        if (c.FailFirst) {
            // The failure is tied to the override path of ABC0001, so ABC0005 can still create its
            // own.
            registry.Fail({Operation::CreateKey, RegistryClass::StatusAccessDenied, 0,
                           registry.OverridePath("ABC0001", "1").c_str()});
        }
        EXPECT_EQ(list.Save(), c.Saved);
        // The override key comes into being only by a change whose creation is not refused.
        EXPECT_EQ(registry.HasKey(registry.OverridePath("ABC0001", "1").c_str()),
                  c.ChangeFirst && !c.FailFirst);
        EXPECT_EQ(registry.HasKey(registry.OverridePath("ABC0005", "1").c_str()), c.ChangeLast);
        const Bytes rewritten = c.Rewritten ? TestEDID(1) : marker;
        // ABC0002 is never changed itself, so its value shows that a rewrite covers the other
        // present displays too.
        EXPECT_EQ(registry.Read(registry.ParametersPath("ABC0002", "1"), "EDID"), rewritten);
        // An absent display keeps the marker even in the cases where the present ones are
        // rewritten.
        EXPECT_EQ(registry.Read(registry.ParametersPath("ABC0003", "1"), "EDID"), marker) << "absent";
        // A deleted display loses its value and does not get it back from the rewrite.
        EXPECT_EQ(registry.Has(registry.ParametersPath("ABC0004", "1"), "EDID"), !c.DeleteThird);
    }
}

}  // namespace

namespace {

// Counts the presence queries asked inside and outside a presence snapshot.
class SnapshotRegistry : public DisplayTestRegistry {
public:
    // This and ForgetPresence only record the state and do not call the base class, so the
    // presence answers stay those of the test registry.
    void SnapshotPresence() override {
        Snapshots++;
        InSnapshot = true;
    }
    void ForgetPresence() override { InSnapshot = false; }
    // Counts the query under the current state and then lets the base class answer, so the sorting
    // by presence still works.
    bool IsPresent(const char* device, const char* instance) override {
        (InSnapshot ? Inside : Outside)++;
        return DisplayTestRegistry::IsPresent(device, instance);
    }

    int Snapshots = 0;
    int Inside = 0;
    int Outside = 0;
    // True between SnapshotPresence and ForgetPresence; it must be false again after each Load.
    bool InSnapshot = false;
};

}  // namespace

TEST(DisplayListPresence, EveryDisplayAsksForItsPresenceInsideOneSnapshot) {
    SnapshotRegistry registry;
    const DiagnosticLogClass log("");
    NoLibraryLoaderClass libraries;
    DisplayListClass missing(registry, libraries, EDIDFiles, log);
    EXPECT_FALSE(missing.Load());
    // A load that fails has to end its snapshot as well, or later queries would still count as
    // inside it.
    EXPECT_FALSE(registry.InSnapshot);

    // Only the second of the three is present, so it has to move from index 1 to index 0.
    for (const auto& [device, instance, present] :
         {std::tuple{"ABC0001", "1&a", false}, {"ABC0001", "2&b", true}, {"ABC0002", "1&c", false}}) {
        registry.AddDisplay(device, instance, present);
        registry.PutEDID(device, instance, TestEDID());
    }
    DisplayListClass list(registry, libraries, EDIDFiles, log);
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(list.GetCount(), 3);
    // One snapshot comes from the failed load above and one from this load, however many displays
    // there are.
    EXPECT_EQ(registry.Snapshots, 2);
    // One query for each of the three displays, with none repeated later for sorting or text.
    EXPECT_EQ(registry.Inside, 3);
    EXPECT_EQ(registry.Outside, 0);
    EXPECT_FALSE(registry.InSnapshot);
    EXPECT_STREQ(list.Get(0)->GetInstanceName(), "2&b");
    EXPECT_TRUE(list.Get(0)->GetActive());
    EXPECT_FALSE(list.Get(1)->GetActive());
}
