/*
 * Holds the content of a DisplayID tiled display topology block as plain numbers and text, and
 * converts it from and to bytes. Setters store integers as given; ranges are checked on request by
 * IsValid. Write cuts integer fields to their bits rather than refusing them, but leaves an
 * invalid product or serial ID as zeros. Tables describe where the tile and size fields lie, and
 * Read and Write walk the same tables, so a layout change there reaches both.
 */
#include "TiledDisplayTopologyClass.h"

#include "HexDigits.h"

#include <cstring>
#include <iterator>

#include "Blank.h"

namespace {

constexpr uint8_t Tag = 0x12;
// Together with the 3 header bytes this makes BlockSize, 25.
constexpr uint8_t PayloadLength = 22;
// The largest value that fits the four serial bytes.
constexpr int64_t MaxSerialID = 4294967295;

struct FieldRange {
    int32_t Min;
    int32_t Max;
    int32_t Initial;
};

// Indexed by TiledDisplayTopologyClass::Field.
constexpr FieldRange Ranges[TiledDisplayTopologyClass::FieldCount] = {
    {0, 1, 1},          // SingleEnclosure
    {0, 3, 1},          // SingleTileBehavior
    {0, 1, 1},          // MultipleTileBehavior
    {1, 64, 1},         // HTiles
    {1, 64, 1},         // VTiles
    {1, 64, 1},         // HLocation
    {1, 64, 1},         // VLocation
    {1, 65536, Blank},  // HSize
    {1, 65536, Blank},  // VSize
    {0, 255, 0},        // PixelMultiplier
    {0, 255, 0},        // TopBezelSize
    {0, 255, 0},        // BottomBezelSize
    {0, 255, 0},        // RightBezelSize
    {0, 255, 0},        // LeftBezelSize
};

// A tile count or location less 1 is six bits: the low four in byte 4 or 5, the high two in byte 6.
struct TileLayout {
    // The shifts give the lowest bit of each part within its byte. HTiles 20 is stored as 19, so 3
    // goes to bits 4 to 7 of byte 4 and 1 to bits 6 and 7 of byte 6.
    TiledDisplayTopologyClass::Field Field;
    int32_t LowByte;
    int32_t LowShift;
    int32_t HighShift;
};

constexpr TileLayout Tiles[] = {
    {TiledDisplayTopologyClass::HTiles, 4, 4, 6},
    {TiledDisplayTopologyClass::VTiles, 4, 0, 4},
    {TiledDisplayTopologyClass::HLocation, 5, 4, 2},
    {TiledDisplayTopologyClass::VLocation, 5, 0, 0},
};
constexpr int32_t TileHighByte = 6;

// A tile size less 1, little-endian.
struct SizeLayout {
    // Offset is that of the low byte: HSize 3840 is stored as 3839, 0EFF hex, so byte 7 gets FF
    // and byte 8 gets 0E.
    TiledDisplayTopologyClass::Field Field;
    int32_t Offset;
};

constexpr SizeLayout Sizes[] = {
    {TiledDisplayTopologyClass::HSize, 7},
    {TiledDisplayTopologyClass::VSize, 9},
};

// Listed in byte order from BezelOffset on; reordering the entries would change the layout of the
// block.
constexpr TiledDisplayTopologyClass::Field Bezels[] = {
    TiledDisplayTopologyClass::PixelMultiplier, TiledDisplayTopologyClass::TopBezelSize,
    TiledDisplayTopologyClass::BottomBezelSize, TiledDisplayTopologyClass::RightBezelSize,
    TiledDisplayTopologyClass::LeftBezelSize,
};
constexpr int32_t BezelCount = static_cast<int32_t>(std::size(Bezels));
constexpr int32_t BezelOffset = 11;

constexpr int32_t ManufacturerOffset = 16;
constexpr int32_t ProductCodeOffset = 19;
constexpr int32_t SerialOffset = 21;

// The value less 1 without overflow for any stored value; only its low bits are written.
uint32_t LessOne(int32_t value) { return static_cast<uint32_t>(value) - 1u; }

// Clearing all 8 bytes first keeps the text terminated and leaves no rest of a longer one. from
// must not be the buffer itself, which is already empty when it is read.
void CopyText(char* to, const char* from) {
    std::memset(to, 0, TiledDisplayTopologyClass::ProductIDLength + 1);
    for (int32_t i = 0; from != nullptr && i < TiledDisplayTopologyClass::ProductIDLength && from[i] != 0;
         i++)
        to[i] = from[i];
}

}  // namespace

// The two sizes and the serial ID start as Blank, the other fields at values inside their ranges.
TiledDisplayTopologyClass::TiledDisplayTopologyClass() : SerialID(Blank) {
    for (int32_t f = 0; f < FieldCount; f++) Fields[f] = Ranges[f].Initial;
    CopyText(ProductID, nullptr);
    CopyText(DefaultProductID, nullptr);
}

int32_t TiledDisplayTopologyClass::Get(Field field) const { return IsKnownField(field) ? Fields[field] : 0; }

void TiledDisplayTopologyClass::Set(Field field, int32_t value) {
    if (IsKnownField(field)) Fields[field] = value;
}

bool TiledDisplayTopologyClass::IsValid(Field field) const {
    return IsKnownField(field) && Fields[field] >= Ranges[field].Min && Fields[field] <= Ranges[field].Max;
}

void TiledDisplayTopologyClass::SetProductID(const char* text) { CopyText(ProductID, text); }

void TiledDisplayTopologyClass::SetDefaultProductID(const char* text) { CopyText(DefaultProductID, text); }

void TiledDisplayTopologyClass::ResetProductID() { CopyText(ProductID, DefaultProductID); }

bool TiledDisplayTopologyClass::IsProductIDChanged() const {
    return std::strcmp(ProductID, DefaultProductID) != 0;
}

