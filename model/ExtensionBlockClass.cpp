/*
 * Converts one 128-byte extension block between its bytes and the editable lists of its kind.
 * Reading copies the bytes to Block, picks the kind from the first byte and decodes through that
 * kind's row of function pointers; writing goes the other way from the lists. ReadState remembers
 * what the lists cannot hold, so that encoding can put it back. After an edit Block lags behind
 * the lists until EncodeBlock runs, which is why the copy, paste and reset checks encode first.
 * Lists left from an earlier block are marked stale and emptied only when first needed.
 */
#include "ExtensionBlockClass.h"

#include <algorithm>
#include <cstring>

#include "Blank.h"
#include "PluralSuffix.h"
#include "ProcessStateClass.h"
#include "TextFormat.h"

using EDIDLayout::BlockBytes;
using EDIDLayout::BlockSize;
using EDIDLayout::ChecksumByte;

namespace {

// CEA-861: header bytes 0 to 3, then data blocks and detailed timing descriptors up to byte 126.
constexpr uint8_t CEATag = 0x02;
constexpr uint8_t CEARevision = 3;
constexpr int32_t CEAListsOffset = 4;
// Bytes 4 to 126 are 123 bytes, shared by the data blocks and the timings.
constexpr int32_t CEARoom = 123;
constexpr int32_t CEAFlagsByte = 3;
constexpr uint8_t UnderscanFlag = 0x80;
constexpr uint8_t BasicAudioFlag = 0x40;
constexpr uint8_t ColorFormatFlags = 0x30;
constexpr uint8_t NativeCountFlags = 0x0F;

// VTB-EXT: header bytes 0 to 4, then detailed timing descriptors and standard timing codes.
constexpr uint8_t VTBTag = 0x10;
constexpr uint8_t VTBVersion = 1;
constexpr int32_t VTBListsOffset = 5;
// Bytes 5 to 126 are 122 bytes, shared by the timings and both kinds of timing codes.
constexpr int32_t VTBRoom = 122;
constexpr int32_t DescriptorSize = DetailedResolutionClass::DescriptorSize;
// Six descriptors take 6 * 18 = 108 bytes; a seventh would need 126, more than either block kind
// has room for.
constexpr int32_t MaxDescriptors = 6;
constexpr int32_t CoordinatedTimingSize = 3;
constexpr int32_t StandardCodeSize = 2;

// DisplayID: extension tag, then one section from byte 1 whose checksum follows its data blocks.
constexpr uint8_t DisplayIDTag = 0x70;
constexpr uint8_t DisplayIDVersion = 0x12;
constexpr int32_t DisplayIDVersionByte = 1;
constexpr int32_t DisplayIDProductTypeByte = 3;
constexpr int32_t DisplayIDDataOffset = 5;
// One byte less than bytes 5 to 126 hold, because the section's own checksum follows the data and
// must land on byte 126 at the latest.
constexpr int32_t DisplayIDRoom = 121;

constexpr uint8_t DefaultTag = 0x00;

// The block as it stands before the first Read: an empty CEA-861 block.
constexpr BlockBytes NewBlock = {CEATag, CEARevision, CEAListsOffset};

struct TagText {
    int32_t Tag;
    const char* Text;
};

// Descriptions of the tags that no kind describes.
constexpr TagText TagTexts[] = {
    {0x00, "Default extension block"},
    {0x20, "EDID 2.0 extension block"},
    {0x40, "DI-EXT: Display Information"},
    {0x50, "LS-EXT: Localized String"},
    {0x60, "DPVL-EXT: Digital Packet Video Link"},
    {0xF0, "Extension block map"},
};

}  // namespace

// What each kind does; a null operation does nothing (a Default block is written as zeros), frees no
// bytes or leaves the description to the tag.
struct ExtensionBlockClass::KindRow {
    const char* Name;
    int32_t Tag;
    // The ListBit set of the lists this kind uses; it decides what is cleared, decoded into and
    // saved.
    uint32_t Lists;
    void (ExtensionBlockClass::*Decode)();
    void (ExtensionBlockClass::*Encode)(uint8_t* out) const;
    int32_t (ExtensionBlockClass::*FreeBytes)() const;
    void (ExtensionBlockClass::*MoveLimits)();
    // Empties the list that gives way when a change of kind leaves too few bytes; null where a
    // single list has the block to itself.
    bool (ExtensionBlockClass::*MakeRoom)();
    bool (ExtensionBlockClass::*Describe)(char* out, int32_t size) const;
    bool (ExtensionBlockClass::*TakenSlotCaption)(int32_t index, char* out, int32_t size);
};

