/*
 * Drives the dialogs for the HDMI 2, colorimetry, video capability and HDR static metadata blocks
 * through their controls and checks the bytes that come out. A test opens a dialog in a
 * BlockHostClass with its starting blocks in hex, runs a table of steps, accepts with OK and only
 * then compares the host's data blocks. The steps run in order on the state left so far, so moving
 * one can change what later ones find.
 */
#include <gtest/gtest.h>

#include <string>

#include "BlockHostClass.h"
#include "ui/DataBlockDialogIds.h"

namespace {

using enum DriverAction;

TEST(HDMI2SupportForm, AnEmptyRateIsAllowedAndTheBoxesSetTheirBits) {
    using namespace HDMI2SupportIds;
    BlockHostClass host;
    // 600 Mcsc, SCDC present.
    HWND dialog = host.Open("hdmi2", "edit", "00", {"67D85DC401788000"});
    ASSERT_NE(dialog, nullptr);
    // The rate byte counts in units of 5: 0x78 is 120, shown as 600. 603 turns red and disables
    // OK, while an empty field is valid.
    const DriverStep steps[] = {
        {ExpectText, TMDSRate, "600"}, {ExpectChecked, FeaturesCheckBox0 + 7, "", 1},
        {Type, TMDSRate, "603"},       {ExpectColour, TMDSRate, "", Red},
        {ExpectEnabled, IDOK, "", 0},  {Type, TMDSRate, ""},
        {ExpectEnabled, IDOK, "", 1},  {Click, FeaturesCheckBox0 + 7},
        {Click, FeaturesCheckBox0},    {Click, ColorFormatsCheckBox0 + 2},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, steps), "");
    EXPECT_TRUE(host.Driver.Screenshot(dialog, "hdmi2-support"));
    ASSERT_EQ(host.Accept(dialog), 0);
    // After version 01 come the empty rate as 00, features box 0 as 01 (box 7 was clicked off) and
    // colour formats box 2 as 04, which is 1 << 2.
    EXPECT_EQ(host.GetDataBlocks(), "67D85DC401000104");
}

TEST(ColorimetryForm, DCIP3IsTheLastBytesTopBit) {
    using namespace ColorimetryIds;
    BlockHostClass host;
    HWND dialog = host.Open("colorimetry", "add", "00", {});
    ASSERT_NE(dialog, nullptr);
    const DriverStep steps[] = {
        // A new block: xvYCC601, xvYCC709 and MD0.
        {ExpectChecked, ColorimetryCheckBox0, "", 1},
        {ExpectChecked, ColorimetryCheckBox0 + 1, "", 1},
        {ExpectChecked, ColorimetryCheckBox0 + 2, "", 0},
        {ExpectChecked, MetadataCheckBox0, "", 1},
        {Click, ColorimetryCheckBox0 + 8},
        {Click, MetadataCheckBox0 + 3},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, steps), "");
    EXPECT_TRUE(host.Driver.Screenshot(dialog, "colorimetry"));
    ASSERT_EQ(host.Accept(dialog), 0);
    // Colorimetry boxes 0 and 1 give 03. Box 8 no longer fits that byte and becomes bit 7 of the
    // next, which also holds metadata boxes 0 and 3: 0x80 + 0x08 + 0x01 = 0x89.
    EXPECT_EQ(host.GetDataBlocks(), "E3050389");
}

