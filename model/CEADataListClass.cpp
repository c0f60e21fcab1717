/*
 * Classifies the data blocks of a CEA extension by their bytes and describes each one by name,
 * short summary and editor. One table holds a row for each kind with its matching rule, summary
 * function and editor, and its rows stand in enum order, so a kind doubles as the row's index.
 * GetItemKind tries the rules from the top, and the name, summary, search and feature queries
 * build on its answer. The kind is worked out from the bytes at each call and not stored, so it
 * follows changes to a block.
 */
#include "CEADataListClass.h"

#include "DataBlockFormat.h"
#include "KindTable.h"
#include "PluralSuffix.h"
#include "TextFormat.h"

namespace {

// In a CEA data block the header is one byte: the low five bits (0x1F) count the bytes after it
// and the top three (0xE0) are the tag code. 0x23 is thus tag code 1 with three bytes following.
constexpr DataBlockHeaderLayout Header = {1, 0, 0x1F, 0xE0, false};

using DataBlockFormat::FreeSyncIdentifier;
using DataBlockFormat::HDMIForumIdentifier;
using DataBlockFormat::HDMIIdentifier;
using DataBlockFormat::TagCode;

using KindTable::SummaryFunction;

void CountText(char* out, int32_t outSize, const char* word, int32_t n) {
    FormatText(out, outSize, "%d %s%s", n, word, PluralSuffix(n));
}

// The three identifier bytes from id on, most significant byte first.
void IdentifierText(char* out, int32_t outSize, const uint8_t* id) {
    // Bytes 03 0C 00 give "ID: 0x000C03".
    FormatText(out, outSize, "ID: 0x%02X%02X%02X", id[2], id[1], id[0]);
}

void AudioSummary(const uint8_t*, int32_t size, char* out, int32_t outSize) {
    // The size includes the header byte, so a block of 7 bytes holds (7 - 1) / 3 = 2 descriptors;
    // an incomplete descriptor at the end is not counted.
    CountText(out, outSize, "format", (size - 1) / 3);
}

void TVSummary(const uint8_t*, int32_t size, char* out, int32_t outSize) {
    CountText(out, outSize, "resolution", size - 1);
}

void YCbCr420Summary(const uint8_t*, int32_t size, char* out, int32_t outSize) {
    // Two bytes come before the list here, the header and the extended tag, against one for TV
    // resolutions.
    CountText(out, outSize, "resolution", size - 2);
}

void HDMISummary(const uint8_t* block, int32_t size, char* out, int32_t outSize) {
    // The rule for this kind demands only 6 bytes, so byte 7 may be absent and the size must be
    // tested before it is read. The rate is in steps of 5 MHz: 68 gives 340 MHz. Without a rate,
    // out keeps the empty text that GetItemSummary put there.
    if (size >= 8 && block[7] != 0) FormatText(out, outSize, "Max: %d MHz", block[7] * 5);
}

void HDMI2Summary(const uint8_t* block, int32_t, char* out, int32_t outSize) {
    // Needs no size test, unlike HDMISummary, because the rule for this kind demands 8 bytes.
    if (block[5] != 0) FormatText(out, outSize, "Max: %d Mcsc", block[5] * 5);
}

void FreeSyncSummary(const uint8_t* block, int32_t, char* out, int32_t outSize) {
    FormatText(out, outSize, "%d-%d Hz", block[6], block[7]);
}

void VendorDataSummary(const uint8_t* block, int32_t, char* out, int32_t outSize) {
    IdentifierText(out, outSize, block + 1);
}

void VendorExtendedSummary(const uint8_t* block, int32_t, char* out, int32_t outSize) {
    // Byte 1 is the extended tag, so the identifier starts one byte later than in a
    // vendor-specific data block.
    IdentifierText(out, outSize, block + 2);
}

struct SpeakerLayout {
    uint8_t Allocation;
    const char* Text;
};

constexpr SpeakerLayout SpeakerLayouts[] = {{0x01, "Stereo"}, {0x0F, "5.1 surround"}, {0x4F, "7.1 surround"}};

void SpeakerSummary(const uint8_t* block, int32_t, char* out, int32_t outSize) {
    // A layout is named only when the allocation matches exactly; a further speaker bit in any of
    // the three bytes leaves the summary empty.
    if (block[2] != 0 || block[3] != 0) return;
    for (const SpeakerLayout& layout : SpeakerLayouts)
        if (block[1] == layout.Allocation) FormatText(out, outSize, "%s", layout.Text);
}

constexpr int32_t Any = -1;
constexpr int32_t NoTag = -1;

// What a block must hold to be of a kind.
struct KindRule {
    int32_t TagCode;      // or NoTag for a kind that no block is of by its bytes
    int32_t ExtendedTag;  // byte 1 of tag code 7, or Any
    int32_t Identifier;   // bytes 1-3 of tag code 3 read little-endian, or Any
    // Counts the header byte. It must cover each byte that the rule's other tests and the summary
    // read without a size test of their own.
    int32_t MinSize;
    bool RateRange;  // bytes 6 and 7 hold a minimum and a maximum rate, 0 < minimum <= maximum
};

struct KindRow {
    int32_t Kind;
    const char* Name;
    KindRule Rule;
    // Null where the kind has no summary; its text is then empty.
    SummaryFunction Summary;
    int32_t Editor;  // the kind whose dialog edits blocks of this kind, Invalid for none
};

using enum CEADataListClass::Kind;

// One row per kind, in the order of CEADataListClass::Kind. The rules are searched in this order:
// the first that holds gives the kind, none gives Other, so a rule that catches the rest of a tag
// code follows the rules of that tag code. Every summary may rely on the size its rule demands.
constexpr KindRow Kinds[] = {
    {Invalid, "Invalid", {NoTag, Any, Any, 0, false}, nullptr, Invalid},
    {AudioFormats, "Audio formats", {1, Any, Any, 1, false}, AudioSummary, AudioFormats},
    {TVResolutions, "TV resolutions", {2, Any, Any, 1, false}, TVSummary, TVResolutions},
    {HDMISupport, "HDMI support", {3, Any, HDMIIdentifier, 6, false}, HDMISummary, HDMISupport},
    {HDMI2Support, "HDMI 2.0 support", {3, Any, HDMIForumIdentifier, 8, false}, HDMI2Summary, HDMI2Support},
    {FreeSyncRange, "FreeSync range", {3, Any, FreeSyncIdentifier, 9, true}, FreeSyncSummary, FreeSyncRange},
    {VendorSpecificData, "Vendor-specific data", {3, Any, Any, 4, false}, VendorDataSummary, Invalid},
    {SpeakerSetup, "Speaker setup", {4, Any, Any, 4, false}, SpeakerSummary, SpeakerSetup},
    {VideoCapability, "Video capability", {7, 0, Any, 3, false}, nullptr, VideoCapability},
    {VendorSpecificVideo, "Vendor-specific video", {7, 1, Any, 5, false}, VendorExtendedSummary, Invalid},
    {HDMIVideo, "HDMI video", {7, 4, Any, 2, false}, nullptr, Invalid},
    {Colorimetry, "Colorimetry", {7, 5, Any, 4, false}, nullptr, Colorimetry},
    {VideoPreference, "Video preference", {7, 13, Any, 2, false}, nullptr, Invalid},
    {HDRStaticMetadata, "HDR static metadata", {7, 6, Any, 4, false}, nullptr, HDRStaticMetadata},
    {HDRDynamicMetadata, "HDR dynamic metadata", {7, 7, Any, 2, false}, nullptr, Invalid},
    // 4:2:0 resolutions have the layout of TV resolutions.
    {YCbCr420Resolutions, "4:2:0 resolutions", {7, 14, Any, 2, false}, YCbCr420Summary, TVResolutions},
    {YCbCr420CapabilityMap, "4:2:0 capability map", {7, 15, Any, 2, false}, nullptr, Invalid},
    {VendorSpecificAudio, "Vendor-specific audio", {7, 17, Any, 5, false}, VendorExtendedSummary, Invalid},
    {HDMIAudio, "HDMI audio", {7, 18, Any, 2, false}, nullptr, Invalid},
    {RoomConfiguration, "Room configuration", {7, 19, Any, 2, false}, nullptr, Invalid},
    {SpeakerLocation, "Speaker location", {7, 20, Any, 2, false}, nullptr, Invalid},
    {Extended, "Extended", {7, Any, Any, 2, false}, nullptr, Invalid},
    {Other, "Other", {NoTag, Any, Any, 0, false}, nullptr, Invalid},
};

// RowOf and the direct uses of Kinds[kind] depend on this order; a misplaced row would give a kind
// another kind's name and summary.
static_assert(KindTable::HasRowPerKind(Kinds, CEADataListClass::KindCount),
              "one row per kind, in the order of the kinds");

const KindRow& RowOf(int32_t kind) { return KindTable::RowOf(Kinds, kind); }

bool HasRateRange(const uint8_t* block) { return block[6] != 0 && block[7] != 0 && block[6] <= block[7]; }

bool RuleHolds(const KindRule& rule, const uint8_t* block, int32_t size) {
    // The size test must come before the tests that read further bytes, since && stops at the
    // first failure. A block of tag code 7 with only its header meets no rule and becomes Other.
    // An HDMI identifier in a block of 5 bytes fails the 6-byte minimum and falls through to
    // vendor-specific data, as does a FreeSync block without a usable rate range.
    return rule.TagCode != NoTag && TagCode(block) == rule.TagCode && size >= rule.MinSize &&
           (rule.ExtendedTag == Any || block[1] == rule.ExtendedTag) &&
           (rule.Identifier == Any || DataBlockFormat::IdentifierOf(block) == rule.Identifier) &&
           (!rule.RateRange || HasRateRange(block));
}

constexpr int32_t UnderscanAlways = 2;

}  // namespace

