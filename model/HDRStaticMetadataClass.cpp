/*
 * Converts between the bytes of an HDR static metadata block and editable flags and luminance
 * values. Read fills the fields and records in MaxLength how much payload the room allows, and the
 * availability checks and the caption work from that figure. SetLuminance stores a number without
 * judging it, so an unsuitable one stays visible until IsValid makes Write refuse the item.
 */
#include "HDRStaticMetadataClass.h"

#include "DataBlockFormat.h"
#include "FlagBits.h"
#include "TextFormat.h"

namespace {

constexpr int32_t HDRTagCode = 6;
constexpr int32_t FixedSize = 4;  // header, extended tag code, transfer functions, metadata types
constexpr int32_t EOTFMask = 0x0F;
constexpr int32_t MetadataTypeMask = 0x01;

// Index = number of luminance values that fit.
constexpr const char* LuminanceCaptions[] = {
    " Luminance (no space left) ",
    " Luminance (1 byte left) ",
    " Luminance (2 bytes left) ",
    " Luminance ",
};

}  // namespace

HDRStaticMetadataClass::HDRStaticMetadataClass(int32_t maxLength) : MaxLength(maxLength) {}

bool HDRStaticMetadataClass::Read(const uint8_t* data, int32_t size) {
    using namespace DataBlockFormat;
    if (data == nullptr || size < FixedSize || TagCode(data) != ExtendedTagCode) return false;
    MaxLength = size - 1;
    const int32_t length = PayloadLength(data);
    if (length < FixedSize - 1 || length > MaxLength || data[1] != HDRTagCode) return false;
    EOTFFlags = data[2];
    MetadataTypes = data[3];
    for (int32_t i = 0; i < LuminanceCount; i++) {
        const int32_t at = FixedSize + i;
        // The header sits at offset 0, so payload byte n is at offset n and at <= length means
        // that the byte exists. With length 4 only offset 4 is read and the other two values
        // become Blank; a stored zero also reads as Blank.
        Luminance[i] = at <= length && data[at] != 0 ? data[at] : Blank;
    }
    return true;
}

bool HDRStaticMetadataClass::Write(uint8_t* data, int32_t size) const {
    using namespace DataBlockFormat;
    if (!IsValid() || !ClearRoom(data, size, FixedSize)) return false;
    data[1] = HDRTagCode;
    data[2] = EOTFFlags;
    data[3] = MetadataTypes;
    int32_t end = FixedSize - 1;
    for (int32_t i = 0; i < LuminanceCount; i++) {
        const int32_t at = FixedSize + i;
        // A Blank value skips its byte but not its place: with only the second value set, end
        // becomes 5 and offset 4 stays as ClearRoom left it. Values past the room are dropped
        // without failing the call.
        if (at >= size || Luminance[i] == Blank) continue;
        data[at] = static_cast<uint8_t>(Luminance[i]);
        end = at;
    }
    data[0] = Header(ExtendedTagCode, end);
    return true;
}

bool HDRStaticMetadataClass::GetEOTF(int32_t bit) const { return GetFlagBit(EOTFFlags, EOTFMask, bit); }

bool HDRStaticMetadataClass::SetEOTF(int32_t bit, bool flag) {
    return SetFlagBit(EOTFFlags, EOTFMask, bit, flag);
}

bool HDRStaticMetadataClass::GetMetadataType(int32_t bit) const {
    return GetFlagBit(MetadataTypes, MetadataTypeMask, bit);
}

bool HDRStaticMetadataClass::SetMetadataType(int32_t bit, bool flag) {
    return SetFlagBit(MetadataTypes, MetadataTypeMask, bit, flag);
}

bool HDRStaticMetadataClass::IsLuminanceAvailable(int32_t index) const {
    return IsIndex(index) && MaxLength >= FixedSize + index;
}

int32_t HDRStaticMetadataClass::GetLuminance(int32_t index) const {
    return IsIndex(index) ? Luminance[index] : Blank;
}

bool HDRStaticMetadataClass::SetLuminance(int32_t index, int32_t value) {
    if (!IsIndex(index)) return false;
    Luminance[index] = value;
    return true;
}

bool HDRStaticMetadataClass::IsLuminanceValid(int32_t index) const {
    if (!IsIndex(index)) return false;
    const int32_t value = Luminance[index];
    return value == Blank || (value >= 1 && value <= 255);
}

bool HDRStaticMetadataClass::IsValid() const {
    for (int32_t i = 0; i < LuminanceCount; i++)
        if (!IsLuminanceValid(i)) return false;
    return true;
}

bool HDRStaticMetadataClass::GetLuminanceCaption(char* buffer, int32_t size) const {
    int32_t available = 0;
    while (IsLuminanceAvailable(available)) available++;
    return FormatText(buffer, size, "%s", LuminanceCaptions[available]);
}
