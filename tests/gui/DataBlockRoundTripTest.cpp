#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "DisplayProgram.h"
#include "ExtensionBlockHelpers.h"
#include "ui/DataBlockDialogIds.h"
#include "ui/DisplayControlIds.h"

// Data blocks of each kind added to a new CEA-861 block from the main window, edited again, saved
// with the main window's OK and read back from the override's value "1".

namespace {

using namespace ExtensionBlockHelpers;
using Step = DriverStep;
using enum DriverAction;
namespace MainIds = DisplayControlIds;
namespace TVList = TVResolutionListIds;
namespace AudioList = AudioFormatListIds;
namespace Audio = AudioFormatIds;
namespace Speaker = SpeakerSetupIds;
namespace VIC = VICResolutionIds;
namespace HDMI = HDMISupportIds;
namespace HDMI2 = HDMI2SupportIds;
namespace FreeSync = FreeSyncRangeIds;
namespace Colorimetry = ColorimetryIds;
namespace Video = VideoCapabilityIds;
namespace HDR = HDRStaticMetadataIds;

// The types of the add-data-block dialog.
constexpr int32_t TVType = 0;
constexpr int32_t AudioType = 1;
constexpr int32_t SpeakerType = 2;
constexpr int32_t HDMIType = 3;
constexpr int32_t HDMI2Type = 4;
constexpr int32_t FreeSyncType = 5;
constexpr int32_t ColorimetryType = 6;
constexpr int32_t VideoType = 7;
constexpr int32_t HDRType = 8;

// Rows of the TV resolution dialog's mode list and columns of their formats.
constexpr int32_t Mode1920x1080 = 5;
constexpr int32_t Mode3840x2160 = 8;
constexpr int32_t Format60Hz = 5;

// Bytes in hex, 16 a line, so that a difference shows as the lines that differ.
std::string Lines(const Bytes& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); i++) {
        char hex[4];
        snprintf(hex, sizeof(hex), "%02X%c", bytes[i], i % 16 == 15 ? '\n' : ' ');
        text += hex;
    }
    return text;
}

// The block made of its leading bytes, zeros up to the checksum, and the checksum, as Lines.
std::string WholeBlock(const Bytes& leading) {
    Block block = {};
    std::copy(leading.begin(), leading.end(), block.begin());
    SetChecksum(block);
    return Lines(Bytes(block.begin(), block.end()));
}

// A binary value of Alpha's override in hex, 16 bytes a line; empty when it is absent.
std::string AlphaValue(const char* name) {
    std::string data;
    return QueryValue(OverrideKey(Seeds[0]), name, data) ? Lines(HexToBytes(data)) : "";
}

// What the user does in one item dialog: first, when NestedButton is given, a nested dialog opened
// with it, worked by NestedSteps and closed with OK; then the item dialog's own steps.
struct ItemSteps {
    std::span<const Step> Steps;
    int32_t NestedButton = 0;
    std::span<const Step> NestedSteps = {};
};

// One round: the data block added through the add dialog's type, edited again, and the block as
// stored, written out from its header up to the end of the data block.
struct RoundCase {
    const char* Name;
    int32_t Type;
    const char* RowName;
    ItemSteps Add;
    ItemSteps Edit;
    const char* DescriptionSuffix;
    Bytes Leading;
};

void PrintTo(const RoundCase& round, std::ostream* out) { *out << round.Name; }

// --- TV resolutions: 1920x1080 at 60 Hz native, then 640x480 at 60 Hz added and moved up ---

const Step FullHDNative[] = {
    {SelectItem, VIC::ModeComboBox, "", Mode1920x1080},
    {ExpectEnabled, IDOK, "", 0},
    {SelectItem, VIC::FormatComboBox, "", Format60Hz},
    {Click, VIC::Native},
};
const Step NewTVList[] = {
    {ExpectText, TVList::TVGroupBox, " TV resolutions (30 slots left) "},
    {ExpectRowText, TVList::TVListBox, "1920x1080 (16:9) @ 60 Hz", 0},
};
const Step DefaultResolution[] = {
    {ExpectItem, VIC::ModeComboBox, "", 0},
    {ExpectItem, VIC::FormatComboBox, "", 0},
};
const Step MoveNewResolutionUp[] = {
    {ExpectRowText, TVList::TVListBox, "640x480 (4:3) @ 60 Hz", 1},
    {ExpectSelection, TVList::TVListBox, "", 1},
    {Click, TVList::TVUpButton},
    {ExpectRowText, TVList::TVListBox, "640x480 (4:3) @ 60 Hz", 0},
};

