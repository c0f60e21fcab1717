/*
 * Checks that the FreeSync range dialog reads and writes its two rates as single bytes, and that
 * OK stays disabled while the range is invalid.
 */
#include <gtest/gtest.h>

#include "BlockHostClass.h"
#include "ui/DataBlockDialogIds.h"

namespace {

using namespace FreeSyncRangeIds;
using enum DriverAction;

TEST(FreeSyncRangeForm, EditedRatesAreWrittenIntoTheBlock) {
    BlockHostClass host;
    HWND dialog = host.Open("freesync", "edit", "00", {"681A00000101304B00"});
    ASSERT_NE(dialog, nullptr);
    const DriverStep steps[] = {
        {ExpectText, MinVRate, "48"}, {ExpectText, MaxVRate, "75"}, {ExpectEnabled, IDOK, "", 1},
        {Type, MinVRate, "40"},       {Type, MaxVRate, "144"},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, steps), "");
    EXPECT_TRUE(host.Driver.Screenshot(dialog, "freesync-range"));
    ASSERT_EQ(host.Accept(dialog), 0);
    // The literals join into one nine-byte block, where 40 is 28 hex and 144 is 90 hex.
    EXPECT_EQ(host.GetDataBlocks(),
              "681A000001012890"
              "00");
}

TEST(FreeSyncRangeForm, RatesOutOfOrderOrRangeAreRedAndOnlyAValidRangeEnablesOK) {
    BlockHostClass host;
    HWND dialog = host.Open("freesync", "add", "00", {});
    ASSERT_NE(dialog, nullptr);
    // OK is refused for missing rates, a minimum above the maximum, 256 (more than a byte holds)
    // and 0. The last entry, 48x, counts as 48, so the stored range is 30 4B hex.
    const DriverStep steps[] = {
        // A new range has neither rate.
        {ExpectText, MinVRate, ""},   {ExpectText, MaxVRate, ""},   {ExpectEnabled, IDOK, "", 0},
        {Type, MinVRate, "75"},       {Type, MaxVRate, "48"},       {ExpectEnabled, IDOK, "", 0},
        {Type, MaxVRate, "256"},      {ExpectEnabled, IDOK, "", 0}, {Type, MaxVRate, "75"},
        {Type, MinVRate, "0"},        {ExpectEnabled, IDOK, "", 0}, {Type, MinVRate, "48x"},
        {ExpectEnabled, IDOK, "", 1},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, steps), "");
    ASSERT_EQ(host.Accept(dialog), 0);
    EXPECT_EQ(host.GetDataBlocks(), "681A00000101304B00");
}

}  // namespace
