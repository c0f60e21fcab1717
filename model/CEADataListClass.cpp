#include "CEADataListClass.h"

#include "DataBlockFormat.h"
#include "PluralSuffix.h"
#include "TextFormat.h"

namespace {

constexpr DataBlockHeaderLayout Header = {1, 0, 0x1F, 0xE0, false};

using DataBlockFormat::TagCode;

// Writes the summary of a block of the given size into out; writes nothing when there is none.
using SummaryFunction = void (*)(const uint8_t* block, int32_t size, char* out, int32_t outSize);

void CountText(char* out, int32_t outSize, const char* word, int32_t n) {
    FormatText(out, outSize, "%d %s%s", n, word, PluralSuffix(n));
}

// The three identifier bytes from id on, most significant byte first.
void IdentifierText(char* out, int32_t outSize, const uint8_t* id) {
    FormatText(out, outSize, "ID: 0x%02X%02X%02X", id[2], id[1], id[0]);
}

void AudioSummary(const uint8_t*, int32_t size, char* out, int32_t outSize) {
    CountText(out, outSize, "format", (size - 1) / 3);
}

void TVSummary(const uint8_t*, int32_t size, char* out, int32_t outSize) {
    CountText(out, outSize, "resolution", size - 1);
}

void YCbCr420Summary(const uint8_t*, int32_t size, char* out, int32_t outSize) {
    CountText(out, outSize, "resolution", size - 2);
}

void HDMISummary(const uint8_t* block, int32_t size, char* out, int32_t outSize) {
    if (size >= 8 && block[7] != 0) FormatText(out, outSize, "Max: %d MHz", block[7] * 5);
}

void HDMI2Summary(const uint8_t* block, int32_t, char* out, int32_t outSize) {
    if (block[5] != 0) FormatText(out, outSize, "Max: %d Mcsc", block[5] * 5);
}

void FreeSyncSummary(const uint8_t* block, int32_t, char* out, int32_t outSize) {
    FormatText(out, outSize, "%d-%d Hz", block[6], block[7]);
}

void VendorDataSummary(const uint8_t* block, int32_t, char* out, int32_t outSize) {
    IdentifierText(out, outSize, block + 1);
}

void VendorExtendedSummary(const uint8_t* block, int32_t, char* out, int32_t outSize) {
    IdentifierText(out, outSize, block + 2);
}

struct SpeakerLayout {
    uint8_t Allocation;
    const char* Text;
};

constexpr SpeakerLayout SpeakerLayouts[] = {{0x01, "Stereo"}, {0x0F, "5.1 surround"}, {0x4F, "7.1 surround"}};

void SpeakerSummary(const uint8_t* block, int32_t, char* out, int32_t outSize) {
    if (block[2] != 0 || block[3] != 0) return;
    for (const SpeakerLayout& layout : SpeakerLayouts)
        if (block[1] == layout.Allocation) FormatText(out, outSize, "%s", layout.Text);
}

struct KindRow {
    const char* Name;
    bool Editable;
    SummaryFunction Summary;
};

// Indexed by CEADataListClass::Kind. Every summary may rely on the sizes the kind rules demand.
constexpr KindRow Kinds[CEADataListClass::KindCount] = {
    {"Invalid", false, nullptr},
    {"Audio formats", true, AudioSummary},
    {"TV resolutions", true, TVSummary},
    {"HDMI support", true, HDMISummary},
    {"HDMI 2.0 support", true, HDMI2Summary},
    {"FreeSync range", true, FreeSyncSummary},
    {"Vendor-specific data", false, VendorDataSummary},
    {"Speaker setup", true, SpeakerSummary},
    {"Video capability", true, nullptr},
    {"Vendor-specific video", false, VendorExtendedSummary},
    {"HDMI video", false, nullptr},
    {"Colorimetry", true, nullptr},
    {"Video preference", false, nullptr},
    {"HDR static metadata", true, nullptr},
    {"HDR dynamic metadata", false, nullptr},
    {"4:2:0 resolutions", true, YCbCr420Summary},
    {"4:2:0 capability map", false, nullptr},
    {"Vendor-specific audio", false, VendorExtendedSummary},
    {"HDMI audio", false, nullptr},
    {"Room configuration", false, nullptr},
    {"Speaker location", false, nullptr},
    {"Extended", false, nullptr},
    {"Other", false, nullptr},
};

constexpr int32_t Any = -1;

struct KindRule {
    int32_t TagCode;
    int32_t ExtendedTag;  // byte 1 of tag code 7, or Any
    int32_t Identifier;   // bytes 1-3 of tag code 3 read little-endian, or Any
    int32_t MinSize;
    bool RateRange;  // bytes 6 and 7 hold a minimum and a maximum rate, 0 < minimum <= maximum
    int32_t Kind;
};

// Searched in order; the first rule that holds gives the kind, none gives Other.
constexpr KindRule Rules[] = {
    {1, Any, Any, 1, false, CEADataListClass::AudioFormats},
    {2, Any, Any, 1, false, CEADataListClass::TVResolutions},
    {3, Any, DataBlockFormat::HDMIIdentifier, 6, false, CEADataListClass::HDMISupport},
    {3, Any, DataBlockFormat::HDMIForumIdentifier, 8, false, CEADataListClass::HDMI2Support},
    {3, Any, DataBlockFormat::FreeSyncIdentifier, 9, true, CEADataListClass::FreeSyncRange},
    {3, Any, Any, 4, false, CEADataListClass::VendorSpecificData},
    {4, Any, Any, 4, false, CEADataListClass::SpeakerSetup},
    {7, 0, Any, 3, false, CEADataListClass::VideoCapability},
    {7, 1, Any, 5, false, CEADataListClass::VendorSpecificVideo},
    {7, 4, Any, 2, false, CEADataListClass::HDMIVideo},
    {7, 5, Any, 4, false, CEADataListClass::Colorimetry},
    {7, 6, Any, 4, false, CEADataListClass::HDRStaticMetadata},
    {7, 7, Any, 2, false, CEADataListClass::HDRDynamicMetadata},
    {7, 13, Any, 2, false, CEADataListClass::VideoPreference},
    {7, 14, Any, 2, false, CEADataListClass::YCbCr420Resolutions},
    {7, 15, Any, 2, false, CEADataListClass::YCbCr420CapabilityMap},
    {7, 17, Any, 5, false, CEADataListClass::VendorSpecificAudio},
    {7, 18, Any, 2, false, CEADataListClass::HDMIAudio},
    {7, 19, Any, 2, false, CEADataListClass::RoomConfiguration},
    {7, 20, Any, 2, false, CEADataListClass::SpeakerLocation},
    {7, Any, Any, 2, false, CEADataListClass::Extended},
};

bool HasRateRange(const uint8_t* block) { return block[6] != 0 && block[7] != 0 && block[6] <= block[7]; }

bool RuleHolds(const KindRule& rule, const uint8_t* block, int32_t size) {
    return TagCode(block) == rule.TagCode && size >= rule.MinSize &&
           (rule.ExtendedTag == Any || block[1] == rule.ExtendedTag) &&
           (rule.Identifier == Any || DataBlockFormat::IdentifierOf(block) == rule.Identifier) &&
           (!rule.RateRange || HasRateRange(block));
}

constexpr int32_t UnderscanAlways = 2;

}  // namespace

