/*
 * Tests the HDMI support dialog, whose result lands in two places: the data block itself and the
 * YCbCr flags in byte 3 of the extension block's header. One test edits nearly every group and
 * checks the resulting bytes; the other two fill the data block area with fillers to see which
 * optional parts are still offered. AddResolution works the nested HDMI resolution dialog for the
 * tests that need a list entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "BlockHostClass.h"
#include "ui/DataBlockDialogIds.h"

namespace {

using namespace HDMISupportIds;
using enum DriverAction;

// Content type 3 is stored as bit 3 of the block's flag byte, so it contributes 08.
constexpr int32_t Game = ContentType0 + 3;

// Adds the default HDMI resolution through its dialog.
std::string AddResolution(BlockHostClass& host, HWND dialog) {
    // Returns an empty string on success and a message otherwise, like RunSteps, so that callers
    // can compare both with "". The wait for closing matters because the caller goes on to use the
    // parent dialog.
    HWND resolution = host.Driver.ClickToOpen(dialog, HDMIResolutionsAddButton);
    if (resolution == nullptr) return "no HDMI resolution dialog";
    const DriverStep steps[] = {
        {ExpectItemCount, VICResolutionIds::ModeComboBox, "", 3},
        {ExpectItemText, VICResolutionIds::FormatComboBox, "24 Hz (16:9)", 0},
        {ExpectItem, VICResolutionIds::FormatComboBox, "", 0},
        {Click, IDOK},
    };
    const std::string failure = host.Driver.RunSteps(resolution, steps);
    if (!failure.empty()) return failure;
    return host.Driver.WaitForClose(resolution) ? "" : "the dialog stayed open";
}

TEST(HDMISupportForm, EveryGroupEditsTheBlockAndTheHeadersYCbCrFlags) {
    BlockHostClass host;
    // 1.0.0.0, ACP/ISRC, 340 MHz; the header says YCbCr 4:2:2 and 4:4:4.
    HWND dialog = host.Open("hdmi", "edit", "30", {"67030C0010008044"});
    ASSERT_NE(dialog, nullptr);
    // Each part of the address is four bits, so 16 is refused. A leading zero is accepted, and the
    // text is normalised only once the focus leaves the field, hence the Focus step. The latency
    // controls unlock in a chain: IncludeLatency enables VideoSupported, which in turn enables
    // VideoLatency.
    const DriverStep steps[] = {
        {ExpectText, PhysicalAddress, "1.0.0.0"},
        {Type, PhysicalAddress, "1.2.3.16"},
        {ExpectColour, PhysicalAddress, "", Red},
        {ExpectEnabled, IDOK, "", 0},
        {Type, PhysicalAddress, "01.2.3.4"},
        {ExpectColour, PhysicalAddress, "", Normal},
        {ExpectEnabled, IDOK, "", 1},
        {Focus, IDCANCEL},
        {ExpectText, PhysicalAddress, "1.2.3.4"},
        {ExpectChecked, YCbCr422, "", 1},
        {ExpectChecked, YCbCr444, "", 1},
        {Click, YCbCr422},
        {Click, DeepColor30bit},
        {ExpectChecked, SupportsAI, "", 1},
        {ExpectText, ColorFormatsGroupBox, " Color formats "},
        {ExpectChecked, OverrideTMDSClock, "", 1},
        {ExpectText, TMDSClock, "340"},
        {Type, TMDSClock, "603"},
        {ExpectColour, TMDSClock, "", Red},
        {ExpectEnabled, IDOK, "", 0},
        {Type, TMDSClock, "600"},
        {ExpectEnabled, IDOK, "", 1},
        {Click, Game},
        {ExpectEnabled, VideoSupported, "", 0},
        {Click, IncludeLatency},
        {ExpectEnabled, VideoSupported, "", 1},
        {ExpectEnabled, VideoLatency, "", 0},
        {Click, VideoSupported},
        {ExpectEnabled, VideoLatency, "", 1},
        {Type, VideoLatency, "501"},
        {ExpectColour, VideoLatency, "", Red},
        {ExpectEnabled, IDOK, "", 0},
        {Type, VideoLatency, "20"},
        {ExpectEnabled, IDOK, "", 1},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, steps), "");
    EXPECT_EQ(AddResolution(host, dialog), "");
    EXPECT_EQ(host.Driver.GetRowText(dialog, HDMIResolutionsListBox, 0), "3840x2160 (16:9) @ 24 Hz");
    EXPECT_TRUE(host.Driver.Screenshot(dialog, "hdmi-support"));
    ASSERT_EQ(host.Accept(dialog), 0);
    // Header flags: 4:4:4 only.
    EXPECT_EQ(host.GetByte3(), "20");
    // 6D is tag 3 with 13 bytes following. 1234 is the address, 90 combines AI (80) with 30-bit
    // colour (10), and 78 is 600 / 5. A8 marks latency (80), HDMI video (20) and content type 3
    // (08). A latency of 20 is stored as 20 / 2 + 1 = 0B, and FF is the audio latency that was
    // left unsupported. In 20 03, the 20 gives a list of one resolution and 03 is its HDMI code.
    EXPECT_EQ(host.GetDataBlocks(), "6D030C0012349078A80BFF002003");
}

TEST(HDMISupportForm, ABlockWithoutRoomOffersNoneOfItsOptionalParts) {
    // The 6-byte block, 3 * 32 and 21 add up to the full 123 bytes, so the block cannot grow by
    // even one.
    const std::string filler[] = {BlockHostClass::Filler(32), BlockHostClass::Filler(21)};
    BlockHostClass host;
    HWND dialog = host.Open(
        "hdmi", "edit", "00",
        {"65030C001000", filler[0].c_str(), filler[0].c_str(), filler[0].c_str(), filler[1].c_str()});
    ASSERT_NE(dialog, nullptr);
    const DriverStep steps[] = {
        {ExpectText, ColorFormatsGroupBox, " Color formats (no space left for deep color)"},
        {ExpectText, FeaturesGroupBox, " Supported features (no space left)"},
        {ExpectText, TMDSClockGroupBox, " Maximum TMDS clock (no space left)"},
        {ExpectText, ContentTypesGroupBox, " Supported content types (no space left)"},
        {ExpectText, LatencyGroupBox, " Latency information (no space left)"},
        {ExpectText, HDMIResolutionsGroupBox, " HDMI resolutions (no space left) "},
        {ExpectEnabled, YCbCr422, "", 1},
        {ExpectEnabled, DeepColor30bit, "", 0},
        {ExpectEnabled, SupportsAI, "", 0},
        {ExpectEnabled, OverrideTMDSClock, "", 0},
        {ExpectEnabled, TMDSClock, "", 0},
        {ExpectEnabled, Game, "", 0},
        {ExpectEnabled, IncludeLatency, "", 0},
        {ExpectEnabled, HDMIResolutionsListBox, "", 0},
        {ExpectEnabled, HDMIResolutionsAddButton, "", 0},
        {Click, YCbCr444},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, steps), "");
    EXPECT_TRUE(host.Driver.Screenshot(dialog, "hdmi-support-no-space"));
    ASSERT_EQ(host.Accept(dialog), 0);
    // The YCbCr boxes need no room in the block because they live in the header, so 4:4:4 can
    // still be set here and turns 00 into 20.
    EXPECT_EQ(host.GetByte3(), "20");
    EXPECT_EQ(host.GetDataBlocks().substr(0, 12), "65030C001000");
}

TEST(HDMISupportForm, LatencyAndHDMIResolutionsShareTheBlocksRoom) {
    const std::string filler[] = {BlockHostClass::Filler(32), BlockHostClass::Filler(11)};
    BlockHostClass host;
    // 16 free bytes: a new block may take 15 after its header.
    HWND dialog = host.Open("hdmi", "add", "00",
                            {filler[0].c_str(), filler[0].c_str(), filler[0].c_str(), filler[1].c_str()});
    ASSERT_NE(dialog, nullptr);
    // Of the 15 bytes, 5 go to the identifier and address and 5 to the fields that must precede a
    // resolution list, which leaves 5 slots. Including latency takes 2 more and leaves 3.
    const DriverStep start[] = {
        {ExpectText, HDMIResolutionsGroupBox, " HDMI resolutions (5 slots left) "},
        {ExpectText, LatencyGroupBox, " Latency information "},
        {ExpectRowText, HDMIResolutionsListBox, "No HDMI resolutions", 0},
        {ExpectChecked, YCbCr422, "", 1},
        {ExpectChecked, YCbCr444, "", 1},
        {Click, IncludeLatency},
        {ExpectText, HDMIResolutionsGroupBox, " HDMI resolutions (3 slots left) "},
        {ExpectEnabled, IncludeInterlacedLatency, "", 1},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, start), "");
    EXPECT_EQ(AddResolution(host, dialog), "");
    EXPECT_EQ(AddResolution(host, dialog), "");
    // Two resolutions leave one byte, too little for the 2 bytes of interlaced latency. Dropping
    // latency frees 2, giving 3 slots, but latency with interlaced data would need 4, so the
    // notice stays.
    const DriverStep full[] = {
        {ExpectText, LatencyGroupBox, " Latency information (no space left for interlaced data)"},
        {ExpectEnabled, IncludeInterlacedLatency, "", 0},
        {ExpectText, HDMIResolutionsGroupBox, " HDMI resolutions (1 slot left) "},
        {Click, IncludeLatency},
        {ExpectText, HDMIResolutionsGroupBox, " HDMI resolutions (3 slots left) "},
        {ExpectText, LatencyGroupBox, " Latency information (no space left for interlaced data)"},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, full), "");
    ASSERT_EQ(host.Accept(dialog), 0);
    // The host was opened with flags 00, but a new block starts with both YCbCr boxes checked, and
    // accepting it writes them to the header.
    EXPECT_EQ(host.GetByte3(), "30");
}

}  // namespace