// --- 4:2:0 resolutions: added as TV resolutions and switched; 3840x2160 at 60 Hz added later ---

const Step FullHD[] = {
    {SelectItem, VIC::ModeComboBox, "", Mode1920x1080},
    {SelectItem, VIC::FormatComboBox, "", Format60Hz},
};
const Step SwitchTo420[] = {{Click, TVList::YCbCr420}};
const Step UltraHD[] = {
    {SelectItem, VIC::ModeComboBox, "", Mode3840x2160},
    {SelectItem, VIC::FormatComboBox, "", Format60Hz},
    {ExpectEnabled, VIC::Native, "", 0},
};
const Step Edited420List[] = {
    {ExpectChecked, TVList::YCbCr420, "", 1},
    {ExpectRowText, TVList::TVListBox, "3840x2160 (16:9) @ 60 Hz", 1},
};

// --- Audio formats: AC-3 with 6 channels; then LPCM stereo added and moved up ---

const Step AC3SixChannels[] = {
    {SelectItem, Audio::FormatComboBox, "", 1},
    {ExpectText, Audio::BitRate, "640"},
    {SelectItem, Audio::ChannelsComboBox, "", 5},
};
const Step NewAudioList[] = {
    {ExpectText, AudioList::AudioGroupBox, " Audio formats (9 slots left) "},
    {ExpectRowText, AudioList::AudioListBox, "AC-3\t6\t channels\tMax: 640 kbit/s", 0},
};
const Step LPCMStereo[] = {
    {ExpectItem, Audio::FormatComboBox, "", 0},
    {ExpectVisible, Audio::BitDepthsGroupBox, "", 1},
    {SelectItem, Audio::ChannelsComboBox, "", 1},
};
const Step MoveLPCMUp[] = {
    {ExpectRowText, AudioList::AudioListBox, "LPCM\t2\t channels\t", 1},
    {Click, AudioList::AudioUpButton},
    {ExpectRowText, AudioList::AudioListBox, "LPCM\t2\t channels\t", 0},
};

// --- Speaker setup: 5.1; then 7.1 and the top left/right surround speakers ---

const Step NewSpeakerSetup[] = {
    {ExpectEnabled, Speaker::Speaker20Button, "", 0},
    {Click, Speaker::Speaker51Button},
};
const Step EditedSpeakerSetup[] = {
    {ExpectEnabled, Speaker::Speaker51Button, "", 0},
    {ExpectChecked, Speaker::SpeakerCheckBox0 + 3, "", 1},
    {Click, Speaker::Speaker71Button},
    {Click, Speaker::SpeakerCheckBox0 + 19},
};

// --- HDMI support: address 1.0.0.0, 30-bit deep colour, one HDMI resolution (3840x2160 at 24 Hz);
// then YCbCr 4:2:2 off, the game content type and a TMDS clock of 600 MHz ---

const Step HDMIResolutionDefault[] = {{ExpectItemText, VIC::FormatComboBox, "24 Hz (16:9)", 0}};
const Step NewHDMISupport[] = {
    {ExpectText, HDMI::PhysicalAddress, "0.0.0.0"},
    {ExpectText, HDMI::HDMIResolutionsGroupBox, " HDMI resolutions (6 slots left) "},
    {Type, HDMI::PhysicalAddress, "1.0.0.0"},
    {Click, HDMI::DeepColor30bit},
    {ExpectChecked, HDMI::YCbCr422, "", 1},
    {ExpectChecked, HDMI::OverrideTMDSClock, "", 1},
    {ExpectText, HDMI::TMDSClock, "340"},
};
const Step EditedHDMISupport[] = {
    {ExpectText, HDMI::PhysicalAddress, "1.0.0.0"},
    {ExpectChecked, HDMI::DeepColor30bit, "", 1},
    {ExpectRowText, HDMI::HDMIResolutionsListBox, "3840x2160 (16:9) @ 24 Hz", 0},
    {ExpectChecked, HDMI::YCbCr422, "", 1},
    {ExpectChecked, HDMI::YCbCr444, "", 1},
    {Click, HDMI::YCbCr422},
    {Click, HDMI::ContentType0 + 3},
    {Type, HDMI::TMDSClock, "600"},
};

// --- HDMI 2.0 support: SCDC present; then 340 Mcsc and 36-bit 4:2:0 deep colour ---

