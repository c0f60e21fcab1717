/*
 * Runs the EDIDs of a test corpus through the resolution lists and checks that encoding settles
 * after one pass. Base blocks go through Normalise, which decodes into a BaseBlockLists and
 * encodes over a copy; extension blocks are cut into runs of timings that are read and written
 * back the same way. The first pass may drop or move content, so its output is compared with that
 * of a second pass, not with the corpus bytes. Two tests also count what they met, so that a
 * corpus without relevant timings fails instead of passing emptily.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "model/DIDDetailedResolutionListClass.h"
#include "model/DetailedResolutionListClass.h"
#include "model/EstablishedResolutionListClass.h"
#include "model/StandardResolutionListClass.h"
#include "support/TestCorpus.h"

namespace {

using Block = std::array<uint8_t, 128>;

constexpr int32_t kSlots[] = {54, 72, 90, 108};

// The resolution lists of one base block, decoded and encoded as the display does it.
struct BaseBlockLists {
    DetailedResolutionListClass Detailed{4};
    StandardResolutionListClass Standard{32};
    EstablishedResolutionListClass Established;

    bool Decode(const Block& block) {
        return Detailed.ReadRun(block.data() + 54, 72) && Standard.ReadBaseBlock(block.data() + 38, 64) &&
               Established.Read(block.data() + 35, 3);
    }
    // Every descriptor slot becomes a dummy, then the detailed resolutions take the first slots and
    // the standard resolutions the next.
    bool Encode(Block& block) {
        // The block still holds its old descriptors here, and a slot that neither list fills would
        // keep them.
        for (int32_t slot : kSlots) {
            std::memset(block.data() + slot, 0, 18);
            block[slot + 3] = 0x10;
        }
        // Bytes 38 to 53 hold 8 two-byte standard codes and a free slot holds 6 more, so 32 is the
        // limit with four free slots. Two detailed resolutions leave 32 - 12 = 20. The limit has
        // to be set before WriteBaseBlock.
        Standard.SetMaxCount(32 - 6 * Detailed.GetCount());
        return Detailed.WriteRun(block.data() + 54, 72) && Standard.WriteBaseBlock(block.data() + 38) &&
               Established.Write(block.data() + 35, 3);
    }
};

bool Normalise(const Block& in, Block& out) {
    BaseBlockLists lists;
    // Starting from a copy carries over the bytes that the lists don't encode.
    out = in;
    return lists.Decode(in) && lists.Encode(out);
}

std::vector<Block> BlocksOf(const CorpusEdid& edid) {
    // The division drops an incomplete last block: 300 bytes give 2 blocks, and fewer than 128
    // give none, so callers check the size before taking block 0.
    std::vector<Block> blocks(edid.Bytes.size() / 128);
    for (size_t i = 0; i < blocks.size(); i++)
        std::memcpy(blocks[i].data(), edid.Bytes.data() + 128 * i, 128);
    return blocks;
}

// Reads a run into a fresh list and writes it back into a zeroed run of the same size.
std::vector<uint8_t> NormaliseRun(const uint8_t* data, int32_t size) {
    DetailedResolutionListClass list(6);
    std::vector<uint8_t> out(static_cast<size_t>(size), 0);
    // EXPECT is used because the ASSERT macros can't return from a function that has a result.
    EXPECT_TRUE(list.ReadRun(data, size));
    EXPECT_TRUE(list.WriteRun(out.data(), size));
    return out;
}

// The DisplayID type I timing data blocks of a DisplayID extension block, each with its room.
std::vector<std::vector<uint8_t>> TypeITimingBlocks(const Block& block) {
    std::vector<std::vector<uint8_t>> found;
    // The section starts at byte 5 with the length in byte 2. The cap of 126 keeps a larger
    // claimed length from reaching the block's last two bytes.
    const int32_t end = std::min(5 + block[2], 126);
    // The condition keeps the three header bytes, including the length at offset 2, inside the
    // section. A block of length 20 at 5 is followed by one at 28, and a length of 0 still
    // advances by 3.
    for (int32_t at = 5; at + 3 <= end; at += 3 + block[at + 2]) {
        // The copy runs to the end of the section, not of the data block, so the list also sees
        // what follows it.
        if (block[at] == 0x03) found.emplace_back(block.begin() + at, block.begin() + end);
    }
    return found;
}

}  // namespace

TEST(ResolutionListsCorpus, EstablishedBitsKeepOnlyTheEditableOnes) {
    SKIP_WITHOUT_CORPUS();
    for (const CorpusEdid& edid : CorpusEdids()) {
        if (edid.Bytes.size() < 128) continue;
        SCOPED_TRACE(edid.Name);
        EstablishedResolutionListClass list;
        ASSERT_TRUE(list.Read(edid.Bytes.data() + 35, 3));
        uint8_t out[3];
        ASSERT_TRUE(list.Write(out, 3));
        // The mask 0x2F clears bits 4, 6 and 7, and 0xCF below clears bits 4 and 5.
        EXPECT_EQ(out[0], edid.Bytes[35] & 0x2F);
        EXPECT_EQ(out[1], edid.Bytes[36] & 0xCF);
        EXPECT_EQ(out[2], 0);
    }
}

TEST(ResolutionListsCorpus, EncodedResolutionsAreAFixedPoint) {
    SKIP_WITHOUT_CORPUS();
    int32_t withStandardTimingDescriptors = 0;
    for (const CorpusEdid& edid : CorpusEdids()) {
        if (edid.Bytes.size() < 128) continue;
        SCOPED_TRACE(edid.Name);
        const Block original = BlocksOf(edid)[0];
        Block once, twice;
        ASSERT_TRUE(Normalise(original, once));
        ASSERT_TRUE(Normalise(once, twice));
        EXPECT_EQ(once, twice);
        // Byte 3 of a detailed timing can also be 0xFA, so byte 0 must be zero as well.
        for (int32_t slot : kSlots)
            withStandardTimingDescriptors += once[slot + 3] == 0xFA && once[slot] == 0;
    }
    EXPECT_GT(withStandardTimingDescriptors, 0);
}

TEST(ResolutionListsCorpus, ExtensionBlockTimingsAreAFixedPoint) {
    SKIP_WITHOUT_CORPUS();
    int32_t timingBlocks = 0;
    for (const CorpusEdid& edid : CorpusEdids()) {
        SCOPED_TRACE(edid.Name);
        const std::vector<Block> blocks = BlocksOf(edid);
        for (size_t i = 1; i < blocks.size(); i++) {
            const Block& block = blocks[i];
            const int32_t d = block[2];
            // The run goes from offset d up to the checksum in byte 127. An offset below 4 would
            // point into the header, and 127 or more would leave no run.
            if (block[0] == 0x02 && d >= 4 && d < 127) {
                const std::vector<uint8_t> once = NormaliseRun(block.data() + d, 127 - d);
                EXPECT_EQ(NormaliseRun(once.data(), 127 - d), once);
            }
            if (block[0] != 0x70) continue;
            for (const std::vector<uint8_t>& timings : TypeITimingBlocks(block)) {
                const int32_t size = static_cast<int32_t>(timings.size());
                DIDDetailedResolutionListClass list;
                // Both buffers start zeroed, so any room that Write leaves alone compares equal.
                std::vector<uint8_t> once(timings.size()), twice(timings.size());
                ASSERT_TRUE(list.Read(timings.data(), size));
                ASSERT_TRUE(list.Write(once.data(), size));
                ASSERT_TRUE(list.Read(once.data(), size));
                ASSERT_TRUE(list.Write(twice.data(), size));
                EXPECT_EQ(once, twice);
                timingBlocks += list.GetCount() > 0;
            }
        }
    }
    EXPECT_GT(timingBlocks, 0);
}
