#include "BitListClass.h"

#include <algorithm>

BitListClass::BitListClass(int32_t size, const uint8_t* mask)
    : Size(size),
      BitCount(size * 8),
      Mask(mask, mask + size),
      Bits(static_cast<size_t>(size), 0),
      SavedBits(static_cast<size_t>(size), 0),
      ReplacedBits(static_cast<size_t>(size), 0) {}

bool BitListClass::Read(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < Size) return false;
    for (int32_t i = 0; i < Size; i++) Bits[i] = data[i] & Mask[i];
    return true;
}

bool BitListClass::Write(uint8_t* data, int32_t size) const {
    if (data == nullptr || size < Size) return false;
    std::copy(Bits.begin(), Bits.end(), data);
    return true;
}

static uint8_t BitMask(int32_t i) { return static_cast<uint8_t>(0x80 >> (i % 8)); }

bool BitListClass::GetBit(int32_t i) const {
    if (i < 0 || i >= BitCount) return false;
    return (Bits[i / 8] & BitMask(i)) != 0;
}

bool BitListClass::SetBit(int32_t i, bool value) {
    if (i < 0 || i >= BitCount) return false;
    if (value)
        Bits[i / 8] |= BitMask(i);
    else
        Bits[i / 8] &= static_cast<uint8_t>(~BitMask(i));
    return true;
}

bool BitListClass::CanSetAll() const { return Bits != Mask; }

bool BitListClass::SetAll() {
    Bits = Mask;
    return true;
}

bool BitListClass::CanClearAll() const {
    return std::any_of(Bits.begin(), Bits.end(), [](uint8_t b) { return b != 0; });
}

bool BitListClass::ClearAll() {
    std::fill(Bits.begin(), Bits.end(), 0);
    return true;
}

bool BitListClass::SaveState() {
    SavedBits = Bits;
    ReplacedBits = Bits;
    return true;
}

bool BitListClass::CanReset() const { return Bits != SavedBits; }

bool BitListClass::Reset() {
    ReplacedBits = Bits;
    Bits = SavedBits;
    return true;
}