const Step NewHDMI2Support[] = {
    {ExpectText, HDMI2::TMDSRate, "600"},
    {Click, HDMI2::FeaturesCheckBox0 + 7},
};
const Step EditedHDMI2Support[] = {
    {ExpectChecked, HDMI2::FeaturesCheckBox0 + 7, "", 1},
    {Type, HDMI2::TMDSRate, "340"},
    {Click, HDMI2::ColorFormatsCheckBox0 + 1},
};

// --- FreeSync range: 48 to 75 Hz; then 48 to 144 Hz ---

const Step NewFreeSyncRange[] = {
    {ExpectEnabled, IDOK, "", 0},
    {Type, FreeSync::MinVRate, "48"},
    {Type, FreeSync::MaxVRate, "75"},
    {ExpectEnabled, IDOK, "", 1},
};
const Step EditedFreeSyncRange[] = {
    {ExpectText, FreeSync::MinVRate, "48"},
    {ExpectText, FreeSync::MaxVRate, "75"},
    {Type, FreeSync::MaxVRate, "144"},
};

// --- Colorimetry: DCI-P3 added to the defaults; then BT.2020 RGB on and MD0 off ---

const Step NewColorimetry[] = {{Click, Colorimetry::ColorimetryCheckBox0 + 8}};
const Step EditedColorimetry[] = {
    {ExpectChecked, Colorimetry::ColorimetryCheckBox0 + 8, "", 1},
    {ExpectChecked, Colorimetry::ColorimetryCheckBox0 + 1, "", 1},
    {Click, Colorimetry::ColorimetryCheckBox0 + 7},
    {Click, Colorimetry::MetadataCheckBox0},
};

// --- Video capability: PC not overscanned; then TV selectable overscan and selectable RGB range ---

const Step NewVideoCapability[] = {{Click, Video::PCRadioButton0 + 2}};
const Step EditedVideoCapability[] = {
    {ExpectChecked, Video::PCRadioButton0 + 2, "", 1},
    {Click, Video::TVRadioButton0 + 3},
    {Click, Video::RGBCheckBox},
};

// --- HDR static metadata: SDR gamma, ST 2084, type 1, maximum luminance 90; then Hybrid Log-Gamma
// and a minimum luminance of 40 with no frame-average value between ---

const Step NewHDRStaticMetadata[] = {
    {ExpectText, HDR::LuminanceGroupBox, " Luminance "},
    {Click, HDR::EOTFCheckBox0},
    {Click, HDR::EOTFCheckBox0 + 2},
    {Click, HDR::TypeCheckBox0},
    {Type, HDR::Luminance0, "90"},
};
const Step EditedHDRStaticMetadata[] = {
    {ExpectText, HDR::Luminance0, "90"},
    {ExpectChecked, HDR::EOTFCheckBox0 + 2, "", 1},
    {Click, HDR::EOTFCheckBox0 + 3},
    {Type, HDR::Luminance0 + 2, "40"},
};