// The rows must stay in the order of the Kind enumeration, since Kind indexes this table directly
// and KindOfTag returns a row's position as the kind.
const ExtensionBlockClass::KindRow ExtensionBlockClass::Kinds[KindCount] = {
    {"CEA-861", CEATag, DetailedBit | CEADataBit | ColorFormatsBit, &ExtensionBlockClass::DecodeCEA,
     &ExtensionBlockClass::EncodeCEA, &ExtensionBlockClass::CEAFreeBytes, &ExtensionBlockClass::MoveCEALimits,
     &ExtensionBlockClass::EmptyCEAData, &ExtensionBlockClass::DescribeCEA,
     &ExtensionBlockClass::CEATakenSlotCaption},
    {"VTB-EXT", VTBTag, DetailedBit | StandardBit, &ExtensionBlockClass::DecodeVTB,
     &ExtensionBlockClass::EncodeVTB, &ExtensionBlockClass::VTBFreeBytes, &ExtensionBlockClass::MoveVTBLimits,
     &ExtensionBlockClass::EmptyStandard, &ExtensionBlockClass::DescribeVTB,
     &ExtensionBlockClass::VTBTakenSlotCaption},
    {"DisplayID", DisplayIDTag, DIDDataBit, &ExtensionBlockClass::DecodeDisplayID,
     &ExtensionBlockClass::EncodeDisplayID, &ExtensionBlockClass::DisplayIDFreeBytes,
     &ExtensionBlockClass::MoveDisplayIDLimits, nullptr, &ExtensionBlockClass::DescribeDisplayID, nullptr},
    {"Default", DefaultTag, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

namespace {

// The process-wide block clipboard: it exists from the first Copy on.
struct BlockClipboard {
    // Needed beside Bytes because a block of zeros is a valid Default block and so cannot stand
    // for an empty clipboard.
    bool Exists = false;
    BlockBytes Bytes{};
};

using Clipboard = ProcessStateClass<BlockClipboard>;

}  // namespace

// ReadState starts with a zero header, which matches no tag that the encoders ask for, so a new
// block's flags are derived from its lists alone.
ExtensionBlockClass::ExtensionBlockClass()
    : SavedBlock(NewBlock),
      Block(NewBlock),
      Kind(CEA861),
      Tag(CEATag),
      DetailedList(MaxDescriptors),
      StandardList(StandardResolutionListClass::ExtensionCountLimit) {}

int32_t ExtensionBlockClass::KindOfTag(int32_t tag) {
    for (int32_t kind = 0; kind < KindCount; kind++)
        if (Kinds[kind].Tag == tag) return kind;
    return NoKind;
}

// Null for a block of no kind, so callers test the row first and then the operation, which may be
// null as well.
const ExtensionBlockClass::KindRow* ExtensionBlockClass::CurrentKind() const {
    return IsKnownKind() ? &Kinds[Kind] : nullptr;
}

// Fails only on null or fewer than 128 bytes; further bytes are ignored and an unknown tag still
// succeeds.
bool ExtensionBlockClass::Read(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < BlockSize) return false;
    std::memcpy(Block.data(), data, BlockSize);
    return DecodeBlock();
}

// Encodes straight from the lists into data and leaves Block as it is, so pending edits are
// included without an EncodeBlock first.
bool ExtensionBlockClass::Write(uint8_t* data, int32_t size) const {
    if (data == nullptr || size < BlockSize) return false;
    EncodeTo(data);
    return true;
}

// Tag keeps the byte even when no kind has it, so that GetDescription can still name the block;
// Kind then holds Blank.
bool ExtensionBlockClass::IdentifyKind() {
    Tag = Block[0];
    const int32_t kind = KindOfTag(Tag);
    Kind = kind == NoKind ? Blank : kind;
    return true;
}

uint32_t ExtensionBlockClass::CurrentLists() const {
    const KindRow* kind = CurrentKind();
    return kind != nullptr ? kind->Lists : 0;
}

// The colour formats are a fixed set of bits rather than a run of items, so reading zero flags is
// what clears them.
void ExtensionBlockClass::ClearLists(uint32_t lists) {
    if (lists & DetailedBit) DetailedList.DeleteAll();
    if (lists & CEADataBit) CEADataList.DeleteAll();
    if (lists & StandardBit) StandardList.DeleteAll();
    if (lists & DIDDataBit) DIDDataList.DeleteAll();
    if (lists & ColorFormatsBit) ColorFormats.ReadFlags(0);
}

void ExtensionBlockClass::SaveListStates(uint32_t lists) {
    if (lists & DetailedBit) DetailedList.SaveState();
    if (lists & CEADataBit) CEADataList.SaveState();
    if (lists & StandardBit) StandardList.SaveState();
    if (lists & DIDDataBit) DIDDataList.SaveState();
    if (lists & ColorFormatsBit) ColorFormats.SaveState();
}

// After a VTB-EXT block is read, its lists are 1 + 4 = 5 and StaleLists is 31 - 5 = 26. Asking for
// the CEA data list (2) then empties it, saves the empty state and leaves 24. Lists that are not
// stale pass through untouched, so repeated calls never lose edits.
void ExtensionBlockClass::PrepareLists(uint32_t lists) {
    const uint32_t stale = lists & StaleLists;
    ClearLists(stale);
    SaveListStates(stale);
    StaleLists &= ~stale;
}

void ExtensionBlockClass::DecodeCurrentKind() {
    const KindRow* kind = CurrentKind();
    if (kind != nullptr && kind->Decode != nullptr) (this->*kind->Decode)();
}

bool ExtensionBlockClass::DecodeBlock() {
    // Nothing of an earlier block is carried over, whatever kind it had.
    IdentifyKind();
    const uint32_t lists = CurrentLists();
    // Cleared even though decoding follows, because a decoder need not fill every list: DecodeCEA
    // leaves the colour formats alone when there is no HDMI support block.
    ClearLists(lists);
    StaleLists = AllLists & ~lists;
    DecodeCurrentKind();
    SaveListStates(lists);
    // Must come after decoding, since it takes facts from the lists, and before EncodeBlock, which
    // replaces the bytes as read and needs ReadState to keep the header flags.
    KeepReadState();
    EncodeBlock();
    // Taken from the encoded form, so that CanReset compares two normalised blocks and reports
    // only edits, not the normalising itself.
    SavedBlock = Block;
    return true;
}

// Starts from an empty state so that nothing of an earlier block survives. For CEA-861 the lists
// must already be decoded from the current Block.
void ExtensionBlockClass::KeepReadState() {
    ReadState = {};
    std::copy_n(Block.begin(), sizeof ReadState.Header, ReadState.Header);
    if (Kind == VTBEXT) KeepCoordinatedTimings();
    if (Kind != CEA861) return;
    KeepCEADescriptors();
    const CEAFactsClass facts = GatherCEAFacts();
    ReadState.AudioBlocks = facts.AudioBlocks;
    ReadState.HDMISupport = facts.HDMISupport;
    ReadState.ColorFormats = ColorFormatBits();
    ReadState.TimingBytes = DetailedList.GetUsedBytes();
    // Fits because the list was built with six slots, and Timings holds the same 6 * 18 = 108
    // bytes.
    std::copy_n(DetailedList.GetData(), ReadState.TimingBytes, ReadState.Timings);
    // The size stays 0 here, which IsVideoCapabilityAsRead takes as a block read without one.
    if (facts.VideoCapability < 0) return;
    ReadState.VideoCapabilitySize = CEADataList.GetItemSize(facts.VideoCapability);
    // Data blocks differ in length but sit in slots of equal size, so the slot size, not the item
    // size, leads to the item.
    std::copy_n(CEADataList.GetData() + facts.VideoCapability * CEADataList.GetItemSlotSize(),
                ReadState.VideoCapabilitySize, ReadState.VideoCapability);
}

// Takes the codes from the raw bytes behind the timings. With two timings they start at 5 + 36 =
// 41, so at most (127 - 41) / 3 = 28 are kept, whatever count byte 3 gives. Seven or more timings
// put the start past the checksum byte and nothing is kept.
void ExtensionBlockClass::KeepCoordinatedTimings() {
    const int32_t start = VTBListsOffset + DescriptorSize * Block[2];
    if (start >= ChecksumByte) return;
    ReadState.CoordinatedCount = std::min<int32_t>(Block[3], (ChecksumByte - start) / CoordinatedTimingSize);
    std::copy_n(Block.begin() + start, CoordinatedTimingSize * ReadState.CoordinatedCount,
                ReadState.Coordinated);
}

// Up to the padding, which starts with 18 zero bytes.
void ExtensionBlockClass::KeepCEADescriptors() {
    const int32_t d = Block[2];
    if (d < CEAListsOffset) return;
    // Even from the lowest start, byte 4, only six whole slots end by byte 127 (4 + 6 * 18 = 112),
    // so Descriptors cannot overflow.
    for (int32_t p = d; p + DescriptorSize <= ChecksumByte; p += DescriptorSize) {
        const uint8_t* slot = Block.data() + p;
        if (std::all_of(slot, slot + DescriptorSize, [](uint8_t b) { return b == 0; })) return;  // padding
        // A detailed timing has its pixel clock in the first two bytes; zero there marks a display
        // descriptor, which the timing list does not hold.
        if (slot[0] != 0 || slot[1] != 0) continue;
        std::copy_n(slot, DescriptorSize, ReadState.Descriptors[ReadState.DescriptorCount++]);
    }
}

// Header bytes are written as read only into a block of the tag they were read from.
bool ExtensionBlockClass::IsHeaderAsRead(uint8_t tag) const { return ReadState.Header[0] == tag; }

ExtensionBlockClass::CEAFactsClass ExtensionBlockClass::GatherCEAFacts() const {
    CEAFactsClass facts;
    for (int32_t i = 0; i < CEADataList.GetCount(); i++) {
        const int32_t kind = CEADataList.GetItemKind(i);
        // The comparison adds 0 or 1, so audio format and speaker setup blocks count alike.
        facts.AudioBlocks += kind == CEADataListClass::AudioFormats || kind == CEADataListClass::SpeakerSetup;
        facts.HDMISupport |= kind == CEADataListClass::HDMISupport;
        if (kind == CEADataListClass::VideoCapability && facts.VideoCapability < 0) facts.VideoCapability = i;
    }
    return facts;
}

// The lengths are compared first, so the byte comparison runs only over runs of the same length.
bool ExtensionBlockClass::AreTimingsAsRead() const {
    return DetailedList.GetUsedBytes() == ReadState.TimingBytes &&
           std::equal(ReadState.Timings, ReadState.Timings + ReadState.TimingBytes, DetailedList.GetData());
}

uint8_t ExtensionBlockClass::ColorFormatBits() const {
    uint8_t flags = 0;
    ColorFormats.WriteFlags(flags);
    return flags;
}

bool ExtensionBlockClass::IsVideoCapabilityAsRead(int32_t index) const {
    // No block now and none when read counts as unchanged.
    if (index < 0) return ReadState.VideoCapabilitySize == 0;
    const int32_t size = CEADataList.GetItemSize(index);
    const uint8_t* bytes = CEADataList.GetData() + index * CEADataList.GetItemSlotSize();
    return size == ReadState.VideoCapabilitySize &&
           std::equal(bytes, bytes + size, ReadState.VideoCapability);
}

// Each flag as read until what it describes changes: underscan with the video capability block,
// basic audio when audio blocks are added or all removed, the colour formats when edited or when the
// HDMI support block comes or goes, the native timing count with the timings.
uint8_t ExtensionBlockClass::CEAFlags() const {
    const CEAFactsClass facts = GatherCEAFacts();
    uint8_t kept = 0;
    if (IsHeaderAsRead(CEATag)) {
        const int32_t audio = facts.AudioBlocks;
        // With two audio blocks read, dropping to one keeps the flag as read, while three or none
        // counts as a change. A block read without audio that still has none is unchanged.
        const bool audioChanged = audio > ReadState.AudioBlocks || (audio == 0 && ReadState.AudioBlocks != 0);
        if (IsVideoCapabilityAsRead(facts.VideoCapability)) kept |= UnderscanFlag;
        if (!audioChanged) kept |= BasicAudioFlag;
        if (ColorFormatBits() == ReadState.ColorFormats && facts.HDMISupport == ReadState.HDMISupport)
            kept |= ColorFormatFlags;
        if (AreTimingsAsRead()) kept |= NativeCountFlags;
    }
    // A kept bit carries over whether it was set or clear; the others start at 0 and are derived
    // below. If byte 3 was 0xF1 and only the timings were edited, kept is 0xF0 and the result
    // 0xF0, so the native count drops to 0.
    uint8_t flags = ReadState.Header[CEAFlagsByte] & kept;
    // The colour formats are written only beside an HDMI support block; without one, changed
    // colour bits stay 0.
    if (!(kept & ColorFormatFlags) && facts.HDMISupport) ColorFormats.WriteFlags(flags);
    if (!(kept & BasicAudioFlag) && facts.AudioBlocks > 0) flags |= BasicAudioFlag;
    if (!(kept & UnderscanFlag) && CEADataList.HasUnderscan()) flags |= UnderscanFlag;
    return flags;
}

// Used when Block is replaced from the clipboard or SavedBlock. SavedBlock stays, so CanReset
// still compares with the last block read, while ReadState is taken anew so that the header flags
// follow the new bytes.
bool ExtensionBlockClass::ReloadBlock() {
    IdentifyKind();
    PrepareLists(CurrentLists());
    DecodeCurrentKind();
    KeepReadState();
    return true;
}

void ExtensionBlockClass::EncodeTo(uint8_t* out) const {
    const KindRow* kind = CurrentKind();
    // A block of no kind has no lists to encode from, so its bytes pass through unchanged.
    if (kind == nullptr) {
        std::memcpy(out, Block.data(), BlockSize);
        return;
    }
    // The zeros serve as padding, as the whole content of a Default block and as the checksum
    // byte, which no encoder here fills in.
    std::memset(out, 0, BlockSize);
    if (kind->Encode != nullptr) (this->*kind->Encode)(out);
}

bool ExtensionBlockClass::EncodeBlock() {
    // A separate buffer is needed because EncodeTo copies from Block for a block of no kind, and
    // memcpy does not allow source and target to overlap.
    BlockBytes encoded;
    EncodeTo(encoded.data());
    Block = encoded;
    return true;
}

// Byte 2 is where the timings start, and the data blocks fill the bytes before it. With 20 there,
// bytes 4 to 19 are data and 20 to 126 timings. A value below 4 means neither is present; one
// above 127 is cut to 127, leaving no timings.
void ExtensionBlockClass::DecodeCEA() {
    const int32_t d = Block[2];
    if (d < CEAListsOffset) {
        DetailedList.DeleteAll();
        CEADataList.DeleteAll();
    } else {
        const int32_t descriptors = std::min(d, ChecksumByte);
        DetailedList.ReadRun(Block.data() + descriptors, ChecksumByte - descriptors);
        CEADataList.DecodeCollection(Block.data() + CEAListsOffset, std::min(d - CEAListsOffset, CEARoom));
    }
    // Depends on the data blocks just decoded: without HDMI support the colour bits stay out of
    // the list and only ReadState's header byte holds them.
    if (CEADataList.HasHDMISupport()) ColorFormats.ReadFlags(Block[3]);
}

// The data blocks come first and the timings directly after, so 16 data bytes put the timings at
// 20. The revision is always written as 3, whatever was read.
void ExtensionBlockClass::EncodeCEA(uint8_t* out) const {
    out[0] = CEATag;
    out[1] = CEARevision;
    const int32_t p = std::min(CEADataList.GetUsedBytes() + CEAListsOffset, ChecksumByte);
    DetailedList.WriteRun(out + p, std::min(DetailedList.GetUsedBytes(), ChecksumByte - p));
    // The display descriptors read among the timings follow them where there is room.
    int32_t q = p + DetailedList.GetUsedBytes();
    // With 16 data bytes and two timings, q starts at 20 + 36 = 56. Three descriptors fit, ending
    // at 110; a fourth would end at 128, past the checksum byte, and is dropped with those after
    // it.
    for (int32_t i = 0; IsHeaderAsRead(CEATag) && i < ReadState.DescriptorCount; i++, q += DescriptorSize) {
        if (q + DescriptorSize > ChecksumByte) break;
        std::copy_n(ReadState.Descriptors[i], DescriptorSize, out + q);
    }
    const int32_t n = std::min(CEADataList.GetUsedBytes(), CEARoom);
    if (CEADataList.EncodeCollection(out + CEAListsOffset, n))
        out[2] = static_cast<uint8_t>(n + CEAListsOffset);
    out[CEAFlagsByte] = CEAFlags();
}

void ExtensionBlockClass::DecodeVTB() {
    DetailedList.ReadRun(Block.data() + VTBListsOffset, std::min(DescriptorSize * Block[2], VTBRoom));
    // The coordinated video timing descriptors are skipped here and kept with the block as read.
    const int32_t end = VTBListsOffset + DescriptorSize * Block[2] + CoordinatedTimingSize * Block[3];
    // Counts that run past the block move the start to the checksum byte, which makes the length
    // below 0 instead of negative.
    const int32_t start = end < BlockSize ? end : ChecksumByte;
    StandardList.ReadRun(Block.data() + start, std::min(StandardCodeSize * Block[4], ChecksumByte - start));
}

void ExtensionBlockClass::EncodeVTB(uint8_t* out) const {
    out[0] = VTBTag;
    out[1] = VTBVersion;
    if (DetailedList.WriteRun(out + VTBListsOffset, std::min(DetailedList.GetUsedBytes(), VTBRoom)))
        out[2] = static_cast<uint8_t>(DetailedList.GetCount());
    // The coordinated video timing codes as read follow the timings while the lists leave room.
    int32_t end = DetailedList.GetUsedBytes() + VTBListsOffset;
    const int32_t coordinated =
        IsHeaderAsRead(VTBTag) ? CoordinatedTimingSize * ReadState.CoordinatedCount : 0;
    // All or nothing, and the editable lists come first. Four timings end at 77, and ten
    // coordinated codes take that to 107. Ten standard codes then end at exactly 127 and all fit;
    // with eleven the coordinated codes are left out and byte 3 stays 0.
    if (coordinated > 0 && end + coordinated + StandardList.GetUsedBytes() <= ChecksumByte) {
        std::copy_n(ReadState.Coordinated, coordinated, out + end);
        out[3] = static_cast<uint8_t>(ReadState.CoordinatedCount);
        end += coordinated;
    }
    const int32_t p = end >= BlockSize ? ChecksumByte : end;
    if (StandardList.WriteRun(out + p, std::min(StandardList.GetUsedBytes(), ChecksumByte - p)))
        out[4] = static_cast<uint8_t>(StandardList.GetCount());
}

// Byte 2 is the length of the section's data, cut to the room so that a larger value cannot read
// past the block.
void ExtensionBlockClass::DecodeDisplayID() {
    DIDDataList.DecodeCollection(Block.data() + DisplayIDDataOffset,
                                 std::min<int32_t>(Block[2], DisplayIDRoom));
}

void ExtensionBlockClass::EncodeDisplayID(uint8_t* out) const {
    out[0] = DisplayIDTag;
    const bool asRead = IsHeaderAsRead(DisplayIDTag);
    // The version and product type survive from a block read as DisplayID; a block changed to this
    // kind gets the defaults.
    out[DisplayIDVersionByte] = asRead ? ReadState.Header[DisplayIDVersionByte] : DisplayIDVersion;
    out[DisplayIDProductTypeByte] = asRead ? ReadState.Header[DisplayIDProductTypeByte] : 0;
    const int32_t n = std::min(DIDDataList.GetUsedBytes(), DisplayIDRoom);
    if (!DIDDataList.EncodeCollection(out + DisplayIDDataOffset, n)) return;
    out[2] = static_cast<uint8_t>(n);
    uint8_t sum = 0;
    // The section sum leaves out the extension tag at byte 0 and covers bytes 1 to 4 + n. The
    // checksum is its negation modulo 256: a sum of 0x30 gives 0xD0, and the two add up to 0.
    for (int32_t i = 1; i < DisplayIDDataOffset + n; i++) sum = static_cast<uint8_t>(sum + out[i]);
    out[DisplayIDDataOffset + n] = static_cast<uint8_t>(-sum);
}

// Two timings and 16 data bytes leave 123 - 36 - 16 = 71. The result can be negative just after a
// change of kind, which SetKind relies on. Kept display descriptors are not counted, as they only
// fill space left over.
int32_t ExtensionBlockClass::CEAFreeBytes() const {
    return CEARoom - DescriptorSize * DetailedList.GetCount() - CEADataList.GetUsedBytes();
}

int32_t ExtensionBlockClass::VTBFreeBytes() const {
    return VTBRoom - DescriptorSize * DetailedList.GetCount() - StandardCodeSize * StandardList.GetCount();
}

int32_t ExtensionBlockClass::DisplayIDFreeBytes() const { return DisplayIDRoom - DIDDataList.GetUsedBytes(); }

// Each list may grow into what the other leaves: 16 data bytes limit the timings to 107 bytes, so
// five of 18 bytes. The limits are a snapshot and must be moved again after either list changes.
void ExtensionBlockClass::MoveCEALimits() {
    DetailedList.SetMaxBytes(CEARoom - CEADataList.GetUsedBytes());
    CEADataList.SetMaxBytes(CEARoom - DetailedList.GetUsedBytes());
}

void ExtensionBlockClass::MoveVTBLimits() {
    DetailedList.SetMaxBytes(VTBRoom - StandardList.GetUsedBytes());
    StandardList.SetMaxBytes(VTBRoom - DetailedList.GetUsedBytes());
}

void ExtensionBlockClass::MoveDisplayIDLimits() { DIDDataList.SetMaxBytes(DisplayIDRoom); }

bool ExtensionBlockClass::EmptyCEAData() { return CEADataList.DeleteAll(); }

bool ExtensionBlockClass::EmptyStandard() { return StandardList.DeleteAll(); }

int32_t ExtensionBlockClass::GetKind() const { return IsKnownKind() ? Kind : NoKind; }

// Lists shared by both kinds carry over, and those of the old kind keep their items for a change
// back. Block is not encoded here.
bool ExtensionBlockClass::SetKind(int32_t kind) {
    Kind = kind;
    Tag = IsKnownKind() ? Kinds[kind].Tag : Blank;
    PrepareLists(CurrentLists());
    const KindRow* row = CurrentKind();
    // Six timings and 20 data bytes give 123 - 108 - 20 = -5, so the data blocks are emptied. That
    // is enough, because the timings alone take at most 108 bytes.
    if (row != nullptr && row->MakeRoom != nullptr && GetFreeBytes() < 0) (this->*row->MakeRoom)();
    return true;
}

bool ExtensionBlockClass::GetKindName(int32_t index, char* out, int32_t size) {
    if (index < 0 || index >= KindCount) return false;
    return FormatText(out, size, "%s", Kinds[index].Name);
}

bool ExtensionBlockClass::DescribeCEA(char* out, int32_t size) const {
    const int32_t detailed = DetailedList.GetCount();
    const int32_t blocks = CEADataList.GetCount();
    const char* suffix = "";
    // HDMI 2.0 is looked for only once HDMI support is found, so the suffix is empty for a block
    // without it.
    if (CEADataList.HasHDMISupport()) suffix = CEADataList.HasHDMI2Support() ? " (HDMI 2.0)" : " (HDMI)";
    return FormatText(out, size, "CEA-861: %d detailed resolution%s, %d data block%s%s", detailed,
                      PluralSuffix(detailed), blocks, PluralSuffix(blocks), suffix);
}

bool ExtensionBlockClass::DescribeVTB(char* out, int32_t size) const {
    const int32_t detailed = DetailedList.GetCount();
    const int32_t standard = StandardList.GetCount();
    return FormatText(out, size, "VTB-EXT: %d detailed resolution%s, %d standard resolution%s", detailed,
                      PluralSuffix(detailed), standard, PluralSuffix(standard));
}

bool ExtensionBlockClass::DescribeDisplayID(char* out, int32_t size) const {
    const int32_t blocks = DIDDataList.GetCount();
    return FormatText(out, size, "DisplayID: %d data block%s", blocks, PluralSuffix(blocks));
}

// Goes by Tag rather than Kind. Tag 0 has a kind but no Describe, so its text comes from TagTexts;
// a tag found in neither table is shown in decimal, 0x30 as 48.
bool ExtensionBlockClass::GetDescription(char* out, int32_t size) const {
    const int32_t kind = KindOfTag(Tag);
    if (kind != NoKind && Kinds[kind].Describe != nullptr) return (this->*Kinds[kind].Describe)(out, size);
    for (const TagText& text : TagTexts)
        if (text.Tag == Tag) return FormatText(out, size, "%s", text.Text);
    return FormatText(out, size, "Other extension block (%d)", Tag);
}

bool ExtensionBlockClass::IsKnownKind() const { return Kind >= 0 && Kind < KindCount; }

bool ExtensionBlockClass::IsDataKind() const { return IsKnownKind() && Kind != Default; }

// A Default block and a block of no kind both report 0, as neither has lists to fill.
int32_t ExtensionBlockClass::GetFreeBytes() const {
    const KindRow* kind = CurrentKind();
    return kind != nullptr && kind->FreeBytes != nullptr ? (this->*kind->FreeBytes)() : 0;
}

// Not const, because it may empty a stale list and move limits. Fetch the list again after editing
// another list of the block: a reference held from before keeps working with the old limit until
// the limits move.
DetailedResolutionListClass& ExtensionBlockClass::GetDetailedList() {
    PrepareLists(DetailedBit);
    MoveLimits();
    return DetailedList;
}

CEADataListClass& ExtensionBlockClass::GetCEADataList() {
    PrepareLists(CEADataBit);
    MoveLimits();
    return CEADataList;
}

StandardResolutionListClass& ExtensionBlockClass::GetStandardList() {
    PrepareLists(StandardBit);
    MoveLimits();
    return StandardList;
}

DIDDataListClass& ExtensionBlockClass::GetDIDDataList() {
    PrepareLists(DIDDataBit);
    MoveLimits();
    return DIDDataList;
}

// No limits move here, since the colour formats live in the header's flags byte and take no room
// from the lists.
ColorFormatListClass& ExtensionBlockClass::GetColorFormats() {
    PrepareLists(ColorFormatsBit);
    return ColorFormats;
}

void ExtensionBlockClass::MoveLimits() {
    const KindRow* kind = CurrentKind();
    if (kind != nullptr && kind->MoveLimits != nullptr) (this->*kind->MoveLimits)();
}

bool ExtensionBlockClass::CEATakenSlotCaption(int32_t index, char* out, int32_t size) {
    return DetailedList.GetTakenSlotCaption(index, out, size, CEADataList.GetFreeBytes(),
                                            DetailedResolutionListClass::TakenSlotVariant::CEABlock);
}

bool ExtensionBlockClass::VTBTakenSlotCaption(int32_t index, char* out, int32_t size) {
    return DetailedList.GetTakenSlotCaption(index, out, size, StandardList.GetFreeSlots(),
                                            DetailedResolutionListClass::TakenSlotVariant::VTBBlock);
}

bool ExtensionBlockClass::GetTakenSlotCaption(int32_t index, char* out, int32_t size) {
    // The captions depend on the space free in the other list, so the limits are brought up to
    // date first.
    MoveLimits();
    const KindRow* kind = CurrentKind();
    return kind != nullptr && kind->TakenSlotCaption != nullptr &&
           (this->*kind->TakenSlotCaption)(index, out, size);
}

// Encodes first so that edits still only in the lists take part in the comparison; this changes
// Block, hence not const.
bool ExtensionBlockClass::IsClipboardDifferent() {
    EncodeBlock();
    return Clipboard::Get().Bytes != Block;
}

// The first copy is always allowed; later ones only when they would change the clipboard.
bool ExtensionBlockClass::CanCopy() { return !Clipboard::Get().Exists || IsClipboardDifferent(); }

bool ExtensionBlockClass::Copy() {
    EncodeBlock();
    Clipboard::Get().Bytes = Block;
    Clipboard::Get().Exists = true;
    return true;
}

bool ExtensionBlockClass::CanPaste() { return Clipboard::Get().Exists && IsClipboardDifferent(); }

// The pasted bytes bring their own kind, which replaces the current one. SavedBlock is untouched,
// so Reset can undo the paste.
bool ExtensionBlockClass::Paste() {
    if (!Clipboard::Get().Exists) return false;
    Block = Clipboard::Get().Bytes;
    return ReloadBlock();
}

void ExtensionBlockClass::ResetClipboard() { Clipboard::Reset(); }

bool ExtensionBlockClass::CanReset() {
    EncodeBlock();
    return Block != SavedBlock;
}

// Returns to the normalised block of the last Read, or to the empty CEA-861 block when there was
// none, and brings back its kind as well.
bool ExtensionBlockClass::Reset() {
    Block = SavedBlock;
    return ReloadBlock();
}
