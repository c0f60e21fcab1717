#pragma once

#include <cstdint>

// The YCbCr support flags of a CEA-861 block header (byte 3): 4:2:2 in bit 4, 4:4:4 in bit 5,
// with a saved state for Reset.
class ColorFormatListClass {
public:
    void ReadFlags(uint8_t byte);
    // Replaces bits 5 and 4 of byte by the flags; the other bits stay.
    void WriteFlags(uint8_t& byte) const;

    bool GetYCbCr422() const { return YCbCr422; }
    void SetYCbCr422(bool value) { YCbCr422 = value; }
    bool GetYCbCr444() const { return YCbCr444; }
    void SetYCbCr444(bool value) { YCbCr444 = value; }

    void CopyFlagsTo(ColorFormatListClass& other) const;
    void CopyFlagsFrom(const ColorFormatListClass& other);

    bool SaveState();
    bool CanReset() const;
    bool Reset();

private:
    bool YCbCr422 = false;
    bool SavedYCbCr422 = false;
    bool ReplacedYCbCr422 = false;
    bool YCbCr444 = false;
    bool SavedYCbCr444 = false;
    bool ReplacedYCbCr444 = false;
};