CEADataListClass::CEADataListClass() : DataBlockListClass(MaxBlocks, SlotSize, Header) {}

const char* CEADataListClass::GetKindName(int32_t kind) { return RowOf(kind).Name; }

int32_t CEADataListClass::GetKindMinimumSize(int32_t kind) { return RowOf(kind).Rule.MinSize; }

int32_t CEADataListClass::GetKindEditor(int32_t kind) { return RowOf(kind).Editor; }

// An index out of range has kind Invalid, whose editor is Invalid too, so the answer is false
// without a separate check.
bool CEADataListClass::CanEdit(int32_t index) const { return GetKindEditor(GetItemKind(index)) != Invalid; }

int32_t CEADataListClass::GetItemKind(int32_t index) const {
    if (!IsValidIndex(index)) return Invalid;
    const int32_t size = GetItemSize(index);
    for (const KindRow& row : Kinds)
        if (RuleHolds(row.Rule, Slot(index), size)) return row.Kind;
    // Reached for tag codes without a row and for blocks too short for the rules of their tag
    // code.
    return Other;
}

bool CEADataListClass::GetItemName(int32_t index, char* out, int32_t size) const {
    if (!IsValidIndex(index)) return false;
    const uint8_t* block = Slot(index);
    const int32_t kind = GetItemKind(index);
    // The number tells apart blocks that share a catch-all name: the tag code for Other, the
    // extended tag for Extended, whose rule ensures that byte 1 exists.
    if (kind == Other) return FormatText(out, size, "%s (%d)", Kinds[kind].Name, TagCode(block));
    if (kind == Extended) return FormatText(out, size, "%s (%d)", Kinds[kind].Name, block[1]);
    return FormatText(out, size, "%s", Kinds[kind].Name);
}

