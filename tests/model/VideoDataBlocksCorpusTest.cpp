#include <gtest/gtest.h>

#include <algorithm>

#include "DataBlockBytes.h"
#include "model/CEADataListClass.h"
#include "model/HDMISupportClass.h"
#include "model/TVResolutionListClass.h"
#include "support/TestCorpus.h"

using namespace DataBlockBytes;

namespace {

struct Counts {
    int TV = 0;
    int YCbCr420 = 0;
    int HDMI = 0;
};

bool IsTVKind(int32_t kind) {
    return kind == CEADataListClass::TVResolutions || kind == CEADataListClass::YCbCr420Resolutions;
}

bool IsHDMIKind(int32_t kind) { return kind == CEADataListClass::HDMISupport; }

// Hands item index to a fresh editor as the data block dialog does (Get, then Set on OK); false
// when the editor refuses the block.
template <typename Editor, typename... Args>
bool Edit(CEADataListClass& list, int32_t index, Args... args) {
    Editor editor(args...);
    if (!list.Get(index, editor)) return false;
    EXPECT_TRUE(list.Set(index, editor));
    return true;
}

bool EditAsItsKind(CEADataListClass& list, int32_t index, int32_t kind) {
    if (IsTVKind(kind)) return Edit<TVResolutionListClass>(list, index);
    return IsHDMIKind(kind) && Edit<HDMISupportClass>(list, index, 31);
}

// Offers every data block of the collection to the TV resolution list and the HDMI support block:
// each reads exactly the blocks of its kinds, and a second edit leaves the bytes of the first.
// Blocks of other kinds keep theirs.
void ExpectVideoBlocksNormalise(const uint8_t* area, int32_t size, Counts& counts) {
    CEADataListClass list;
    ASSERT_TRUE(list.DecodeCollection(area, size));
    const std::vector<Bytes> before = AllItems(list);
    for (int32_t i = 0; i < list.GetCount(); i++) {
        SCOPED_TRACE(::testing::Message() << "data block " << i << ": " << Hex(before[i]));
        const int32_t kind = list.GetItemKind(i);
        EXPECT_EQ(Edit<TVResolutionListClass>(list, i), IsTVKind(kind));
        EXPECT_EQ(Edit<HDMISupportClass>(list, i, 31), IsHDMIKind(kind));
        if (!IsTVKind(kind) && !IsHDMIKind(kind)) continue;

        const Bytes normalised = ItemBytes(list, i);
        ASSERT_TRUE(EditAsItsKind(list, i, kind));
        EXPECT_EQ(ItemBytes(list, i), normalised);
        EXPECT_EQ(list.GetItemKind(i), kind);
        counts.TV += kind == CEADataListClass::TVResolutions;
        counts.YCbCr420 += kind == CEADataListClass::YCbCr420Resolutions;
        counts.HDMI += IsHDMIKind(kind);
    }
    for (int32_t i = 0; i < list.GetCount(); i++) {
        const int32_t kind = list.GetItemKind(i);
        if (!IsTVKind(kind) && !IsHDMIKind(kind)) {
            EXPECT_EQ(ItemBytes(list, i), before[i]) << "data block " << i;
        }
    }
}

}  // namespace

TEST(VideoDataBlocksCorpus, TVAndHDMIBlocksReadAndWriteToAFixedPoint) {
    SKIP_WITHOUT_CORPUS();
    Counts counts;
    for (const CorpusEdid& edid : CorpusEdids()) {
        for (size_t offset = 128; offset + 128 <= edid.Bytes.size(); offset += 128) {
            const uint8_t* block = edid.Bytes.data() + offset;
            if (block[0] != 0x02 || block[2] < 4) continue;
            SCOPED_TRACE(::testing::Message() << edid.Name << " block at " << offset);
            ExpectVideoBlocksNormalise(block + 4, std::min(block[2] - 4, 123), counts);
        }
    }
    EXPECT_GT(counts.TV, 1000);
    EXPECT_GT(counts.YCbCr420, 10);
    EXPECT_GT(counts.HDMI, 500);
}
