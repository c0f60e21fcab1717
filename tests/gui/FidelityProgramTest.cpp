#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayProgram.h"
#include "ExtensionBlockHelpers.h"
#include "ui/DisplayControlIds.h"
#include "ui/PropertiesControlIds.h"

namespace {

using namespace DisplayControlIds;

// A CEA-861 block with flags that no data block explains (underscan, basic audio, both YCbCr bits
// and one native timing), one timing with an image size of its own and analog composite sync,
// and a serial number descriptor after it.
Block FlaggedCEABlock() {
    Block block{0x02, 0x03, 0x04, 0xF1};
    const Descriptor timing = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                               0x2C, 0x45, 0x00, 0x13, 0x2B, 0x21, 0x02, 0x01, 0x00};
    const Descriptor serial = Text(0xFF, "SN 1234");
    std::copy(timing.begin(), timing.end(), block.begin() + 4);
    std::copy(serial.begin(), serial.end(), block.begin() + 22);
    ExtensionBlockHelpers::SetChecksum(block);
    return block;
}

class FidelityProgram : public DisplayProgram {
protected:
    std::vector<Block> AlphaExtensions() const override { return {FlaggedCEABlock()}; }
};

Bytes OverrideValue(const char* name) {
    std::string data;
    EXPECT_TRUE(QueryValue(OverrideKey(Seeds[0]), name, data)) << name;
    return HexToBytes(data);
}

}  // namespace

// A name changed in the window is the only change the override has: every other byte of both
// blocks comes back as the monitor reported it, the checksums aside.
TEST_F(FidelityProgram, RenamingAMonitorKeepsEveryOtherByte) {
    ASSERT_TRUE(Driver.SelectItem(Main, DisplayComboBox, Alpha));
    HWND dialog = Driver.ClickToOpen(Main, DisplayEditButton);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Driver.Type(dialog, PropertiesControlIds::Name, "Renamed"));
    ASSERT_TRUE(CloseDialog(dialog, IDOK));
    EXPECT_EQ(End(IDOK), 0);

    Block base = Seeds[0].EDID;
    base[126] = 1;
    const Descriptor name = Text(0xFC, "Renamed");
    std::copy(name.begin(), name.end(), base.begin() + 108);
    ExtensionBlockHelpers::SetChecksum(base);
    EXPECT_EQ(OverrideValue("0"), Bytes(base.begin(), base.end()));
    const Block extension = FlaggedCEABlock();
    EXPECT_EQ(OverrideValue("1"), Bytes(extension.begin(), extension.end()));
}