// The leading bytes: tag 02, revision 03, the offset of the (absent) detailed timings, the flags,
// then the data block.
const RoundCase Rounds[] = {
    {"TVResolutions",
     TVType,
     "TV resolutions",
     {NewTVList, TVList::TVAddButton, FullHDNative},
     {MoveNewResolutionUp, TVList::TVAddButton, DefaultResolution},
     "",
     {0x02, 0x03, 0x07, 0x00, 0x42, 0x01, 0x90}},
    {"YCbCr420Resolutions",
     TVType,
     "4:2:0 resolutions",
     {SwitchTo420, TVList::TVAddButton, FullHD},
     {Edited420List, TVList::TVAddButton, UltraHD},
     "",
     {0x02, 0x03, 0x08, 0x00, 0xE3, 0x0E, 0x10, 0x61}},
    {"AudioFormats",
     AudioType,
     "Audio formats",
     {NewAudioList, AudioList::AudioAddButton, AC3SixChannels},
     {MoveLPCMUp, AudioList::AudioAddButton, LPCMStereo},
     "",
     // Basic audio; LPCM stereo, all rates, 16 to 24 bits; AC-3 with 6 channels, all rates,
     // 640 kbit/s.
     {0x02, 0x03, 0x0B, 0x40, 0x26, 0x09, 0x7F, 0x07, 0x15, 0x7F, 0x50}},
    {"SpeakerSetup",
     SpeakerType,
     "Speaker setup",
     {NewSpeakerSetup},
     {EditedSpeakerSetup},
     "",
     // Basic audio; 7.1 (bits 0 to 3 and 6) and bit 19.
     {0x02, 0x03, 0x08, 0x40, 0x83, 0x4F, 0x00, 0x08}},
    {"HDMISupport",
     HDMIType,
     "HDMI support",
     {NewHDMISupport, HDMI::HDMIResolutionsAddButton, HDMIResolutionDefault},
     {EditedHDMISupport},
     " (HDMI)",
     // YCbCr 4:4:4 only; 30-bit, 600 MHz, game, the HDMI video byte, one HDMI VIC.
     {0x02, 0x03, 0x10, 0x20, 0x6B, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x10, 0x78, 0x28, 0x00, 0x20, 0x03}},
    {"HDMI2Support",
     HDMI2Type,
     "HDMI 2.0 support",
     {NewHDMI2Support},
     {EditedHDMI2Support},
     "",
     {0x02, 0x03, 0x0C, 0x00, 0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x44, 0x80, 0x02}},
    {"FreeSyncRange",
     FreeSyncType,
     "FreeSync range",
     {NewFreeSyncRange},
     {EditedFreeSyncRange},
     "",
     {0x02, 0x03, 0x0D, 0x00, 0x68, 0x1A, 0x00, 0x00, 0x01, 0x01, 0x30, 0x90, 0x00}},
    {"Colorimetry",
     ColorimetryType,
     "Colorimetry",
     {NewColorimetry},
     {EditedColorimetry},
     "",
     {0x02, 0x03, 0x08, 0x00, 0xE3, 0x05, 0x83, 0x80}},
    {"VideoCapability",
     VideoType,
     "Video capability",
     {NewVideoCapability},
     {EditedVideoCapability},
     "",
     // IT video formats always underscanned: the underscan flag.
     {0x02, 0x03, 0x07, 0x80, 0xE2, 0x00, 0x4B}},
    {"HDRStaticMetadata",
     HDRType,
     "HDR static metadata",
     {NewHDRStaticMetadata},
     {EditedHDRStaticMetadata},
     "",
     {0x02, 0x03, 0x0B, 0x00, 0xE6, 0x06, 0x0D, 0x01, 0x5A, 0x00, 0x28}},
};

class DataBlockRound : public DisplayProgram, public testing::WithParamInterface<RoundCase> {
protected:
    // Works an item dialog and closes it with OK, with a screenshot before.
    void WorkItem(HWND item, const ItemSteps& steps, const std::string& shot) const {
        if (steps.NestedButton != 0) {
            HWND nested = Driver.ClickToOpen(item, steps.NestedButton);
            ASSERT_NE(nested, nullptr);
            EXPECT_EQ(Driver.RunSteps(nested, steps.NestedSteps), "") << "in the nested dialog";
            Accept(Driver, nested);
        }
        EXPECT_EQ(Driver.RunSteps(item, steps.Steps), "");
        ASSERT_TRUE(Driver.Screenshot(item, shot));
        Accept(Driver, item);
    }
};

}  // namespace

TEST_P(DataBlockRound, AddedEditedAndStoredInTheOverride) {
    const RoundCase& round = GetParam();
    const std::string shot = std::string("round-") + round.Name;
    ASSERT_TRUE(Driver.SelectItem(Main, MainIds::DisplayComboBox, Alpha));
    HWND dialog = Driver.ClickToOpen(Main, MainIds::ExtensionAddButton);
    ASSERT_NE(dialog, nullptr);

    HWND add = Driver.ClickToOpen(dialog, CEAData(AddRole));
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(Driver.Click(add, AddType(round.Type)));
    ASSERT_TRUE(Driver.ClickToClose(add, IDOK));
    HWND item = Driver.WaitForWindow("#32770", dialog);
    ASSERT_NE(item, nullptr);
    ASSERT_NO_FATAL_FAILURE(WorkItem(item, round.Add, shot + "-add"));
    const Step added[] = {
        {ExpectRowCount, CEAData(ListBoxRole), "", 1},
        {ExpectRowText, CEAData(ListBoxRole), round.RowName, 0},
        {ExpectSelection, CEAData(ListBoxRole), "", 0},
    };
    ASSERT_EQ(Driver.RunSteps(dialog, added), "");

    item = Driver.ClickToOpen(dialog, CEAData(EditRole));
    ASSERT_NE(item, nullptr);
    ASSERT_NO_FATAL_FAILURE(WorkItem(item, round.Edit, shot + "-edit"));
    EXPECT_EQ(Driver.GetRowText(dialog, CEAData(ListBoxRole), 0), round.RowName);

    Accept(Driver, dialog);
    EXPECT_EQ(Driver.GetRowText(Main, MainIds::ExtensionListBox, 0),
              std::string("CEA-861: 0 detailed resolutions, 1 data block") + round.DescriptionSuffix);
    EXPECT_EQ(End(IDOK), 0);
    EXPECT_EQ(AlphaValue("1"), WholeBlock(round.Leading));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DataBlockRound, testing::ValuesIn(Rounds),
                         [](const testing::TestParamInfo<RoundCase>& info) { return info.param.Name; });

