/*
 * Checks what saving a display leaves in the registry, with an in-memory registry in place of the
 * real one. A test seeds an EDID and perhaps an override, opens and loads a DisplayClass, edits it
 * or marks it deleted, calls Save or WriteCurrentEDID, and reads the registry back. Failures are
 * injected only after loading, so that they hit the save and not the load. Tests that run through
 * several cases build a new registry for each, since call counts, failure rules and values would
 * otherwise carry over; the others use the fixture's Registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "displays/DisplayClass.h"
#include "files/EDIDFilesClass.h"
#include "model/EDIDLayout.h"
#include "tests/displays/DisplayFixture.h"

namespace {

using Operation = TestRegistry::Operation;
using Failure = TestRegistry::Failure;

// A rule that makes no call fail, for rows of a table without a failure.
const Failure NoFailure{Operation::CloseKey, DisplayTestRegistry::StatusSuccess};

// Both paths spell out the device and instance, which must stay equal to the fixture's Device and
// Instance: the tests seed the registry through those and read the results through these paths.
const std::string OverrideKey = DisplayTestRegistry::OverridePath("ABC1234", "1&inst");
const std::string ParametersKey = DisplayTestRegistry::ParametersPath("ABC1234", "1&inst");

// Ticks 640x480 at 72 Hz (bit 3 of byte 35), which the test EDID lacks.
void Change(DisplayClass& display) {
    // Toggles the bit instead of setting it, so a second call would undo the first.
    EstablishedResolutionListClass& established = display.GetEstablishedResolutions();
    established.SetBit(4, !established.GetBit(4));
}

// Sums the calls of the kinds that alter the registry. Seeding may itself raise the sum, so the
// caller compares it with a count taken after seeding and not with zero.
int32_t Writes(const TestRegistry& registry) {
    return registry.GetCallCount(Operation::CreateKey) + registry.GetCallCount(Operation::SetValue) +
           registry.GetCallCount(Operation::DeleteValue) + registry.GetCallCount(Operation::DeleteKey);
}

class DisplaySaving : public DisplayFixture {
protected:
    // A present display with the test EDID of one extension block, and an override when given.
    std::unique_ptr<DisplayClass> LoadDisplay(const Bytes& overrideImage = {}) {
        Registry.AddDisplay(Device, Instance, true);
        Registry.PutEDID(Device, Instance, TestEDID(1));
        // An empty image stands for no override. Everything has to be in the registry before Load,
        // which reads it.
        if (!overrideImage.empty()) Registry.PutOverride(Device, Instance, overrideImage);
        return Load();
    }
};

// One starting state of the registry. An empty EDID or Override means that the value is not put
// there at all.
struct UnchangedCase {
    const char* Name;
    const char* Device;
    bool Present;
    Bytes EDID;
    Bytes Override;
};

TEST_F(DisplaySaving, ADisplayLoadedAndSavedWithoutChangeWritesNothing) {
    // Bytes 18 and 19 hold the version, here 1.2. The two rows with this image check that
    // normalising it on loading does not count as a change; otherwise merely opening and saving
    // such a display would write an override.
    const Bytes v12 = With(TestEDID(1), 18, {0x01, 0x02, 0xA5});
    const UnchangedCase cases[] = {
        {"own EDID", Device, true, TestEDID(1), {}},
        {"own EDID 1.2, normalised", Device, true, v12, {}},
        {"override as the EDID", Device, true, TestEDID(1), TestEDID(1)},
        {"override 1.2, normalised", Device, false, TestEDID(1), v12},
        {"default EDID", "Default_Monitor", true, {}, {}},
    };
    for (const UnchangedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        registry.AddDisplay(c.Device, Instance, c.Present);
        if (!c.EDID.empty()) registry.PutEDID(c.Device, Instance, c.EDID);
        if (!c.Override.empty()) registry.PutOverride(c.Device, Instance, c.Override);
        const int32_t seeded = Writes(registry);
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_TRUE(display.Open(c.Device, Instance));
        display.FinishLoading();
        EXPECT_EQ(display.Save(), DisplayClass::SaveUnchanged);
        // The result alone would not reveal a write that was made anyway, so the calls are counted
        // too.
        EXPECT_EQ(Writes(registry), seeded);
    }
}

TEST_F(DisplaySaving, AChangeWritesTheOverrideWithTheChecksumsOfAllFourBlocks) {
    auto display = LoadDisplay();
    Change(*display);
    EXPECT_EQ(display->Save(), DisplayClass::SaveDone);
    const DisplayClass::Image& edit = display->GetEditEDID();
    EXPECT_TRUE(AreChecksumsValid(edit.data(), edit.size()));
    // The test EDID has 0x21 here; the ticked bit 3 adds 0x08 and gives 0x29.
    EXPECT_EQ(edit[35], 0x29);
    // Bytes 383 and 511 are the checksums of blocks 2 and 3 (2 * 128 + 127 and 3 * 128 + 127).
    // Both blocks are absent and filled with zeros, so their sum is already 0 and the checksum is
    // 0 as well.
    EXPECT_EQ(edit[383], 0);
    EXPECT_EQ(edit[511], 0);
    EXPECT_EQ(Registry.Read(OverrideKey, "0"), Bytes(edit.begin(), edit.begin() + 128));
    EXPECT_EQ(Registry.Read(OverrideKey, "1"), Bytes(edit.begin() + 128, edit.begin() + 256));
    // The image in memory has room for four blocks, but only the base block and the one extension
    // block become values.
    EXPECT_FALSE(Registry.Has(OverrideKey, "2"));
    EXPECT_FALSE(Registry.Has(OverrideKey, "3"));
    EXPECT_EQ(Registry.Read(OverrideKey, "VLT_Name"), (Bytes{1, 'O', 'f', 'f', 'i', 'c', 'e'}));
    EXPECT_EQ(Registry.Read(OverrideKey, "VLT_Extensions"), Bytes{1});
    EXPECT_EQ(Registry.GetOpenKeyCount(), 0);
}

// The override key's values by name, with their types, or none when the key does not exist; read
// from the in-memory registry itself.
using ValueMap = std::map<std::string, std::pair<uint32_t, Bytes>>;
// An absent key gives nullopt, a key without values an empty map. The failure tests need this
// difference: a save that created the key, failed and left it behind empty does not equal the
// state before. Going through the key list also keeps injected failures of OpenKey or QueryValue
// from distorting the comparison.
std::optional<ValueMap> OverrideValues(const DisplayTestRegistry& registry) {
    for (const MemoryRegistryClass::KeyListing& key : registry.GetKeys()) {
        if (key.Path != OverrideKey) continue;
        ValueMap values;
        for (const MemoryRegistryClass::ValueData& value : key.Values)
            values[value.Name] = {value.Type, value.Data};
        return values;
    }
    return std::nullopt;
}

// An override of three extension blocks with every additional value, written before.
void PutEarlierOverride(DisplayTestRegistry& registry) {
    // Byte 16 is set to 0x55, and the values below get contents of their own, so that the earlier
    // override differs from what a save writes. Without that, a restored value could not be told
    // from a newly written one.
    registry.PutOverride("ABC1234", "1&inst", With(TestEDID(3), 16, {0x55}));
    registry.PutText(OverrideKey, "", "Earlier");
    for (const char* name : {"VLT_Name", "VLT_Serial_Number", "VLT_Range_Limits", "VLT_Extensions"})
        registry.Put(OverrideKey, name, DisplayTestRegistry::RegBinary, {0x00});
}

// The two results differ where the failing call matters only when there is an earlier override to
// keep.
struct WriteFailureCase {
    const char* Name;
    Failure Fault;
    int32_t Result;              // with no override before
    int32_t ResultAfterEarlier;  // with an earlier override of three blocks
};

TEST_F(DisplaySaving, AFailingWriteGivesMinus2AndLeavesTheEarlierOverrideOrNone) {
    const int32_t denied = DisplayTestRegistry::StatusAccessDenied;
    const int32_t failed = DisplayClass::SaveFailed;
    const int32_t done = DisplayClass::SaveDone;
    // The rows that deny a deletion expect a failure even without an earlier override, so Save
    // tries these deletions without knowing that the values exist; this is why StatusFileNotFound
    // has to count as success. In the last row the results differ: an earlier value 3 that cannot
    // be read could not be restored either, so the save must fail, while without an earlier
    // override there is nothing to lose.
    const WriteFailureCase cases[] = {
        {"override key", {Operation::CreateKey}, failed, failed},
        {"value 0", {Operation::SetValue, denied, 0, "0"}, failed, failed},
        {"value 1", {Operation::SetValue, denied, 0, "1"}, failed, failed},
        {"value 3 cannot be deleted", {Operation::DeleteValue, denied, 0, "3"}, failed, failed},
        {"value 3 is absent",
         {Operation::DeleteValue, DisplayTestRegistry::StatusFileNotFound, 0, "3"},
         done,
         done},
        {"VLT_Name", {Operation::SetValue, denied, 0, "VLT_Name"}, failed, failed},
        {"VLT_Extensions", {Operation::SetValue, denied, 0, "VLT_Extensions"}, failed, failed},
        {"the default value", {Operation::DeleteValue, denied, 0, ""}, failed, failed},
        {"an earlier value cannot be read", {Operation::QueryValue, denied, 0, "3"}, done, failed},
    };
    for (const WriteFailureCase& c : cases) {
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (earlier ? ", earlier override" : ", no override"));
            TestRegistry registry;
            registry.AddDisplay(Device, Instance, true);
            registry.PutEDID(Device, Instance, TestEDID(2));
            if (earlier) PutEarlierOverride(registry);
            DisplayClass display(registry, Log, EDIDFiles);
            ASSERT_TRUE(display.Open(Device, Instance));
            display.FinishLoading();
            // The earlier override loads as three extension blocks, and deleting the last leaves
            // two, as many as the display's own EDID has. Both passes therefore save values 0, 1
            // and 2 with value 3 as the surplus one, and one table serves both.
            if (earlier) display.GetExtensionBlocks().Delete(2);  // two blocks, and value 3 to delete
            Change(display);
            // Without an earlier override this is nullopt, so a failed save must also remove a key
            // that it created.
            const std::optional<ValueMap> before = OverrideValues(registry);
            registry.Fail(c.Fault);
            const int32_t result = earlier ? c.ResultAfterEarlier : c.Result;
            EXPECT_EQ(display.Save(), result);
            if (result == DisplayClass::SaveFailed) {
                EXPECT_EQ(OverrideValues(registry), before);
            } else {
                EXPECT_TRUE(registry.Has(OverrideKey, "2"));
            }
            EXPECT_EQ(registry.GetOpenKeyCount(), 0);
        }
    }
}

TEST_F(DisplaySaving, AFailureAtAnyWriteRestoresTheEarlierOverrideOrRemovesThePartlyWrittenOne) {
    for (const Operation kind : {Operation::SetValue, Operation::DeleteValue}) {
        for (const bool earlier : {false, true}) {
            int32_t result = DisplayClass::SaveFailed;
            // Moves the failure one call later each time, until n is past the last call of this
            // kind and Save succeeds. If a save made five such calls, n = 1 to 5 would fail and n
            // = 6 would end the loop with SaveDone. The limit must stay above the number of calls
            // in a save; if it is reached first, the check after the loop fails.
            for (int32_t n = 1; result == DisplayClass::SaveFailed && n < 20; n++) {
                SCOPED_TRACE(std::string(kind == Operation::SetValue ? "set " : "delete ") +
                             std::to_string(n) + (earlier ? ", earlier override" : ", no override"));
                TestRegistry registry;
                registry.AddDisplay(Device, Instance, true);
                registry.PutEDID(Device, Instance, TestEDID(1));
                if (earlier) PutEarlierOverride(registry);
                DisplayClass display(registry, Log, EDIDFiles);
                ASSERT_TRUE(display.Open(Device, Instance));
                display.FinishLoading();
                Change(display);
                const std::optional<ValueMap> before = OverrideValues(registry);
                // Names no value, so the failure depends on the number of the call alone.
                registry.Fail({kind, DisplayTestRegistry::StatusAccessDenied, n});
                result = display.Save();
                if (result == DisplayClass::SaveFailed) {
                    EXPECT_EQ(OverrideValues(registry), before);
                }
            }
            EXPECT_EQ(result, DisplayClass::SaveDone);
        }
    }
}

TEST_F(DisplaySaving, TheOverrideCountsExactlyTheBlockValuesThatItHas) {
    for (const ExtensionCountCase& c : ExtensionCountCases()) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, true);
        registry.PutEDID(Device, Instance, c.EDID);
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_TRUE(display.Open(Device, Instance));
        display.FinishLoading();
        // Listed and Written are separate because they can differ: an empty CEA-861 block, for
        // instance, is written to the override but not listed.
        EXPECT_EQ(display.GetExtensionBlocks().GetCount(), c.Listed);
        // Without an edit Save would return SaveUnchanged, and there would be no override to
        // count.
        Change(display);
        ASSERT_EQ(display.Save(), DisplayClass::SaveDone);
        std::vector<Bytes> blocks;
        for (const char* name : {"0", "1", "2", "3"})
            if (registry.Has(OverrideKey, name)) blocks.push_back(registry.Read(OverrideKey, name));
        // One more than the extension blocks, for the base block in value 0.
        EXPECT_EQ(blocks.size(), static_cast<size_t>(c.Written + 1));
        ExpectCountedBlocks(blocks);
        // The collecting loop skips missing names, so values 0 and 2 alone would also give two
        // blocks. Asking for the names 0 to size - 1 rules out such a gap: in that example value 1
        // would be missing.
        for (size_t k = 0; k < blocks.size(); k++)
            EXPECT_TRUE(registry.Has(OverrideKey, std::to_string(k).c_str()));
    }
}

TEST_F(DisplaySaving, ADisplayMarkedForDeletionLosesItsOverrideAndEDIDValueWithoutBeingEncoded) {
    auto display = LoadDisplay(With(TestEDID(1), 16, {0x55}));
    Registry.PutText(ParametersKey, "Other", "kept");
    // Leaves an edit pending on purpose: deletion takes precedence, so Save must not write it,
    // which the unchanged count of SetValue calls shows.
    Change(*display);
    display->MarkDeleted();
    EXPECT_FALSE(display->IsKept());
    const int32_t set = Registry.GetCallCount(Operation::SetValue);
    EXPECT_EQ(display->Save(), DisplayClass::SaveDone);
    EXPECT_EQ(Registry.GetCallCount(Operation::SetValue), set);
    EXPECT_FALSE(Registry.HasKey(OverrideKey.c_str()));
    EXPECT_FALSE(Registry.Has(ParametersKey, "EDID"));
    // The Device Parameters key must survive with its unrelated values; only the override and the
    // EDID value go.
    EXPECT_TRUE(Registry.Has(ParametersKey, "Other"));
    display->UnmarkDeleted();
    EXPECT_TRUE(display->IsKept());
}

// OverrideGone and EDIDGone are kept apart from Result because a call that is made to report
// absence leaves its target in place. A row can therefore expect SaveDone although the key is
// still there.
struct DeleteCase {
    const char* Name;
    Failure Fault;
    int32_t Result;
    bool OverrideGone;
    bool EDIDGone;
};

TEST_F(DisplaySaving, DeletingTheOverrideCountsAbsenceAsDoneAndAnyOtherFailureAsMinus2) {
    const int32_t denied = DisplayTestRegistry::StatusAccessDenied;
    const int32_t absent = DisplayTestRegistry::StatusFileNotFound;
    // The rows fix the order of deletion: Device Parameters is opened, then the override key is
    // deleted, then the EDID value. An absent override key lets the next step run, so the EDID
    // value still goes. A denied one stops there and keeps the EDID value. When the EDID value is
    // denied, the override is already gone and stays gone: unlike a failed write, a failed
    // deletion is not rolled back.
    const DeleteCase cases[] = {
        {"no failure", NoFailure, DisplayClass::SaveDone, true, true},
        {"no Device Parameters key",
         {Operation::OpenKey, absent, 0, ParametersKey.c_str()},
         DisplayClass::SaveDone,
         false,
         false},
        {"Device Parameters denied",
         {Operation::OpenKey, denied, 0, ParametersKey.c_str()},
         DisplayClass::SaveFailed,
         false,
         false},
        {"override key absent", {Operation::DeleteKey, absent}, DisplayClass::SaveDone, false, true},
        {"override key denied", {Operation::DeleteKey, denied}, DisplayClass::SaveFailed, false, false},
        {"EDID value absent",
         {Operation::DeleteValue, absent, 0, "EDID"},
         DisplayClass::SaveDone,
         true,
         false},
        {"EDID value denied",
         {Operation::DeleteValue, denied, 0, "EDID"},
         DisplayClass::SaveFailed,
         true,
         false},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, true);
        registry.PutEDID(Device, Instance, TestEDID(1));
        registry.PutOverride(Device, Instance, TestEDID(1));
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_TRUE(display.Open(Device, Instance));
        display.FinishLoading();
        display.MarkDeleted();
        registry.Fail(c.Fault);
        EXPECT_EQ(display.Save(), c.Result);
        EXPECT_EQ(registry.HasKey(OverrideKey.c_str()), !c.OverrideGone);
        EXPECT_EQ(registry.Has(ParametersKey, "EDID"), !c.EDIDGone);
        EXPECT_EQ(registry.GetOpenKeyCount(), 0);
    }
}

TEST_F(DisplaySaving, DeletingWhenTheDeviceParametersKeyIsGoneSucceedsAndDoesNothing) {
    Registry.AddDisplay(Device, Instance, true);
    Registry.PutEDID(Device, Instance, TestEDID());
    auto display = Load();
    ASSERT_NE(display, nullptr);
    DisplayTestRegistry::KeyHandle key;
    // Really removes the key after loading, instead of only making the open call report absence.
    // Save must then neither fail nor create the key again.
    ASSERT_EQ(Registry.OpenKey(Registry.InstancePath(Device, Instance).c_str(), 0, key), 0);
    ASSERT_EQ(Registry.DeleteKey(key, "Device Parameters"), 0);
    ASSERT_EQ(Registry.CloseKey(key), 0);
    display->MarkDeleted();
    EXPECT_EQ(display->Save(), DisplayClass::SaveDone);
    EXPECT_EQ(Registry.GetCallCount(Operation::DeleteValue), 0);
    EXPECT_FALSE(Registry.HasKey(ParametersKey.c_str()));
}

struct CurrentEDIDCase {
    const char* Name;
    bool Present;
    bool Deleted;
    Bytes EDID;
    Failure Fault;
    int32_t Result;
    // Length in bytes of the expected EDID value, or 0 when the value must stay as it was before
    // the call.
    size_t Written;
};

TEST_F(DisplaySaving, TheEDIDValueIsRewrittenUpToTheLastPresentBlockOfAnActiveKeptDisplay) {
    // Block 2 is bytes 256 to 383. As block 3 comes after it, the expected value is the full 512
    // bytes with the zeros included: stopping at the gap would give 256 bytes and lose block 3,
    // and leaving the gap out would move block 3 to another offset.
    Bytes gap = TestEDID(3);
    std::fill_n(gap.begin() + 256, 128, 0);  // block 2 absent, block 3 present
    const Failure none = NoFailure;
    const int32_t denied = DisplayTestRegistry::StatusAccessDenied;
    const CurrentEDIDCase cases[] = {
        {"one block", true, false, TestEDID(), none, DisplayClass::SaveDone, 128},
        {"two blocks", true, false, TestEDID(1), none, DisplayClass::SaveDone, 256},
        {"block 3 after an absent block 2", true, false, gap, none, DisplayClass::SaveDone, 512},
        {"absent display", false, false, TestEDID(), none, DisplayClass::SaveUnchanged, 0},
        {"marked for deletion", true, true, TestEDID(), none, DisplayClass::SaveUnchanged, 0},
        {"key cannot be opened",
         true,
         false,
         TestEDID(),
         {Operation::OpenKey, denied, 0, ParametersKey.c_str()},
         DisplayClass::SaveFailed,
         0},
        {"value cannot be set",
         true,
         false,
         TestEDID(),
         {Operation::SetValue, denied, 0, "EDID"},
         DisplayClass::SaveFailed,
         0},
    };
    for (const CurrentEDIDCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, c.Present);
        registry.PutEDID(Device, Instance, c.EDID);
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_TRUE(display.Open(Device, Instance));
        display.FinishLoading();
        if (c.Deleted) display.MarkDeleted();
        registry.PutEDID(Device, Instance, {0x01});  // tells a written value from the loaded one
        registry.Fail(c.Fault);
        // No edit comes before this call: unlike Save, it writes the EDID of an active, kept
        // display even when nothing was changed.
        EXPECT_EQ(display.WriteCurrentEDID(), c.Result);
        const Bytes value = registry.Read(ParametersKey, "EDID");
        if (c.Written != 0) {
            EXPECT_EQ(value, Bytes(c.EDID.begin(), c.EDID.begin() + static_cast<long>(c.Written)));
        } else {
            EXPECT_EQ(value, Bytes{0x01});
        }
        EXPECT_EQ(registry.GetOpenKeyCount(), 0);
    }
}

}  // namespace

namespace {

TEST_F(DisplaySaving, AMonitorWithExtensionsEditedToNoneKeepsAnEmptyCEA861BlockInItsOverride) {
    auto display = LoadDisplay();
    ASSERT_EQ(display->GetExtensionBlocks().GetCount(), 1);
    // The deletion is itself the change that makes Save write, so Change is not needed.
    ASSERT_TRUE(display->GetExtensionBlocks().Delete(0));
    EXPECT_EQ(display->Save(), DisplayClass::SaveDone);
    const Bytes base = Registry.Read(OverrideKey, "0");
    ASSERT_EQ(base.size(), 128u);
    // The list is empty, yet byte 126 counts one extension, because the empty CEA-861 block in
    // value 1 takes the place of the deleted block and the count must match the values present.
    EXPECT_EQ(base[126], 1);
    EXPECT_TRUE(AreChecksumsValid(base.data(), base.size()));
    const EDIDLayout::BlockBytes empty = EDIDLayout::EmptyCEABlock();
    EXPECT_EQ(Registry.Read(OverrideKey, "1"), Bytes(empty.begin(), empty.end()));

    // Loads a second display from the same registry, which now holds the override. The empty block
    // is not listed, so the count is 0 again and Save finds nothing to write. If loading took that
    // block for a change, each further open and save would write once more.
    auto reloaded = Load();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->GetHasOverride());
    EXPECT_EQ(reloaded->GetExtensionBlocks().GetCount(), 0);
    EXPECT_EQ(reloaded->Save(), DisplayClass::SaveUnchanged);
}

TEST_F(DisplaySaving, ValuesOfBlocksThatTheNewOverrideLacksAreDeleted) {
    auto display = LoadDisplay(TestEDID(3));
    ASSERT_EQ(display->GetExtensionBlocks().GetCount(), 3);
    // Deletes from the highest index down, so that the first deletion cannot shift the block that
    // the second one means.
    display->GetExtensionBlocks().Delete(2);
    display->GetExtensionBlocks().Delete(1);
    EXPECT_EQ(display->Save(), DisplayClass::SaveDone);
    // The count falls from 3 to 1. Writing values 0 and 1 does not touch the old values 2 and 3,
    // so Save has to delete them explicitly or the key would hold more blocks than byte 126
    // counts.
    EXPECT_EQ(Registry.Read(OverrideKey, "0")[126], 1);
    EXPECT_TRUE(Registry.Has(OverrideKey, "1"));
    EXPECT_FALSE(Registry.Has(OverrideKey, "2"));
    EXPECT_FALSE(Registry.Has(OverrideKey, "3"));
}

}  // namespace