bool CEADataListClass::GetItemSummary(int32_t index, char* out, int32_t size) const {
    // Empties the text first, because a summary function may write nothing. The result is
    // therefore true for a valid item with no summary as well.
    if (!IsValidIndex(index) || !FormatText(out, size, "%s", "")) return false;
    const SummaryFunction summary = Kinds[GetItemKind(index)].Summary;
    if (summary != nullptr) summary(Slot(index), GetItemSize(index), out, size);
    return true;
}

bool CEADataListClass::HasKind(int32_t kind) const { return FindKind(kind) >= 0; }

// Returns the first match in list order, or -1. Searching for Invalid finds nothing, as an item
// within the list is at least Other.
int32_t CEADataListClass::FindKind(int32_t kind) const {
    for (int32_t i = 0; i < Count; i++)
        if (GetItemKind(i) == kind) return i;
    return -1;
}

int32_t CEADataListClass::CountKind(int32_t kind) const {
    int32_t n = 0;
    for (int32_t i = 0; i < Count; i++) n += GetItemKind(i) == kind ? 1 : 0;
    return n;
}

bool CEADataListClass::HasHDMISupport() const { return HasKind(HDMISupport); }

bool CEADataListClass::HasHDMI2Support() const { return HasKind(HDMI2Support); }

bool CEADataListClass::HasAudio() const { return HasKind(AudioFormats) || HasKind(SpeakerSetup); }

bool CEADataListClass::HasUnderscan() const {
    // Bits 2 and 3 of byte 2 must hold the value 2: 0x08 qualifies, 0x0C (value 3) does not. The
    // kind is tested first because its rule guarantees that byte 2 is there. One qualifying block
    // among several is enough.
    for (int32_t i = 0; i < Count; i++)
        if (GetItemKind(i) == VideoCapability && ((Slot(i)[2] >> 2) & 3) == UnderscanAlways) return true;
    return false;
}
