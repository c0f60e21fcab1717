/*
 * Takes each EDID of the test corpus through a full cycle: load from a registry, save without
 * change, write as an override, load again with that override, then save and write once more. Each
 * EDID gets a registry of its own, so nothing carries over to the next one. IsReadable predicts
 * which values open, and OverrideValues records the override that the second write must reproduce.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displays/DisplayClass.h"
#include "files/EDIDFilesClass.h"
#include "tests/displays/DisplayFixture.h"
#include "tests/support/TestCorpus.h"

namespace {

using Operation = TestRegistry::Operation;

class DisplayCorpus : public DisplayFixture {};

// Every value that an override may have, empty when absent.
std::vector<Bytes> OverrideValues(const DisplayTestRegistry& registry) {
    // A missing value counts as empty bytes, so each name keeps its position and two results can
    // be compared directly.
    std::vector<Bytes> values;
    for (const char* name :
         {"0", "1", "2", "3", "", "VLT_Name", "VLT_Serial_Number", "VLT_Range_Limits", "VLT_Extensions"})
        values.push_back(registry.Read(registry.OverridePath("ABC1234", "1&inst"), name));
    return values;
}

// Only a value of one to four blocks that starts with the header is a monitor's EDID.
bool IsReadable(const Bytes& edid) {
    // The size is tested first because HasHeader gets a pointer without a length.
    return edid.size() >= 128 && edid.size() <= 512 && DisplayClass::HasHeader(edid.data());
}

TEST_F(DisplayCorpus, EveryEDIDLoadsSavesAsAnOverrideAndLoadsAgainUnchanged) {
    SKIP_WITHOUT_CORPUS();
    for (const CorpusEdid& edid : CorpusEdids()) {
        SCOPED_TRACE(edid.Name);
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, true);
        registry.PutEDID(Device, Instance, edid.Bytes);
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_EQ(display.Open(Device, Instance), IsReadable(edid.Bytes));
        // Nothing was loaded, so there is nothing to save; the loop goes on with the next EDID.
        if (!IsReadable(edid.Bytes)) continue;
        display.FinishLoading();
        ASSERT_EQ(display.Save(), DisplayClass::SaveUnchanged);
        display.UpdateChecksums();
        ASSERT_EQ(display.WriteOverride(), DisplayClass::SaveDone);
        const std::string key = registry.OverridePath(Device, Instance);
        for (const char* name : {"0", "1", "2", "3"}) {
            const Bytes block = registry.Read(key, name);
            EXPECT_TRUE(AreChecksumsValid(block.data(), block.size())) << "value " << name;
        }

        DisplayClass overridden(registry, Log, EDIDFiles);
        ASSERT_TRUE(overridden.Open(Device, Instance));
        EXPECT_TRUE(overridden.GetHasOverride());
        overridden.FinishLoading();
        // WriteOverride has already made such calls, so only the difference from this count shows
        // a write by Save.
        const int32_t writes =
            registry.GetCallCount(Operation::SetValue) + registry.GetCallCount(Operation::DeleteValue);
        EXPECT_EQ(overridden.Save(), DisplayClass::SaveUnchanged);
        EXPECT_EQ(registry.GetCallCount(Operation::SetValue) + registry.GetCallCount(Operation::DeleteValue),
                  writes);
        // Written again, the override stays as it is.
        const std::vector<Bytes> written = OverrideValues(registry);
        overridden.UpdateChecksums();
        EXPECT_EQ(overridden.WriteOverride(), DisplayClass::SaveDone);
        EXPECT_EQ(OverrideValues(registry), written);
    }
}

}  // namespace
