#pragma once

#include <cstdint>
#include <vector>

// A set of flag bits stored as bytes, with a mask of the bits that may be set and a saved state
// for Reset. Bit i is bit 7 - (i mod 8) of byte i / 8.
class BitListClass {
public:
    BitListClass(int32_t size, const uint8_t* mask);

    bool Read(const uint8_t* data, int32_t size);
    bool Write(uint8_t* data, int32_t size) const;
    bool GetBit(int32_t i) const;
    bool SetBit(int32_t i, bool value);
    bool CanSetAll() const;
    bool SetAll();
    bool CanClearAll() const;
    bool ClearAll();
    bool SaveState();
    bool CanReset() const;
    bool Reset();

    int32_t GetSize() const { return Size; }
    const uint8_t* GetBits() const { return Bits.data(); }

protected:
    int32_t Size;
    int32_t BitCount;
    std::vector<uint8_t> Mask;
    std::vector<uint8_t> Bits;
    std::vector<uint8_t> SavedBits;
    std::vector<uint8_t> ReplacedBits;
};
