/*
 * Takes extension blocks from the corpus of EDID images through two rounds of reading and writing
 * and expects the second round to change nothing. The first test handles blocks one at a time with
 * ExtensionBlockClass; the second passes the extension count and up to three blocks to
 * ExtensionBlockListClass. The first output may differ from the input, as reading can normalise a
 * block, so the tests compare the second output with the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ExtensionBlockTestSupport.h"
#include "model/ExtensionBlockListClass.h"
#include "support/TestCorpus.h"

namespace {

// The copy is unchecked, so bytes must hold 128 bytes from offset on.
Block BlockAt(const std::vector<uint8_t>& bytes, size_t offset) {
    Block block;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), 128, block.begin());
    return block;
}

}  // namespace

TEST(ExtensionBlockCorpus, EveryBlockIsWrittenInAFixedPointForm) {
    SKIP_WITHOUT_CORPUS();
    int blocks = 0;
    int unknown = 0;
    for (const CorpusEdid& edid : CorpusEdids()) {
        // Starts behind the base block and leaves out a partial block at the end: an image of 300
        // bytes gives only offset 128, as 256 + 128 is past its size.
        for (size_t offset = 128; offset + 128 <= edid.Bytes.size(); offset += 128) {
            SCOPED_TRACE(::testing::Message() << edid.Name << " block at " << offset);
            const Block input = BlockAt(edid.Bytes, offset);
            ExtensionBlockClass first;
            ASSERT_TRUE(first.Read(input.data(), 128));
            const Block once = Written(first);
            ExtensionBlockClass second;
            ASSERT_TRUE(second.Read(once.data(), 128));
            EXPECT_EQ(Written(second), once);
            EXPECT_EQ(second.GetKind(), first.GetKind());
            EXPECT_EQ(Description(second), Description(first));
            // A block of no known kind has no normal form, so its bytes must come back exactly as
            // read.
            if (first.GetKind() < 0) {
                EXPECT_EQ(once, input);
                unknown++;
            }
            if (first.GetKind() == ExtensionBlockClass::DisplayID) {
                uint8_t sum = 0;
                // The section starts at byte 1 with four header bytes, and byte 2 is its payload
                // length, which puts its own checksum at 5 + length. A length of 121 ends the sum
                // at byte 126, before the last byte of the block.
                for (int i = 1; i <= 5 + once[2]; i++) sum = static_cast<uint8_t>(sum + once[i]);
                EXPECT_EQ(sum, 0);
            }
            blocks++;
        }
    }
    // Without these floors the test would also pass on a corpus that has hardly any blocks.
    EXPECT_GT(blocks, 2000);
    EXPECT_GT(unknown, 100);
}

TEST(ExtensionBlockCorpus, ExtensionBlockListsAreAFixedPoint) {
    SKIP_WITHOUT_CORPUS();
    for (const CorpusEdid& edid : CorpusEdids()) {
        if (edid.Bytes.size() < 128) continue;
        SCOPED_TRACE(edid.Name);
        // 386 is 2 + 3 * 128. Blocks the image lacks stay zero, even if its count includes them.
        std::vector<uint8_t> window(386, 0);
        std::copy_n(edid.Bytes.begin() + 126, std::min<size_t>(386, edid.Bytes.size() - 126), window.begin());
        ExtensionBlockListClass first;
        ASSERT_TRUE(first.DecodeBlocks(window.data(), 386));
        // An HDMI Forum extension override data block first in block 1 counts instead of byte 126.
        const bool overridden =
            window[2] == 0x02 && window[4] >= 7 && window[6] == 0xE2 && window[7] == 0x78 && window[8] != 0;
        EXPECT_EQ(first.GetCount(), std::min<int32_t>(overridden ? window[8] : window[0], 3));
        std::vector<uint8_t> once(386, 0);
        ASSERT_TRUE(first.EncodeBlocks(once.data(), 386));
        // The count written is the blocks up to the last present one.
        int32_t present = 3;
        while (present > 0 && once[2 + 128 * (present - 1)] == 0) present--;
        EXPECT_EQ(once[0], present);
        ExtensionBlockListClass second;
        ASSERT_TRUE(second.DecodeBlocks(once.data(), 386));
        std::vector<uint8_t> twice(386, 0);
        ASSERT_TRUE(second.EncodeBlocks(twice.data(), 386));
        EXPECT_EQ(twice, once);
    }
}
