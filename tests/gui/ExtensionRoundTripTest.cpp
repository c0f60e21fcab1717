#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "DisplayProgram.h"
#include "ExtensionBlockHelpers.h"
#include "ui/DisplayControlIds.h"
#include "ui/StandardResolutionControlIds.h"

// Extension blocks made in the main window's extension block dialog, saved with the main window's OK
// and read back from the override's values.

namespace {

using namespace ExtensionBlockHelpers;
using Step = DriverStep;
using enum DriverAction;

constexpr int32_t CEA861 = 0;
constexpr int32_t VTBEXT = 1;
constexpr int32_t DisplayID = 2;
constexpr int32_t Default = 3;
constexpr int32_t TiledTopologyType = 1;
constexpr int32_t FullHDRow = 16;

// A block of the bytes placed at their offsets, zeros elsewhere, with its checksum.
Bytes Expected(std::initializer_list<std::pair<size_t, Bytes>> parts) {
    Block block = {};
    for (const auto& [offset, bytes] : parts) std::copy(bytes.begin(), bytes.end(), block.begin() + offset);
    SetChecksum(block);
    return Bytes(block.begin(), block.end());
}

// A binary value of Alpha's override; empty when it is absent.
Bytes AlphaOverrideValue(const char* name) {
    std::string data;
    return QueryValue(OverrideKey(Seeds[0]), name, data) ? HexToBytes(data) : Bytes{};
}

uint8_t Sum(const Bytes& bytes, size_t first, size_t end) {
    return static_cast<uint8_t>(std::accumulate(bytes.begin() + first, bytes.begin() + end, 0));
}

// A detailed resolution added in the dialog: Alpha's first one, 1920x1080 at 148.5 MHz, written in
// its normalised form with the image size 480x270 mm (active / 4).
const Bytes NewDetailed = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                           0x2C, 0x45, 0x00, 0xE0, 0x0E, 0x11, 0x00, 0x00, 0x1E};

class ExtensionRoundTrip : public DisplayProgram {
protected:
    // Opens the dialog of a new block for Alpha and sets its type.
    HWND AddBlock(int32_t kind) {
        EXPECT_TRUE(Driver.SelectItem(Main, DisplayControlIds::DisplayComboBox, Alpha));
        HWND dialog = Driver.ClickToOpen(Main, DisplayControlIds::ExtensionAddButton);
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr && kind != CEA861) {
            EXPECT_TRUE(Driver.SelectItem(dialog, ExtensionTypeComboBox, kind));
        }
        return dialog;
    }

    // Opens an item dialog from the block's dialog and accepts what it shows.
    void AddItem(HWND dialog, int32_t button) const {
        HWND item = Driver.ClickToOpen(dialog, button);
        ASSERT_NE(item, nullptr);
        Accept(Driver, item);
    }

    // Closes the block's dialog with OK, expects the main window's row and saves with the main OK.
    void Save(HWND dialog, const char* row) {
        Accept(Driver, dialog);
        EXPECT_EQ(Driver.GetRowText(Main, DisplayControlIds::ExtensionListBox, 0), row);
        EXPECT_EQ(End(IDOK), 0);
    }

    // Value "0" counts the blocks and its checksum holds; values "2" and "3" are absent.
    static void ExpectBaseBlock(uint8_t extensions) {
        const Bytes base = AlphaOverrideValue("0");
        ASSERT_EQ(base.size(), 128u);
        EXPECT_EQ(base[126], extensions);
        EXPECT_EQ(Sum(base, 0, 128), 0);
        EXPECT_TRUE(AlphaOverrideValue("2").empty());
        EXPECT_TRUE(AlphaOverrideValue("3").empty());
    }
};

}  // namespace

