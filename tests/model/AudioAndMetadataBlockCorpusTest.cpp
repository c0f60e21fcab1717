#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "DataBlockBytes.h"
#include "model/AudioFormatListClass.h"
#include "model/CEADataListClass.h"
#include "model/ColorimetryClass.h"
#include "model/FreeSyncRangeClass.h"
#include "model/HDMI2SupportClass.h"
#include "model/HDRStaticMetadataClass.h"
#include "model/SpeakerSetupClass.h"
#include "model/VideoCapabilityClass.h"
#include "support/TestCorpus.h"

using namespace DataBlockBytes;

namespace {

template <typename Item>
std::unique_ptr<ItemClass> Make() {
    return std::make_unique<Item>();
}

std::unique_ptr<ItemClass> MakeHDR() { return std::make_unique<HDRStaticMetadataClass>(31); }

struct Editor {
    int32_t Kind;
    std::unique_ptr<ItemClass> (*MakeItem)();
    bool KeepsTail;  // vendor-specific blocks keep their bytes after byte 7
};

const Editor Editors[] = {
    {CEADataListClass::AudioFormats, Make<AudioFormatListClass>, false},
    {CEADataListClass::SpeakerSetup, Make<SpeakerSetupClass>, false},
    {CEADataListClass::HDMI2Support, Make<HDMI2SupportClass>, true},
    {CEADataListClass::FreeSyncRange, Make<FreeSyncRangeClass>, true},
    {CEADataListClass::VideoCapability, Make<VideoCapabilityClass>, false},
    {CEADataListClass::Colorimetry, Make<ColorimetryClass>, false},
    {CEADataListClass::HDRStaticMetadata, MakeHDR, false},
};

// A FreeSync-identified block whose range the collection does not accept stays vendor-specific
// data, though the FreeSync item can read it.
bool IsFreeSyncIdentified(const Bytes& block) {
    return block.size() >= 9 && block[0] >> 5 == 3 && block[1] == 0x1A && block[2] == 0 && block[3] == 0;
}

// Reads item index of list with the editor's item as a dialog would, writes it back, reads and
// writes it again: the first write is the normalised form and the second gives the same bytes.
void ExpectNormalisedRoundTrip(const CEADataListClass& list, int32_t index, const Editor& editor) {
    const Bytes original = ItemBytes(list, index);
    CEADataListClass edited = list;
    const auto first = editor.MakeItem();
    ASSERT_TRUE(edited.Get(index, *first));
    ASSERT_TRUE(edited.Set(index, *first));
    const Bytes normalised = ItemBytes(edited, index);
    EXPECT_EQ(edited.GetItemKind(index), editor.Kind);
    EXPECT_LE(normalised.size(), original.size());
    if (editor.KeepsTail) {
        ASSERT_EQ(normalised.size(), original.size());
        EXPECT_TRUE(std::equal(original.begin() + 8, original.end(), normalised.begin() + 8));
    }

    const auto second = editor.MakeItem();
    ASSERT_TRUE(edited.Get(index, *second));
    ASSERT_TRUE(edited.Set(index, *second));
    EXPECT_EQ(ItemBytes(edited, index), normalised);

    for (int32_t other = 0; other < list.GetCount(); other++) {
        if (other == index) continue;
        EXPECT_EQ(ItemBytes(edited, other), ItemBytes(list, other)) << other;
    }
}

}  // namespace

// Every block of an edited kind reads with its editor's item and comes back as a fixed point; the
// other items refuse it and leave it to the collection as it was.
TEST(AudioAndMetadataBlockCorpus, EditedKindsReadAndWriteToAFixedPoint) {
    SKIP_WITHOUT_CORPUS();
    std::map<int32_t, int> blocks;
    int refused = 0;
    for (const CorpusEdid& edid : CorpusEdids()) {
        for (size_t offset = 128; offset + 128 <= edid.Bytes.size(); offset += 128) {
            const uint8_t* block = edid.Bytes.data() + offset;
            if (block[0] != 0x02 || block[2] < 4) continue;
            CEADataListClass list;
            ASSERT_TRUE(list.DecodeCollection(block + 4, std::min(block[2] - 4, 123)));
            for (int32_t i = 0; i < list.GetCount(); i++) {
                SCOPED_TRACE(::testing::Message() << edid.Name << " block at " << offset << " item " << i);
                const Bytes original = ItemBytes(list, i);
                for (const Editor& editor : Editors) {
                    const auto item = editor.MakeItem();
                    const bool read = list.Get(i, *item);
                    if (editor.Kind == list.GetItemKind(i)) {
                        EXPECT_TRUE(read);
                        ExpectNormalisedRoundTrip(list, i, editor);
                        blocks[editor.Kind]++;
                    } else if (read) {
                        EXPECT_EQ(editor.Kind, CEADataListClass::FreeSyncRange);
                        EXPECT_TRUE(IsFreeSyncIdentified(original));
                    } else {
                        refused++;
                    }
                    EXPECT_EQ(ItemBytes(list, i), original);
                }
            }
        }
    }
    for (const Editor& editor : Editors) EXPECT_GE(blocks[editor.Kind], 20) << "kind " << editor.Kind;
    EXPECT_GT(refused, 0);
}
