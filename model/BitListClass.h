#pragma once

#include <algorithm>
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
    const uint8_t* GetBits() const { return Bits(); }

protected:
    // The parts of Storage, Size bytes each.
    const uint8_t* Mask() const { return Storage.data(); }
    uint8_t* Bits() { return Storage.data() + Size; }
    const uint8_t* Bits() const { return Storage.data() + Size; }
    uint8_t* SavedBits() { return Storage.data() + 2 * static_cast<size_t>(Size); }
    const uint8_t* SavedBits() const { return Storage.data() + 2 * static_cast<size_t>(Size); }
    uint8_t* ReplacedBits() { return Storage.data() + 3 * static_cast<size_t>(Size); }

    int32_t Size;
    int32_t BitCount;
    // One block for the mask, the bits and the saved and replaced bits, in this order.
    std::vector<uint8_t> Storage;

private:
    // Copies the Size bytes at from to to.
    void CopyBits(const uint8_t* from, uint8_t* to) const { std::copy(from, from + Size, to); }
    bool BitsEqual(const uint8_t* a, const uint8_t* b) const { return std::equal(a, a + Size, b); }
};
