/*
 * Runs the data block collections of the corpus EDIDs through decode and encode twice, to check
 * that the first encoding is stable. The outer loop finds CEA-861 and DisplayID extension blocks
 * and hands their data areas to the matching list type.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DataBlockBytes.h"
#include "model/CEADataListClass.h"
#include "model/DIDDataListClass.h"
#include "support/TestCorpus.h"

using namespace DataBlockBytes;

namespace {

// Decodes the collection, encodes it, decodes the encoding and encodes again: the first encoding is
// the normalised form, so the second decoding holds the same items and encodes to the same bytes.
template <typename List>
void ExpectFixedPoint(const uint8_t* area, int32_t size) {
    List first;
    ASSERT_TRUE(first.DecodeCollection(area, size));
    // Dropped filler and cut blocks can only make the result smaller than the area.
    ASSERT_LE(first.GetUsedBytes(), size);
    // The extra byte keeps the buffer from being empty when the area has size 0.
    Bytes encoded(static_cast<size_t>(size) + 1, 0);
    ASSERT_TRUE(first.EncodeCollection(encoded.data(), first.GetUsedBytes()));

    List second;
    ASSERT_TRUE(second.DecodeCollection(encoded.data(), first.GetUsedBytes()));
    EXPECT_EQ(AllItems(second), AllItems(first));
    Bytes again(encoded.size(), 0);
    ASSERT_TRUE(second.EncodeCollection(again.data(), second.GetUsedBytes()));
    EXPECT_EQ(again, encoded);

    char text[256];
    for (int32_t i = 0; i < first.GetCount(); i++) {
        EXPECT_NE(first.GetItemKind(i), 0);
        EXPECT_TRUE(first.GetItemName(i, text, sizeof text));
        EXPECT_TRUE(first.GetItemSummary(i, text, sizeof text));
    }
}

}  // namespace

TEST(DataBlockCollectionCorpus, CollectionsAreFixedPointsOfDecodeAndEncode) {
    SKIP_WITHOUT_CORPUS();
    int collections = 0;
    for (const CorpusEdid& edid : CorpusEdids()) {
        // Starts behind the 128-byte base block and visits whole extension blocks only.
        for (size_t offset = 128; offset + 128 <= edid.Bytes.size(); offset += 128) {
            SCOPED_TRACE(::testing::Message() << edid.Name << " block at " << offset);
            const uint8_t* block = edid.Bytes.data() + offset;
            // Byte 2 is the offset at which the data blocks end, so a value below 4 would give a
            // negative size. The cap is 128 - 4 - 1 for the checksum.
            if (block[0] == 0x02 && block[2] >= 4) {
                ExpectFixedPoint<CEADataListClass>(block + 4, std::min(block[2] - 4, 123));
                collections++;
            } else if (block[0] == 0x70) {
                // Data starts behind the extension tag and a 4-byte section header; two checksum
                // bytes at the end leave 121.
                ExpectFixedPoint<DIDDataListClass>(block + 5, std::min<int32_t>(block[2], 121));
                collections++;
            }
        }
    }
    // Keeps the test from passing when few or no collections were recognised.
    EXPECT_GT(collections, 1000);
}