namespace {

// Alpha's CEA-861 block holds 118 bytes of vendor-specific data blocks: 5 bytes are free.
const Bytes Fillers = Join({DataBlock(3, 32, {0x56, 0x34, 0x12}), DataBlock(3, 32, {0x56, 0x34, 0x12}),
                            DataBlock(3, 32, {0x56, 0x34, 0x12}), DataBlock(3, 22, {0x56, 0x34, 0x12})});

class FilledDataBlocks : public DisplayProgram {
protected:
    std::vector<Block> AlphaExtensions() const override { return {CEABlock(Fillers)}; }

    // Opens the add dialog and expects its types in their order, enabled as given, type 0 marked
    // and OK enabled.
    HWND OpenAdd(HWND dialog, const bool (&enabled)[9]) const {
        static const char* const captions[9] = {
            "TV resolutions", "Audio formats", "Speaker setup",    "HDMI support",        "HDMI 2.0 support",
            "FreeSync range", "Colorimetry",   "Video capability", "HDR static metadata",
        };
        HWND add = Driver.ClickToOpen(dialog, CEAData(AddRole));
        EXPECT_NE(add, nullptr);
        if (add == nullptr) return nullptr;
        for (int32_t type = 0; type < 9; type++) {
            SCOPED_TRACE(type);
            EXPECT_EQ(Driver.GetText(add, AddType(type)), captions[type]);
            EXPECT_EQ(Driver.IsEnabled(add, AddType(type)), enabled[type]);
            EXPECT_EQ(Driver.IsChecked(add, AddType(type)), type == 0);
        }
        EXPECT_TRUE(Driver.IsEnabled(add, IDOK));
        return add;
    }
};

}  // namespace

TEST_F(FilledDataBlocks, TheAddDialogOffersOnlyTheTypesThatFitTheFreeBytes) {
    const Step opened[] = {
        {SelectItem, MainIds::DisplayComboBox, "", Alpha},
        {SelectRow, MainIds::ExtensionListBox, "", 0},
    };
    ASSERT_EQ(Driver.RunSteps(Main, opened), "");
    HWND dialog = Driver.ClickToOpen(Main, MainIds::ExtensionEditButton);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Driver.GetText(dialog, CEAData(GroupBoxRole)), " Data blocks (5 bytes left) ");

    // TV resolutions, audio formats, speaker setup, HDMI, HDMI 2.0, FreeSync, colorimetry, video
    // capability, HDR static metadata.
    const bool fiveFree[9] = {true, true, true, false, false, false, true, true, true};
    HWND add = OpenAdd(dialog, fiveFree);
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(Driver.Screenshot(add, "round-add-data-block-5-free"));
    const Step colorimetry[] = {
        {Click, AddType(ColorimetryType)},
        {ExpectChecked, AddType(ColorimetryType), "", 1},
        {ExpectChecked, AddType(TVType), "", 0},
        {ExpectEnabled, IDOK, "", 1},
    };
    EXPECT_EQ(Driver.RunSteps(add, colorimetry), "");
    ASSERT_TRUE(Driver.ClickToClose(add, IDOK));
    HWND item = Driver.WaitForWindow("#32770", dialog);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Driver.GetText(item, ColorimetryIds::ColorimetryGroupBox), " Colorimetry ");
    Accept(Driver, item);
    const Step added[] = {
        {ExpectRowText, CEAData(ListBoxRole), "Colorimetry", 4},
        {ExpectText, CEAData(GroupBoxRole), " Data blocks (1 byte left) "},
    };
    EXPECT_EQ(Driver.RunSteps(dialog, added), "");

    const bool oneFree[9] = {true, true, false, false, false, false, false, false, false};
    add = OpenAdd(dialog, oneFree);
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(Driver.ClickToClose(add, IDCANCEL));

    Accept(Driver, dialog);
    EXPECT_EQ(End(IDOK), 0);
    // The data blocks run to byte 125; the flags stay as read, as no data block they describe changed.
    Bytes leading = {0x02, 0x03, 0x7E, 0x30};
    leading.insert(leading.end(), Fillers.begin(), Fillers.end());
    leading.insert(leading.end(), {0xE3, 0x05, 0x03, 0x01});
    EXPECT_EQ(AlphaValue("1"), WholeBlock(leading));
}