// Exactly seven characters: three for the manufacturer, not checked further, then four hexadecimal
// digits of the product code.
bool TiledDisplayTopologyClass::IsProductIDValid() const {
    return std::strlen(ProductID) == ProductIDLength && AreHexDigits(ProductID, 3, ProductIDLength);
}

bool TiledDisplayTopologyClass::IsSerialIDValid() const { return SerialID >= 0 && SerialID <= MaxSerialID; }

bool TiledDisplayTopologyClass::IsValid() const {
    for (int32_t f = 0; f < FieldCount; f++)
        if (!IsValid(static_cast<Field>(f))) return false;
    return IsProductIDValid() && IsSerialIDValid();
}

// The text is cleared first, so a zero among the manufacturer bytes leaves it shorter than seven
// characters and IsProductIDValid turns false.
void TiledDisplayTopologyClass::ReadTopologyID(const uint8_t* block) {
    CopyText(ProductID, nullptr);
    for (int32_t i = 0; i < 3; i++) {
        // A zero byte ends the text early.
        if (block[ManufacturerOffset + i] == 0) return;
        ProductID[i] = static_cast<char>(block[ManufacturerOffset + i]);
    }
    static const char Digits[] = "0123456789ABCDEF";
    // The product code is little-endian but shown high byte first: the bytes 34 12 become the text
    // 1234.
    const uint8_t high = block[ProductCodeOffset + 1];
    const uint8_t low = block[ProductCodeOffset];
    ProductID[3] = Digits[high >> 4];
    ProductID[4] = Digits[high & 15];
    ProductID[5] = Digits[low >> 4];
    ProductID[6] = Digits[low & 15];
}

// With an invalid text nothing is stored, so these five bytes stay as Write cleared them.
void TiledDisplayTopologyClass::WriteTopologyID(uint8_t* block) const {
    if (!IsProductIDValid()) return;
    for (int32_t i = 0; i < 3; i++) block[ManufacturerOffset + i] = static_cast<uint8_t>(ProductID[i]);
    block[ProductCodeOffset + 1] = HexByte(ProductID + 3);
    block[ProductCodeOffset] = HexByte(ProductID + 5);
}

bool TiledDisplayTopologyClass::Read(const uint8_t* data, int32_t size) {
    // A longer payload is accepted and its extra bytes are ignored. These checks come before the
    // first store, so a refused block changes no field.
    if (data == nullptr || size < BlockSize || data[0] != Tag || data[2] < PayloadLength) return false;
    const uint8_t flags = data[3];
    Fields[SingleEnclosure] = flags >> 7;
    const int32_t single = flags & 7;
    // Three bits can also hold 4 to 7, which lie outside the valid range and read as 0; the next
    // field treats 2 and 3 likewise.
    Fields[SingleTileBehavior] = single > 3 ? 0 : single;
    const int32_t multiple = (flags >> 3) & 3;
    Fields[MultipleTileBehavior] = multiple > 1 ? 0 : multiple;
    for (const TileLayout& t : Tiles)
        Fields[t.Field] =
            ((data[t.LowByte] >> t.LowShift) & 15) + 16 * ((data[TileHighByte] >> t.HighShift) & 3) + 1;
    for (const SizeLayout& s : Sizes) Fields[s.Field] = data[s.Offset] + 256 * data[s.Offset + 1] + 1;
    for (int32_t i = 0; i < BezelCount; i++) Fields[Bezels[i]] = data[BezelOffset + i];
    ReadTopologyID(data);
    SerialID = 0;
    // Built from the highest byte down: 78 56 34 12 gives 12345678 hex. The 64-bit type keeps
    // values from 80000000 hex on positive.
    for (int32_t i = 3; i >= 0; i--) SerialID = SerialID * 256 + data[SerialOffset + i];
    return true;
}

bool TiledDisplayTopologyClass::Write(uint8_t* data, int32_t size) const {
    if (data == nullptr || size < BlockSize) return false;
    // Clears all size bytes, not just the 25 of the block, so size must not reach into
    // neighbouring data. The zeros are also needed because the tile bits are OR-ed in below.
    std::memset(data, 0, static_cast<size_t>(size));
    data[0] = Tag;
    data[1] = 0;
    data[2] = PayloadLength;
    // Bit 6 is set for a nonzero pixel multiplier; Read ignores it and takes byte 11 as it is. The
    // initial values give 89 hex: 80 for the enclosure, 8 and 1 for the two behaviors.
    data[3] =
        static_cast<uint8_t>((Fields[SingleEnclosure] & 1) << 7 | (Fields[PixelMultiplier] != 0 ? 64 : 0) |
                             (Fields[MultipleTileBehavior] & 3) << 3 | (Fields[SingleTileBehavior] & 7));
    for (const TileLayout& t : Tiles) {
        const uint32_t value = LessOne(Fields[t.Field]);
        data[t.LowByte] |= static_cast<uint8_t>((value & 15) << t.LowShift);
        data[TileHighByte] |= static_cast<uint8_t>(((value >> 4) & 3) << t.HighShift);
    }
    for (const SizeLayout& s : Sizes) {
        const uint32_t value = LessOne(Fields[s.Field]);
        data[s.Offset] = static_cast<uint8_t>(value);
        data[s.Offset + 1] = static_cast<uint8_t>(value >> 8);
    }
    for (int32_t i = 0; i < BezelCount; i++) data[BezelOffset + i] = static_cast<uint8_t>(Fields[Bezels[i]]);
    WriteTopologyID(data);
    if (IsSerialIDValid())
        for (int32_t i = 0; i < 4; i++) data[SerialOffset + i] = static_cast<uint8_t>(SerialID >> (8 * i));
    return true;
}
