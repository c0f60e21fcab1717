/*
 * Moves the 4:2:2 and 4:4:4 flags between a header byte and two bools, and holds a saved pair that
 * SaveState takes, CanReset compares with and Reset brings back.
 */
#include "ColorFormatListClass.h"

namespace {

constexpr uint8_t YCbCr422Bit = 0x10;
constexpr uint8_t YCbCr444Bit = 0x20;

}  // namespace

void ColorFormatListClass::ReadFlags(uint8_t byte) {
    YCbCr422 = (byte & YCbCr422Bit) != 0;
    YCbCr444 = (byte & YCbCr444Bit) != 0;
}

void ColorFormatListClass::WriteFlags(uint8_t& byte) const {
    // The two bits are cleared first, so a false flag also erases an old 1: 0x83 with both flags
    // set becomes 0xB3, and 0xB3 with both clear becomes 0x83.
    byte = static_cast<uint8_t>((byte & ~(YCbCr422Bit | YCbCr444Bit)) | (YCbCr422 ? YCbCr422Bit : 0) |
                                (YCbCr444 ? YCbCr444Bit : 0));
}

void ColorFormatListClass::CopyFlagsTo(ColorFormatListClass& other) const { other.CopyFlagsFrom(*this); }

void ColorFormatListClass::CopyFlagsFrom(const ColorFormatListClass& other) {
    YCbCr422 = other.YCbCr422;
    YCbCr444 = other.YCbCr444;
}

bool ColorFormatListClass::SaveState() {
    SavedYCbCr422 = ReplacedYCbCr422 = YCbCr422;
    SavedYCbCr444 = ReplacedYCbCr444 = YCbCr444;
    return true;
}

bool ColorFormatListClass::CanReset() const { return YCbCr422 != SavedYCbCr422 || YCbCr444 != SavedYCbCr444; }

bool ColorFormatListClass::Reset() {
    // The current values must be put aside before the saved ones overwrite them.
    ReplacedYCbCr422 = YCbCr422;
    ReplacedYCbCr444 = YCbCr444;
    YCbCr422 = SavedYCbCr422;
    YCbCr444 = SavedYCbCr444;
    return true;
}
