/*
 * Gives DisplayID data blocks their kinds, names and short summaries on top of the generic block
 * list. A constant table holds one row per kind, and GetItemKind maps the tag and size of a stored
 * block to a row. Naming, summarising and the editing check all go through that kind, so a block
 * that is too short for its tag is treated as Other in all three. The list itself, with its
 * decoding and budgets, lives in the base class and is driven by the 3-byte header layout defined
 * here.
 */
#include "DIDDataListClass.h"

#include <algorithm>

#include "KindTable.h"
#include "PluralSuffix.h"
#include "TextFormat.h"
#include "TiledDisplayTopologyClass.h"

namespace {

// A DisplayID section ends in zero padding: bytes after filler that cannot be a whole block are
// padding that a monitor wrote with other bytes.
constexpr DataBlockHeaderLayout Header = {3, 2, 0xFF, 0xFF, true};
// A tag byte is 0 to 255, so -1 can never equal one.
constexpr int32_t NoTag = -1;

// The tile layouts that have a word of their own; any other shows the tile's column and row.
struct TilePlace {
    // Counts and locations are compared as the tile class returns them, with locations starting at
    // 1.
    int32_t HTiles, VTiles, HLocation, VLocation;
    const char* Suffix;
};

constexpr TilePlace TilePlaces[] = {
    {1, 1, 1, 1, ""},          {2, 1, 1, 1, " (left)"},   {2, 1, 2, 1, " (right)"},
    {3, 1, 1, 1, " (left)"},   {3, 1, 2, 1, " (center)"}, {3, 1, 3, 1, " (right)"},
    {1, 2, 1, 1, " (top)"},    {1, 2, 1, 2, " (bottom)"}, {1, 3, 1, 1, " (top)"},
    {1, 3, 1, 2, " (middle)"}, {1, 3, 1, 3, " (bottom)"},
};

// Leaves out as it is when the block cannot be read, so the caller has to empty it first. A 2x1
// layout at location 2,1 gives "2x1 (right)", while 4x2 at 3,1 has no row and gives "4x2 (3,1)".
void TileLayoutText(const uint8_t* block, int32_t blockSize, char* out, int32_t size) {
    TiledDisplayTopologyClass tile;
    if (!tile.Read(block, blockSize)) return;
    const int32_t h = tile.Get(TiledDisplayTopologyClass::HTiles);
    const int32_t v = tile.Get(TiledDisplayTopologyClass::VTiles);
    const int32_t x = tile.Get(TiledDisplayTopologyClass::HLocation);
    const int32_t y = tile.Get(TiledDisplayTopologyClass::VLocation);
    for (const TilePlace& place : TilePlaces) {
        if (place.HTiles == h && place.VTiles == v && place.HLocation == x && place.VLocation == y) {
            FormatText(out, size, "%dx%d%s", h, v, place.Suffix);
            return;
        }
    }
    FormatText(out, size, "%dx%d (%d,%d)", h, v, x, y);
}

using KindTable::SummaryFunction;

// The count of the timings of TimingSize bytes each after the header.
template <int32_t TimingSize>
void ResolutionCountSummary(const uint8_t*, int32_t size, char* out, int32_t outSize) {
    // The division drops an incomplete last timing: a 50-byte block of 20-byte timings has 47
    // payload bytes and counts 2.
    const int32_t n = (size - Header.HeaderLength) / TimingSize;
    FormatText(out, outSize, "%d resolution%s", n, PluralSuffix(n));
}

// MinSize counts the header, and 0 accepts a block of any length. A null Summary leaves the
// summary text empty.
struct KindRow {
    int32_t Kind;
    const char* Name;
    int32_t Tag;
    int32_t MinSize;
    bool Editable;
    SummaryFunction Summary;
};

using enum DIDDataListClass::Kind;

// One row per kind, in the order of DIDDataListClass::Kind.
constexpr KindRow Kinds[] = {
    {Invalid, "Invalid", NoTag, 0, false, nullptr},
    {ProductIdentification, "Product identification", 0x00, 0, false, nullptr},
    {DisplayParameters, "Display parameters", 0x01, 0, false, nullptr},
    {ColorCharacteristics, "Color characteristics", 0x02, 0, false, nullptr},
    {DetailedResolutions, "Detailed resolutions", 0x03, 0, true, ResolutionCountSummary<20>},
    {Type2Resolutions, "Type 2 resolutions", 0x04, 0, false, ResolutionCountSummary<11>},
    {Type3Resolutions, "Type 3 resolutions", 0x05, 0, false, ResolutionCountSummary<3>},
    {Type4Resolutions, "Type 4 resolutions", 0x06, 0, false, ResolutionCountSummary<1>},
    {VESAResolutions, "VESA resolutions", 0x07, 0, false, nullptr},
    {CEAResolutions, "CEA resolutions", 0x08, 0, false, nullptr},
    {RangeLimits, "Range limits", 0x09, 0, false, nullptr},
    {SerialNumber, "Serial number", 0x0A, 0, false, nullptr},
    {ASCIIString, "ASCII string", 0x0B, 0, false, nullptr},
    {DisplayDeviceData, "Display device data", 0x0C, 0, false, nullptr},
    {PowerSequencing, "Power sequencing", 0x0D, 0, false, nullptr},
    {TransferCharacteristics, "Transfer characteristics", 0x0E, 0, false, nullptr},
    {DisplayInterface, "Display interface", 0x0F, 0, false, nullptr},
    {StereoDisplayInterface, "Stereo display interface", 0x10, 0, false, nullptr},
    {Type5Resolutions, "Type 5 resolutions", 0x11, 0, false, ResolutionCountSummary<7>},
    {TiledDisplayTopology, "Tiled display topology", 0x12, TiledDisplayTopologyClass::BlockSize, true,
     TileLayoutText},
    {Type6Resolutions, "Type 6 resolutions", 0x13, 0, false, nullptr},
    {VendorSpecificData, "Vendor-specific data", 0x7F, 0, false, nullptr},
    {Other, "Other", NoTag, 0, false, nullptr},
};

// The methods below index Kinds directly by kind, so a row out of place would give a kind the
// name, tag and summary of another.
static_assert(KindTable::HasRowPerKind(Kinds, DIDDataListClass::KindCount),
              "one row per kind, in the order of the kinds");

const KindRow& RowOf(int32_t kind) { return KindTable::RowOf(Kinds, kind); }

}  // namespace