TEST_F(ExtensionRoundTrip, ACEA861BlockIsStoredWithItsDescriptorBehindTheDataBlocks) {
    HWND dialog = AddBlock(CEA861);
    ASSERT_NE(dialog, nullptr);
    const Step fresh[] = {
        {ExpectText, ExtensionTypeComboBox, "CEA-861"},
        {ExpectText, Detailed(GroupBoxRole), " Detailed resolutions (6 slots left) "},
        {ExpectText, CEAData(GroupBoxRole), " Data blocks (123 bytes left) "},
    };
    EXPECT_EQ(Driver.RunSteps(dialog, fresh), "");
    AddItem(dialog, Detailed(AddRole));
    const Step added[] = {
        {ExpectText, Detailed(GroupBoxRole), " Detailed resolutions (5 slots left) "},
        {ExpectText, CEAData(GroupBoxRole), " Data blocks (105 bytes left) "},
        {ExpectSelection, Detailed(ListBoxRole), "", 0},
    };
    EXPECT_EQ(Driver.RunSteps(dialog, added), "");
    Save(dialog, "CEA-861: 1 detailed resolution, 0 data blocks");
    EXPECT_EQ(AlphaOverrideValue("1"), Expected({{0, {0x02, 0x03, 0x04, 0x00}}, {4, NewDetailed}}));
    ExpectBaseBlock(1);
}

TEST_F(ExtensionRoundTrip, AVTBEXTBlockIsStoredWithItsStandardTimingsBehindTheDescriptors) {
    HWND dialog = AddBlock(VTBEXT);
    ASSERT_NE(dialog, nullptr);
    AddItem(dialog, Detailed(AddRole));
    EXPECT_EQ(Driver.GetText(dialog, Standard(GroupBoxRole)), " Standard resolutions (52 slots left) ");
    HWND standard = Driver.ClickToOpen(dialog, Standard(AddRole));
    ASSERT_NE(standard, nullptr);
    const Step fullHD[] = {
        {SelectItem, StandardResolutionControlIds::ModeComboBox, "", FullHDRow},
        {Type, StandardResolutionControlIds::Rate, "60"},
    };
    EXPECT_EQ(Driver.RunSteps(standard, fullHD), "");
    Accept(Driver, standard);
    const Step added[] = {
        {ExpectText, Detailed(GroupBoxRole), " Detailed resolutions (5 slots left) "},
        {ExpectText, Standard(GroupBoxRole), " Standard resolutions (51 slots left) "},
        {ExpectVisible, CEAData(ListBoxRole), "", 0},
    };
    EXPECT_EQ(Driver.RunSteps(dialog, added), "");
    Save(dialog, "VTB-EXT: 1 detailed resolution, 1 standard resolution");
    // 1920x1080 (16:9) at 60 Hz is the standard timing D1 C0.
    EXPECT_EQ(AlphaOverrideValue("1"),
              Expected({{0, {0x10, 0x01, 0x01, 0x00, 0x01}}, {5, NewDetailed}, {23, {0xD1, 0xC0}}}));
    ExpectBaseBlock(1);
}

TEST_F(ExtensionRoundTrip, ADisplayIDBlockIsStoredAsOneSectionWithItsOwnChecksum) {
    HWND dialog = AddBlock(DisplayID);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Driver.GetText(dialog, DIDData(GroupBoxRole)), " Data blocks (121 bytes left) ");
    HWND add = Driver.ClickToOpen(dialog, DIDData(AddRole));
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(Driver.Click(add, AddType(TiledTopologyType)));
    ASSERT_TRUE(Driver.ClickToClose(add, IDOK));
    HWND tiled = Driver.WaitForWindow("#32770", dialog);
    ASSERT_NE(tiled, nullptr);
    // The topology ID comes from Alpha's product ID VLA0001 and serial ID 0, the size from its
    // first detailed resolution.
    const Step opened[] = {
        {ExpectText, TiledTopology::ProductID, "VLA0001"},
        {ExpectText, TiledTopology::HSize, "1920"},
        {ExpectText, TiledTopology::VSize, "1080"},
        {ExpectText, TiledTopology::SerialID, "0"},
        {Type, TiledTopology::HTiles, "2"},
        {Type, TiledTopology::HLocation, "2"},
    };
    EXPECT_EQ(Driver.RunSteps(tiled, opened), "");
    Accept(Driver, tiled);
    EXPECT_EQ(Driver.GetText(dialog, DIDData(GroupBoxRole)), " Data blocks (96 bytes left) ");
    Save(dialog, "DisplayID: 1 data block");

    const Bytes tiledBlock = {0x12, 0x00, 0x16, 0x89, 0x10, 0x10, 0x00, 0x7F, 0x07, 0x37, 0x04, 0x00, 0x00,
                              0x00, 0x00, 0x00, 'V',  'L',  'A',  0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    // The section from byte 1: version, length 25, product type and extension count, the block, and
    // the checksum of the section's bytes.
    Bytes section = {0x12, 0x19, 0x00, 0x00};
    section.insert(section.end(), tiledBlock.begin(), tiledBlock.end());
    section.push_back(static_cast<uint8_t>(-Sum(section, 0, section.size())));
    EXPECT_EQ(AlphaOverrideValue("1"), Expected({{0, {0x70}}, {1, section}}));
    ExpectBaseBlock(1);
}