CEADataListClass::CEADataListClass() : DataBlockListClass(MaxBlocks, SlotSize, Header) {}

bool CEADataListClass::CanEdit(int32_t index) const { return Kinds[GetItemKind(index)].Editable; }

int32_t CEADataListClass::GetItemKind(int32_t index) const {
    if (!IsValidIndex(index)) return Invalid;
    const int32_t size = GetItemSize(index);
    for (const KindRule& rule : Rules)
        if (RuleHolds(rule, Slot(index), size)) return rule.Kind;
    return Other;
}

bool CEADataListClass::GetItemName(int32_t index, char* out, int32_t size) const {
    if (!IsValidIndex(index)) return false;
    const uint8_t* block = Slot(index);
    const int32_t kind = GetItemKind(index);
    if (kind == Other) return FormatText(out, size, "%s (%d)", Kinds[kind].Name, TagCode(block));
    if (kind == Extended) return FormatText(out, size, "%s (%d)", Kinds[kind].Name, block[1]);
    return FormatText(out, size, "%s", Kinds[kind].Name);
}

bool CEADataListClass::GetItemSummary(int32_t index, char* out, int32_t size) const {
    if (!IsValidIndex(index) || !FormatText(out, size, "%s", "")) return false;
    const SummaryFunction summary = Kinds[GetItemKind(index)].Summary;
    if (summary != nullptr) summary(Slot(index), GetItemSize(index), out, size);
    return true;
}

bool CEADataListClass::HasKind(int32_t kind) const { return FindKind(kind) >= 0; }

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
    for (int32_t i = 0; i < Count; i++)
        if (GetItemKind(i) == VideoCapability && ((Slot(i)[2] >> 2) & 3) == UnderscanAlways) return true;
    return false;
}