DIDDataListClass::DIDDataListClass() : DataBlockListClass(MaxBlocks, SlotSize, Header) {}

bool DIDDataListClass::CanAdd() const {
    // The count and the byte budget are separate limits: with 121 bytes allowed, a block can be
    // added at 118 used bytes but not at 119.
    return Count >= 0 && Count < MaxCount && UsedBytes >= 0 && UsedBytes + Header.HeaderLength <= MaxBytes;
}

const char* DIDDataListClass::GetKindName(int32_t kind) { return RowOf(kind).Name; }

int32_t DIDDataListClass::GetKindMinimumSize(int32_t kind) {
    // Rows with a minimum of 0 still need their header, so they report 3.
    return std::max(RowOf(kind).MinSize, Header.HeaderLength);
}

// A bad index yields Invalid, whose row exists and is not editable, so no separate range check is
// needed.
bool DIDDataListClass::CanEdit(int32_t index) const { return Kinds[GetItemKind(index)].Editable; }

int32_t DIDDataListClass::GetItemKind(int32_t index) const {
    if (!IsValidIndex(index)) return Invalid;
    const int32_t tag = Slot(index)[0];
    const int32_t size = GetItemSize(index);
    // The tag alone is not enough: a tiled topology block (tag 0x12) below its minimum size
    // matches no row and ends up as Other, named "Other (18)".
    for (int32_t kind = Invalid + 1; kind < Other; kind++)
        if (Kinds[kind].Tag == tag && size >= Kinds[kind].MinSize) return kind;
    return Other;
}

bool DIDDataListClass::GetItemName(int32_t index, char* out, int32_t size) const {
    if (!IsValidIndex(index)) return false;
    const int32_t kind = GetItemKind(index);
    if (kind == Other) return FormatText(out, size, "%s (%d)", Kinds[kind].Name, Slot(index)[0]);
    return FormatText(out, size, "%s", Kinds[kind].Name);
}

bool DIDDataListClass::GetItemSummary(int32_t index, char* out, int32_t size) const {
    // The text is emptied first because a kind may have no summary function and a summary function
    // may write nothing; both cases still return true.
    if (!IsValidIndex(index) || !FormatText(out, size, "%s", "")) return false;
    const SummaryFunction summary = Kinds[GetItemKind(index)].Summary;
    if (summary != nullptr) summary(Slot(index), GetItemSize(index), out, size);
    return true;
}
