/*
 * Checks how blocks taken from a file change a display's EDID image and its properties together.
 * Each test starts from a Display whose identity, texts and extension bytes differ from the file's
 * base block, so it shows which side a value came from. BeginRun opens a run and TakeBlock then
 * delivers its blocks in any order; what a block clears or counts depends on what came before it
 * in that run. The third constructor argument decides whether the file's identity replaces the
 * display's.
 */
#include "files/ImportTargetClass.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "FileTestSupport.h"
#include "model/EDIDLayout.h"

namespace {

// A base block of EDID 1.3 with the given identity and a name descriptor, and the serial number
// descriptor when one is given.
Bytes IdentifiedBlock(const char* productID, const char* name, const char* serialNumber, uint8_t week) {
    Bytes block(128);
    std::copy(EDIDLayout::Header.begin(), EDIDLayout::Header.end(), block.begin());
    block[16] = week;
    // Bytes 18 and 19 are the EDID version and revision, here 1.3.
    block[18] = 1;
    block[19] = 3;
    block[35] = 0x21;
    // The four descriptors of 18 bytes start at 54, 72, 90 and 108, and the fourth byte of each is
    // its tag. 0x10 marks a dummy descriptor.
    for (int slot = 0; slot < 4; slot++) block[54 + 18 * slot + 3] = 0x10;
    PropertiesClass properties;
    properties.SetProductID(productID);
    properties.SetSerialID(7);
    properties.SetName(name);
    properties.SetSerialNumber(serialNumber);
    // An empty serial number means that no descriptor is wanted for it.
    properties.SetIncludeSerialNumber(serialNumber[0] != '\0');
    // Encode writes the properties into the block, so it comes after the fixed bytes and all
    // setters.
    properties.Encode(block.data());
    return block;
}

// A display with one base block and three extension blocks full of 0x33, so that old extension
// data is easy to tell from cleared or imported bytes. The image has to be filled before Decode
// reads the properties from it.
struct Display {
    Display() {
        const Bytes block = IdentifiedBlock("ABC1234", "Display", "", 1);
        std::copy(block.begin(), block.end(), EDID.begin());
        EDID[126] = 2;
        std::fill(EDID.begin() + 128, EDID.end(), 0x33);
        Properties.Decode(EDID.data(), false);
    }
    Image EDID{};
    PropertiesClass Properties;
};

const Bytes kFileBase = IdentifiedBlock("XYZ0001", "File", "SN42", 9);

TEST(ImportTargetClass, ACompleteBaseBlockReplacesTheIdentityAndTheProperties) {
    Display display;
    ImportTargetClass target(display.EDID.data(), display.Properties, true);
    target.BeginRun();
    ASSERT_TRUE(target.TakeBlock(0, kFileBase.data()));
    EXPECT_EQ(Bytes(display.EDID.begin(), display.EDID.begin() + 128), kFileBase);
    // Taking the base block alone clears the 384 bytes of the three extension blocks.
    EXPECT_EQ(Bytes(display.EDID.begin() + 128, display.EDID.end()), Bytes(384, 0));
    EXPECT_STREQ(display.Properties.GetProductID(), "XYZ0001");
    EXPECT_EQ(display.Properties.GetSerialID(), 7);
    EXPECT_STREQ(display.Properties.GetName(), "File");
    EXPECT_STREQ(display.Properties.GetSerialNumber(), "SN42");
    EXPECT_TRUE(display.Properties.GetIncludeSerialNumber());
    // The file has no range limits descriptor, so the option ends up off.
    EXPECT_FALSE(display.Properties.GetIncludeRangeLimits());
}

TEST(ImportTargetClass, WithoutCompleteTheDisplayKeepsBytes0To34AndItsTexts) {
    Display display;
    const Image before = display.EDID;
    ImportTargetClass target(display.EDID.data(), display.Properties, false);
    target.BeginRun();
    ASSERT_TRUE(target.TakeBlock(0, kFileBase.data()));
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 35, display.EDID.begin()));
    // The file's part runs from byte 35 to the end of the block, so its bytes 126 and 127 arrive
    // unchanged.
    EXPECT_TRUE(std::equal(kFileBase.begin() + 35, kFileBase.end(), display.EDID.begin() + 35));
    EXPECT_STREQ(display.Properties.GetProductID(), "ABC1234");
    EXPECT_STREQ(display.Properties.GetName(), "Display");
    EXPECT_STREQ(display.Properties.GetSerialNumber(), "");
    EXPECT_TRUE(display.Properties.GetIncludeSerialNumber());  // the file's descriptors decide
}

