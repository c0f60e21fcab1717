#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "displays/DisplayClass.h"
#include "files/EDIDFilesClass.h"
#include "model/EDIDLayout.h"
#include "model/ExtensionBlockClass.h"
#include "model/ExtensionBlockListClass.h"
#include "tests/displays/DisplayFixture.h"
#include "tests/support/CorpusIndex.h"
#include "tests/support/EDIDFidelity.h"

// The corpus's index.tsv, computed by another program from the raw bytes, as an oracle for what the
// model decodes from every corpus EDID loaded as a monitor's own EDID: the base block's detailed
// timings and its range limits, name and serial number descriptors, the extension block tags, the
// CEA-861 data block kinds and timings, the VTB-EXT timing counts and the DisplayID data block tags.

namespace {

// What the model decodes, in the notation of the index.
struct Decoded {
    int32_t BaseDetailed = 0;
    // The base block's name, serial number and range limits descriptors, as the index names them.
    std::set<std::string> Descriptors;
    int32_t CEADetailed = 0;
    std::vector<std::string> ExtensionTags;
    std::set<std::string> CEADataBlocks;
    std::set<std::string> DisplayIDTags;
    // Per VTB-EXT block: detailed and standard resolutions.
    std::vector<std::pair<int32_t, int32_t>> VTBCounts;
};

std::string Hex(const uint8_t* bytes, int32_t count) {
    char text[8] = "";
    for (int32_t i = 0; i < count; i++) snprintf(text + 2 * i, sizeof text - 2 * i, "%02X", bytes[i]);
    return text;
}

// T<tag code>, T3:<OUI bytes as stored>, X<extended tag>, X1:/X17:<OUI bytes>; "short" for a
// vendor block too short for its OUI.
std::string CEANotation(const uint8_t* block) {
    const int32_t tag = block[0] >> 5, length = block[0] & 0x1F;
    const bool extended = tag == 7 && length > 0;
    const int32_t code = extended ? block[1] : tag;
    const bool vendor = extended ? code == 1 || code == 17 : code == 3;
    const int32_t ouiAt = extended ? 2 : 1;
    char text[16];
    snprintf(text, sizeof text, "%c%d%s%s", extended ? 'X' : 'T', static_cast<int>(code), vendor ? ":" : "",
             !vendor               ? ""
             : length >= ouiAt + 2 ? Hex(block + ouiAt, 3).c_str()
                                   : "short");
    return text;
}

template <typename DataList, typename Notation>
void CollectDataBlocks(const DataList& list, std::set<std::string>& into, Notation notation) {
    for (int32_t i = 0; i < list.GetCount(); i++)
        into.insert(notation(list.GetData() + static_cast<size_t>(i) * list.GetItemSlotSize()));
}

Decoded Decode(DisplayClass& display) {
    Decoded decoded;
    decoded.BaseDetailed = display.GetDetailedResolutions().GetCount();
    PropertiesClass properties;
    display.GetProperties(properties);
    if (properties.GetRangeLimitsPresent()) decoded.Descriptors.insert("FD");
    if (properties.GetNamePresent()) decoded.Descriptors.insert("FC");
    if (properties.GetSerialNumberPresent()) decoded.Descriptors.insert("FF");
    const ExtensionBlockListClass& blocks = display.GetExtensionBlocks();
    ExtensionBlockClass block;
    for (int32_t i = 0; i < blocks.GetCount(); i++) {
        EXPECT_TRUE(blocks.Get(i, block));
        decoded.ExtensionTags.push_back(Hex(block.GetBlock().data(), 1));
        if (block.GetKind() == ExtensionBlockClass::CEA861) {
            decoded.CEADetailed += block.GetDetailedList().GetCount();
            CollectDataBlocks(block.GetCEADataList(), decoded.CEADataBlocks, CEANotation);
        }
        if (block.GetKind() == ExtensionBlockClass::VTBEXT)
            decoded.VTBCounts.emplace_back(block.GetDetailedList().GetCount(),
                                           block.GetStandardList().GetCount());
        if (block.GetKind() == ExtensionBlockClass::DisplayID)
            CollectDataBlocks(block.GetDIDDataList(), decoded.DisplayIDTags,
                              [](const uint8_t* data) { return Hex(data, 1); });
    }
    return decoded;
}

// Why the properties refuse the first range limits descriptor of a base block, judged from its raw
// bytes: a minimum rate lies above its maximum.
enum class RangeRefusal { None, Inverted };

RangeRefusal JudgeRangeLimits(const uint8_t* base) {
    for (int32_t slot = 54; slot < 126; slot += 18) {
        const uint8_t* d = base + slot;
        if (d[0] != 0 || d[1] != 0 || d[3] != 0xFD) continue;
        const auto rate = [d](int32_t i) { return d[5 + i] + ((d[4] >> i & 1) != 0 ? 255 : 0); };
        return rate(0) > rate(1) || rate(2) > rate(3) ? RangeRefusal::Inverted : RangeRefusal::None;
    }
    return RangeRefusal::None;
}

// A run of 18-byte descriptors as the index counts its timings (up to the first all-zero one, for
// the CEA-861 area) against what the model keeps.
struct RawTimings {
    int32_t Malformed = 0;
    int32_t KeptAfterPadding = 0;

