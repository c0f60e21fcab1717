/*
 * Keeps the two flag bytes of the block as they were read and changes single bits of them through
 * the flag helpers. Nine colorimetry indexes span both bytes, so index 8 is redirected to the
 * metadata byte.
 */
#include "ColorimetryClass.h"

#include "DataBlockFormat.h"
#include "FlagBits.h"

namespace {

constexpr int32_t ColorimetryTagCode = 5;
constexpr int32_t BlockSize = 4;
constexpr int32_t ColorimetryMask = 0xFF;  // indexes 0 to 7 are the bits of byte 2
constexpr int32_t DCIP3Index = 8;
constexpr int32_t DCIP3Bit = 7;  // of byte 3
constexpr int32_t DCIP3Mask = 1 << DCIP3Bit;
constexpr int32_t MetadataMask = 0x0F;

}  // namespace

bool ColorimetryClass::Read(const uint8_t* data, int32_t size) {
    // A block longer than four bytes is accepted, but only bytes 2 and 3 are used. On failure both
    // flag bytes keep their values.
    if (!DataBlockFormat::IsExtendedBlockOf(data, size, ColorimetryTagCode, BlockSize)) return false;
    ColorimetryFlags = data[2];
    MetadataFlags = data[3];
    return true;
}

bool ColorimetryClass::Write(uint8_t* data, int32_t size) const {
    using namespace DataBlockFormat;
    if (!ClearRoom(data, size, BlockSize)) return false;
    // The length counts the extended tag byte and both flag bytes: 7 << 5 | 3 gives 0xE3.
    data[0] = Header(ExtendedTagCode, BlockSize - 1);
    data[1] = ColorimetryTagCode;
    data[2] = ColorimetryFlags;
    data[3] = MetadataFlags;
    return true;
}

bool ColorimetryClass::GetColorimetry(int32_t index) const {
    if (index == DCIP3Index) return GetFlagBit(MetadataFlags, DCIP3Mask, DCIP3Bit);
    return GetFlagBit(ColorimetryFlags, ColorimetryMask, index);
}

bool ColorimetryClass::SetColorimetry(int32_t index, bool flag) {
    if (index == DCIP3Index) return SetFlagBit(MetadataFlags, DCIP3Mask, DCIP3Bit, flag);
    return SetFlagBit(ColorimetryFlags, ColorimetryMask, index, flag);
}

bool ColorimetryClass::GetMetadata(int32_t index) const {
    // The mask limits the index to bits 0 to 3, so bit 7 is reached only as colorimetry index 8.
    return GetFlagBit(MetadataFlags, MetadataMask, index);
}

bool ColorimetryClass::SetMetadata(int32_t index, bool flag) {
    return SetFlagBit(MetadataFlags, MetadataMask, index, flag);
}