TEST(VideoCapabilityForm, EachGroupWritesItsTwoBits) {
    using namespace VideoCapabilityIds;
    BlockHostClass host;
    HWND dialog = host.Open("video", "add", "00", {});
    ASSERT_NE(dialog, nullptr);
    // The radio buttons exclude each other only within their group: choosing TV button 2 clears TV
    // button 0 but leaves PC button 3 set.
    const DriverStep steps[] = {
        {ExpectChecked, TVRadioButton0, "", 1},
        {ExpectChecked, NativeRadioButton0, "", 1},
        {Click, PCRadioButton0 + 3},
        {Click, TVRadioButton0 + 2},
        {ExpectChecked, TVRadioButton0, "", 0},
        {ExpectChecked, PCRadioButton0 + 3, "", 1},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, steps), "");
    EXPECT_TRUE(host.Driver.Screenshot(dialog, "video-capability"));
    ASSERT_EQ(host.Accept(dialog), 0);
    // 0E is binary 00 00 11 10: PC choice 3 sits in bits 3-2 and TV choice 2 in bits 1-0, with the
    // native choice left at 0.
    EXPECT_EQ(host.GetDataBlocks(), "E2000E");
}

TEST(HDRStaticMetadataForm, LuminanceLinesFollowTheRoomAndZeroIsInvalid) {
    using namespace HDRStaticMetadataIds;
    // The data block area holds 123 bytes. The 4-byte HDR block and three fillers of 32 take 100,
    // so a last filler of 23 leaves nothing and one of 22 leaves one byte. The array outlives both
    // hosts, which keeps the c_str() pointers valid.
    const std::string filler[] = {BlockHostClass::Filler(32), BlockHostClass::Filler(23),
                                  BlockHostClass::Filler(22)};
    {
        SCOPED_TRACE("no free byte");
        BlockHostClass host;
        HWND dialog = host.Open(
            "hdr", "edit", "00",
            {"E3060501", filler[0].c_str(), filler[0].c_str(), filler[0].c_str(), filler[1].c_str()});
        ASSERT_NE(dialog, nullptr);
        const DriverStep steps[] = {
            {ExpectText, LuminanceGroupBox, " Luminance (no space left) "},
            {ExpectEnabled, Luminance0, "", 0},
            {ExpectEnabled, Luminance0 + 1, "", 0},
            {ExpectEnabled, Luminance0 + 2, "", 0},
            {ExpectChecked, EOTFCheckBox0, "", 1},
            {ExpectChecked, EOTFCheckBox0 + 2, "", 1},
            {ExpectChecked, TypeCheckBox0, "", 1},
        };
        EXPECT_EQ(host.Driver.RunSteps(dialog, steps), "");
        ASSERT_EQ(host.Accept(dialog), 0);
        EXPECT_EQ(host.GetDataBlocks().substr(0, 8), "E3060501");
    }
    SCOPED_TRACE("one free byte");
    BlockHostClass host;
    HWND dialog =
        host.Open("hdr", "edit", "00",
                  {"E3060501", filler[0].c_str(), filler[0].c_str(), filler[0].c_str(), filler[2].c_str()});
    ASSERT_NE(dialog, nullptr);
    // Each luminance value costs one byte, so with one free only the first field is enabled. Zero
    // is refused, but an empty field is accepted.
    const DriverStep steps[] = {
        {ExpectText, LuminanceGroupBox, " Luminance (1 byte left) "},
        {ExpectEnabled, Luminance0, "", 1},
        {ExpectEnabled, Luminance0 + 1, "", 0},
        {ExpectColour, LuminanceLabel0 + 1, "", Grey},
        {Type, Luminance0, "0"},
        {ExpectColour, Luminance0, "", Red},
        {ExpectEnabled, IDOK, "", 0},
        {Type, Luminance0, ""},
        {ExpectEnabled, IDOK, "", 1},
        {Type, Luminance0, "100"},
        {Click, EOTFCheckBox0 + 3},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, steps), "");
    EXPECT_TRUE(host.Driver.Screenshot(dialog, "hdr-static-metadata"));
    ASSERT_EQ(host.Accept(dialog), 0);
    // The header grows from E3 to E4 for the added byte. EOTF boxes 0, 2 and 3 make 0D, and 100 is
    // stored as 64 hex. The fillers behind the block are left out of the comparison.
    EXPECT_EQ(host.GetDataBlocks().substr(0, 10), "E4060D0164");
}

}  // namespace