    void Count(const uint8_t* run, int32_t size, bool paddingEnds) {
        bool padding = false;
        for (int32_t at = 0; at + 18 <= size; at += 18) {
            const uint8_t* d = run + at;
            const bool timing = d[0] != 0 || d[1] != 0;
            padding |= paddingEnds && !timing;
            if (!timing) continue;
            const bool impossible = EDIDFidelity::IsImpossibleTiming(d);
            if (padding) KeptAfterPadding += !impossible;
            Malformed += !padding && impossible;
        }
    }
    // The index's count turned into the model's.
    int32_t Kept(int32_t indexed) const { return indexed - Malformed + KeptAfterPadding; }
};

// What the raw CEA-861 collections of the blocks that the model reads hold where the two readings
// part: a zero byte (filler) and the notation of a block that runs past the collection's end, as
// the index reads it (from the bytes beyond) and as the model keeps it (cut to the end, where a
// block cut to a zero byte is filler).
struct RawCEA {
    bool HasZeroByte = false;
    std::set<std::string> Uncut, Cut;
    RawTimings Timings;
};

RawCEA WalkCEA(const uint8_t* image, int32_t blocks) {
    RawCEA raw;
    for (int32_t i = 1; i <= blocks; i++) {
        const uint8_t* block = image + 128 * i;
        if (block[0] != 0x02 || block[2] < 4) continue;
        const int32_t end = std::min<int32_t>(block[2], 127);
        raw.Timings.Count(block + end, 127 - end, true);
        for (int32_t p = 4; p < end; p += (block[p] & 0x1F) + 1) {
            raw.HasZeroByte |= block[p] == 0;
            if (p + (block[p] & 0x1F) + 1 <= end || p + 4 > 128) continue;
            uint8_t cut[4];
            std::copy(block + p, block + p + 4, cut);
            cut[0] = static_cast<uint8_t>((cut[0] & 0xE0) | (end - p - 1));
            raw.Uncut.insert(CEANotation(block + p));
            if (cut[0] != 0) raw.Cut.insert(CEANotation(cut));
        }
    }
    return raw;
}

std::set<std::string> AsSet(const std::vector<std::string>& list) { return {list.begin(), list.end()}; }

bool IsSubset(const std::set<std::string>& part, const std::set<std::string>& whole) {
    return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

// The count of the HDMI Forum extension override data block (extended tag 0x78) that opens the
// collection of a CEA-861 block 1, judged from the raw bytes; 0 without one.
int32_t ExtensionOverrideCount(const uint8_t* image, int32_t present) {
    const uint8_t* block = image + 128;
    if (present < 1 || block[0] != 0x02 || block[2] < 7 || block[2] > 127) return 0;
    const uint8_t* first = block + 4;
    return first[0] >> 5 == 7 && (first[0] & 0x1F) >= 2 && first[1] == 0x78 ? first[2] : 0;
}

// A number column of the index in that base; empty is 0.
int32_t Number(const std::string& text, int base = 10) {
    return text.empty() ? 0 : std::stoi(text, nullptr, base);
}

// The rules by which the model differs from the raw bytes by design, each with the number of EDIDs it
// covers. The corpus is fixed: a rule that comes to cover more EDIDs hides a new misreading.
struct Exceptions {
    // A registry value of more than 512 bytes cannot be read: the display is not listed.
    int32_t TooLong = 0;
    // Malformed timings (a zero size, or a sync that ends past the blanking) are dropped.
    int32_t MalformedTimings = 0;
    // An all-zero descriptor ends the CEA-861 timings for the index; the model reads on past it.
    int32_t CEATimingsAfterPadding = 0;
    // Range limits that are not acceptable are not taken: a minimum above its maximum (text in the
    // descriptor, mostly).
    int32_t InvertedRangeLimits = 0;
    // A single block 1 of 127 FF bytes is not counted (the base-block normalisation).
    int32_t FFBlockDropped = 0;
    // An HDMI Forum extension override data block, the first data block of a CEA-861 block 1, gives
    // the extension count in place of byte 126 when its count is not 0.
    int32_t OverrideCount = 0;
    // The extension count, at most three, decides how many blocks are read; a block that the count
    // names but the EDID lacks is read as zeros, a Default block.
    int32_t CountNotBlocks = 0;
    // A zero byte in a CEA-861 collection is filler to the model, a tag 0 block to the index.
    int32_t CEAZeroFiller = 0;
    // A CEA-861 block running past its collection is cut, and with it possibly its identifier.
    int32_t CEACutBlock = 0;
};

class CorpusIndex : public DisplayFixture {};

TEST_F(CorpusIndex, TheModelDecodesWhatTheIndexRecords) {
    SKIP_WITHOUT_CORPUS();
    ASSERT_FALSE(CorpusIndexRows().empty()) << "index.tsv not found in " << CorpusDir();
    Exceptions exceptions;
    for (const CorpusIndexRow& row : CorpusIndexRows()) {
        const std::string& name = row.Get("file");
        SCOPED_TRACE(name);
        const CorpusEdid* edid = FindCorpusEdid(name);
        ASSERT_NE(edid, nullptr);
        const int32_t size = Number(row.Get("size"));
        DisplayTestRegistry registry;
        registry.AddDisplay(Device, Instance, true);
        registry.PutEDID(Device, Instance, edid->Bytes);
        DisplayClass display(registry, Log, EDIDFiles);
        const bool hasEDID = size >= 128 && !row.HasFlag("bad_header");
        exceptions.TooLong += hasEDID && size > EDIDLayout::ImageSize;
        ASSERT_EQ(display.Open(Device, Instance), hasEDID && size <= EDIDLayout::ImageSize);
        if (!hasEDID || size > EDIDLayout::ImageSize) continue;
        display.FinishLoading();
        const Decoded decoded = Decode(display);
        const uint8_t* bytes = edid->Bytes.data();

        const std::vector<std::string> tags = row.GetList("ext_tags");
        const int32_t present = static_cast<int32_t>(tags.size());
        int32_t count = Number(row.Get("ext_count"), 16);
        if (count == 1 && present >= 1 &&
            std::all_of(bytes + 128, bytes + 255, [](uint8_t b) { return b == 0xFF; })) {
            exceptions.FFBlockDropped++;
            count = 0;
        }
        if (const int32_t override = ExtensionOverrideCount(bytes, present)) {
            exceptions.OverrideCount++;
            count = override;
        }
        exceptions.CountNotBlocks += count != present;
        count = std::min(count, ExtensionBlockListClass::MaxBlocks);
        std::vector<std::string> expectedTags;
        for (int32_t i = 0; i < count; i++) expectedTags.push_back(i < present ? tags[i] : "00");
        EXPECT_EQ(decoded.ExtensionTags, expectedTags);

        RawTimings base;
        base.Count(bytes + 54, 72, false);
        const RawCEA raw = WalkCEA(bytes, std::min(count, present));
        exceptions.MalformedTimings += base.Malformed + raw.Timings.Malformed > 0;
        exceptions.CEATimingsAfterPadding += raw.Timings.KeptAfterPadding > 0;
        EXPECT_EQ(decoded.BaseDetailed, base.Kept(Number(row.Get("n_dtd_base"))));

        // The index covers every block; when the count leaves some out, the model sees a part.
        const bool readsAll = count >= present;
        if (readsAll) {
            EXPECT_EQ(decoded.CEADetailed, raw.Timings.Kept(Number(row.Get("n_dtd_cea"))));
        }
        std::set<std::string> cea = AsSet(row.GetList("cea_data_blocks")), modelCEA = decoded.CEADataBlocks;
        if (raw.HasZeroByte && cea.count("T0") > modelCEA.count("T0")) {
            exceptions.CEAZeroFiller++;
            modelCEA.insert("T0");
        }
        if (raw.Cut != raw.Uncut) {
            exceptions.CEACutBlock++;
            cea.insert(raw.Cut.begin(), raw.Cut.end());
            modelCEA.insert(raw.Uncut.begin(), raw.Uncut.end());
        }
        EXPECT_TRUE(readsAll ? modelCEA == cea : IsSubset(modelCEA, cea))
            << "model " << testing::PrintToString(decoded.CEADataBlocks) << ", index "
            << row.Get("cea_data_blocks");

        std::set<std::string> descriptors;
        for (const std::string& slot : row.GetList("base_descriptors"))
            if (slot == "FD" || slot == "FC" || slot == "FF") descriptors.insert(slot);
        const RangeRefusal range = JudgeRangeLimits(bytes);
        exceptions.InvertedRangeLimits += range == RangeRefusal::Inverted;
        if (range != RangeRefusal::None) descriptors.erase("FD");
        EXPECT_EQ(decoded.Descriptors, descriptors);

        std::vector<std::pair<int32_t, int32_t>> vtb;
        for (const std::string& counts : row.GetList("vtb_counts")) {
            int w = 0, x = 0, z = 0;
            sscanf(counts.c_str(), "%d/%d/%d", &w, &x, &z);
            vtb.emplace_back(w, z);
        }
        if (readsAll) {
            EXPECT_EQ(decoded.VTBCounts, vtb);
        }
        const std::set<std::string> displayID = AsSet(row.GetList("displayid_tags"));
        EXPECT_TRUE(readsAll ? decoded.DisplayIDTags == displayID
                             : IsSubset(decoded.DisplayIDTags, displayID))
            << "model " << testing::PrintToString(decoded.DisplayIDTags) << ", index "
            << row.Get("displayid_tags");
    }
    EXPECT_EQ(exceptions.TooLong, 9);
    EXPECT_EQ(exceptions.MalformedTimings, 39);
    EXPECT_EQ(exceptions.CEATimingsAfterPadding, 6);
    EXPECT_EQ(exceptions.InvertedRangeLimits, 3);
    EXPECT_EQ(exceptions.FFBlockDropped, 7);
    EXPECT_EQ(exceptions.OverrideCount, 21);
    EXPECT_EQ(exceptions.CountNotBlocks, 107);
    EXPECT_EQ(exceptions.CEAZeroFiller, 13);
    EXPECT_EQ(exceptions.CEACutBlock, 4);
}

}  // namespace