TEST(ImportTargetClass, OnlyTheFirstBlockOfARunClearsTheExtensionBlocks) {
    Display display;
    const Bytes first = ExtensionBlock(0x02, 0x44);
    const Bytes second = ExtensionBlock(0x70, 0x55);
    ImportTargetClass target(display.EDID.data(), display.Properties, true);
    target.BeginRun();
    // Block 2 comes first and clears the old extension blocks. The base block after it must not
    // clear them again, or block 2 would be lost.
    ASSERT_TRUE(target.TakeBlock(2, first.data()));
    ASSERT_TRUE(target.TakeBlock(0, kFileBase.data()));
    ASSERT_TRUE(target.TakeBlock(1, second.data()));
    EXPECT_EQ(Bytes(display.EDID.begin() + 128, display.EDID.begin() + 256), second);
    EXPECT_EQ(Bytes(display.EDID.begin() + 256, display.EDID.begin() + 384), first);
    EXPECT_EQ(Bytes(display.EDID.begin() + 384, display.EDID.end()), Bytes(128, 0));
    // In a run that has a base block, the extension block taken after it does not raise the count.
    EXPECT_EQ(display.EDID[126], 0);  // the base block's own count

    // A new run clears again, so blocks 1 and 2 of the previous run vanish. It has no base block,
    // so block 3 raises the count from 0 to 3.
    target.BeginRun();
    ASSERT_TRUE(target.TakeBlock(3, first.data()));
    EXPECT_EQ(Bytes(display.EDID.begin() + 128, display.EDID.begin() + 384), Bytes(256, 0));
    EXPECT_EQ(display.EDID[126], 3);
}

TEST(ImportTargetClass, ExtensionBlocksWithoutABaseBlockRaiseTheCountOnly) {
    struct Case {
        uint8_t Count;
        std::vector<int32_t> Blocks;
        uint8_t Expected;
    };
    // The count becomes the highest block number taken if that is greater than the old count, and
    // it never falls: blocks 2 and 1 give 2, and block 1 leaves a count of 3 alone.
    const Case cases[] = {{0, {1}, 1}, {0, {2, 1}, 2}, {3, {1}, 3}, {0, {1, 3}, 3}};
    const Bytes block = ExtensionBlock(0x02, 0);
    for (const Case& c : cases) {
        Display display;
        display.EDID[126] = c.Count;
        const Image before = display.EDID;
        ImportTargetClass target(display.EDID.data(), display.Properties, true);
        target.BeginRun();
        for (int32_t index : c.Blocks) ASSERT_TRUE(target.TakeBlock(index, block.data()));
        EXPECT_EQ(display.EDID[126], c.Expected);
        // Bytes 0 to 125 of the base block stay as they were.
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + 126, display.EDID.begin()));
        EXPECT_STREQ(display.Properties.GetName(), "Display");
    }
}

TEST(ImportTargetClass, RefusesABaseBlockWithoutHeaderAndIndexesOutsideTheImage) {
    Display display;
    const Image before = display.EDID;
    Bytes headerless = kFileBase;
    // The last header byte has to be 00, so this single change is enough for a refusal.
    headerless[7] = 0xFF;
    ImportTargetClass target(display.EDID.data(), display.Properties, true);
    target.BeginRun();
    EXPECT_FALSE(target.TakeBlock(0, headerless.data()));
    // The image holds blocks 0 to 3. The data here is a valid base block, so the index alone is
    // the reason for the refusal.
    EXPECT_FALSE(target.TakeBlock(4, kFileBase.data()));
    EXPECT_FALSE(target.TakeBlock(-1, kFileBase.data()));
    // A refused block must not clear the extension blocks either, although it is the first of its
    // run.
    EXPECT_EQ(display.EDID, before);
    EXPECT_STREQ(display.Properties.GetName(), "Display");
}

}  // namespace