// A Default block has tag 0, so it is no block of the image: it is counted but not stored.
TEST_F(ExtensionRoundTrip, ADefaultBlockAtTheEndIsNotCountedSoNothingChangesOrIsWritten) {
    HWND dialog = AddBlock(Default);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Driver.IsVisible(dialog, DefaultLabel));
    Save(dialog, "Default extension block");
    EXPECT_TRUE(AlphaOverrideValue("0").empty());
    EXPECT_TRUE(AlphaOverrideValue("1").empty());
}

namespace {

// Alpha reports a CEA-861 block with an HDMI support data block and a DI-EXT block.
class ReportedExtensionBlocks : public ExtensionRoundTrip {
protected:
    std::vector<Block> AlphaExtensions() const override {
        Block displayInformation = {0x40};
        SetChecksum(displayInformation);
        return {CEABlock(DataBlock(3, 6, {0x03, 0x0C, 0x00, 0x10, 0x00})), displayInformation};
    }
};

}  // namespace

TEST_F(ReportedExtensionBlocks, OpeningABlockAndLeavingItUnchangedWritesNothing) {
    using namespace DisplayControlIds;
    const char* const cea = "CEA-861: 0 detailed resolutions, 1 data block (HDMI)";
    const Step listed[] = {
        {SelectItem, DisplayComboBox, "", Alpha},
        {ExpectText, ExtensionGroupBox, " Extension blocks (1 slot left) "},
        {ExpectRowText, ExtensionListBox, cea, 0},
        {ExpectRowText, ExtensionListBox, "DI-EXT: Display Information", 1},
        // A block without an editor cannot be opened.
        {SelectRow, ExtensionListBox, "", 1},
        {ExpectEnabled, ExtensionEditButton, "", 0},
        {ExpectEnabled, ExtensionDeleteButton, "", 1},
    };
    EXPECT_EQ(Driver.RunSteps(Main, listed), "");
    ASSERT_TRUE(Driver.Screenshot(Main, "veltrane-main-extension-blocks"));

    // Cancel drops what was changed in the dialog.
    HWND dialog = Driver.DoubleClickRowToOpen(Main, ExtensionListBox, 0);
    ASSERT_NE(dialog, nullptr);
    const Step deleted[] = {
        {ExpectRowText, CEAData(ListBoxRole), "HDMI support", 0},
        {SelectRow, CEAData(ListBoxRole), "", 0},
        {Click, CEAData(DeleteRole)},
        {ExpectRowText, CEAData(ListBoxRole), "No data blocks", 0},
    };
    EXPECT_EQ(Driver.RunSteps(dialog, deleted), "");
    ASSERT_TRUE(Driver.Click(dialog, IDCANCEL));
    EXPECT_TRUE(Driver.WaitForClose(dialog));
    EXPECT_EQ(Driver.GetRowText(Main, ExtensionListBox, 0), cea);
    EXPECT_EQ(Driver.GetSelection(Main, ExtensionListBox), 0);

    // OK on an unchanged block stores the bytes that the list already holds.
    dialog = Driver.ClickToOpen(Main, ExtensionEditButton);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Driver.IsEnabled(dialog, ExtensionBlock::ExtensionResetButton));
    Accept(Driver, dialog);
    EXPECT_EQ(Driver.GetRowText(Main, ExtensionListBox, 0), cea);

    EXPECT_EQ(End(IDOK), 0);
    EXPECT_NE(Reg("query " + OverrideKey(Seeds[0])), 0) << "an override was written";
}
