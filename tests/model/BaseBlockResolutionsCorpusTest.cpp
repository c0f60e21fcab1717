/*
 * Passes the base blocks of a corpus of EDIDs through the established and the standard resolution
 * lists and expects a fixed point. The first write may differ from the original, since a list
 * drops what it does not keep, so the second write is compared with the first. Entries shorter
 * than one 128-byte block are passed over.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "model/EstablishedResolutionListClass.h"
#include "model/StandardResolutionListClass.h"
#include "support/TestCorpus.h"

namespace {

using Block = std::array<uint8_t, 128>;

// Offsets of the four 18-byte descriptors of a base block; the last ends at 126.
constexpr int32_t kSlots[] = {54, 72, 90, 108};

// A timing starts with its pixel clock in two bytes, and a clock of zero marks another kind of
// descriptor.
bool IsTiming(const uint8_t* slot) { return slot[0] != 0 || slot[1] != 0; }

// The base block as the display prepares it before the standard resolutions are written: every
// descriptor slot that holds no timing becomes a dummy.
Block WithDummySlots(Block block) {
    for (int32_t slot : kSlots) {
        if (IsTiming(block.data() + slot)) continue;
        std::memset(block.data() + slot, 0, 18);
        // Byte 3 of such a descriptor is its type, and 0x10 stands for a dummy.
        block[slot + 3] = 0x10;
    }
    return block;
}

// Decodes the standard resolutions of block and encodes them into a prepared copy of it.
bool EncodeStandard(const Block& block, Block& out) {
    StandardResolutionListClass list(32);
    // Reads from block and not from out, because the preparation overwrites the slots without a
    // timing.
    if (!list.ReadBaseBlock(block.data() + 38, 64)) return false;
    out = WithDummySlots(block);
    return list.WriteBaseBlock(out.data() + 38);
}

}  // namespace

TEST(BaseBlockResolutionsCorpus, EstablishedBitsAreAFixedPoint) {
    SKIP_WITHOUT_CORPUS();
    for (const CorpusEdid& edid : CorpusEdids()) {
        if (edid.Bytes.size() < 128) continue;
        SCOPED_TRACE(edid.Name);
        EstablishedResolutionListClass list;
        ASSERT_TRUE(list.Read(edid.Bytes.data() + 35, 3));
        uint8_t once[3];
        ASSERT_TRUE(list.Write(once, 3));
        // The masks are the bits that the list keeps: FF at offset 35 would come back as 2F. The
        // third byte is written as 0 whatever it held.
        EXPECT_EQ(once[0], edid.Bytes[35] & 0x2F);
        EXPECT_EQ(once[1], edid.Bytes[36] & 0xCF);
        EXPECT_EQ(once[2], 0);
        EstablishedResolutionListClass again;
        ASSERT_TRUE(again.Read(once, 3));
        uint8_t twice[3];
        ASSERT_TRUE(again.Write(twice, 3));
        EXPECT_EQ(std::memcmp(once, twice, 3), 0);
    }
}

TEST(BaseBlockResolutionsCorpus, StandardResolutionsAreAFixedPoint) {
    SKIP_WITHOUT_CORPUS();
    for (const CorpusEdid& edid : CorpusEdids()) {
        if (edid.Bytes.size() < 128) continue;
        SCOPED_TRACE(edid.Name);
        Block original;
        std::memcpy(original.data(), edid.Bytes.data(), 128);
        Block once, twice;
        ASSERT_TRUE(EncodeStandard(original, once));
        ASSERT_TRUE(EncodeStandard(once, twice));
        EXPECT_EQ(once, twice);
    }
}
