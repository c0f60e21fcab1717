/*
 * Keeps flag bits in one vector of four equal parts, which the copying and comparing methods
 * address by their offsets. Read lets through only bits of the mask, and SetAll copies the mask
 * itself. SaveState sets the state that Reset returns to, and the Can methods tell whether the
 * matching action would change the bits.
 */
#include "BitListClass.h"

#include <algorithm>

// All parts but the mask start as zeros, so a Reset before the first SaveState clears the bits.
BitListClass::BitListClass(int32_t size, const uint8_t* mask)
    : Size(size), BitCount(size * 8), Storage(4 * static_cast<size_t>(size), 0) {
    std::copy(mask, mask + size, Storage.begin());
}

bool BitListClass::Read(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < Size) return false;
    for (int32_t i = 0; i < Size; i++) Bits()[i] = data[i] & Mask()[i];
    return true;
}

bool BitListClass::Write(uint8_t* data, int32_t size) const {
    if (data == nullptr || size < Size) return false;
    CopyBits(Bits(), data);
    return true;
}

// Bits count from the most significant one: bit 10 is 0x80 >> 2 = 0x20 in byte 1.
static uint8_t BitMask(int32_t i) { return static_cast<uint8_t>(0x80 >> (i % 8)); }

bool BitListClass::GetBit(int32_t i) const {
    if (i < 0 || i >= BitCount) return false;
    return (Bits()[i / 8] & BitMask(i)) != 0;
}

bool BitListClass::SetBit(int32_t i, bool value) {
    if (i < 0 || i >= BitCount) return false;
    if (value)
        Bits()[i / 8] |= BitMask(i);
    else
        Bits()[i / 8] &= static_cast<uint8_t>(~BitMask(i));
    return true;
}

bool BitListClass::CanSetAll() const { return !BitsEqual(Bits(), Mask()); }

bool BitListClass::SetAll() {
    CopyBits(Mask(), Bits());
    return true;
}

bool BitListClass::CanClearAll() const {
    return std::any_of(Bits(), Bits() + Size, [](uint8_t b) { return b != 0; });
}

bool BitListClass::ClearAll() {
    std::fill(Bits(), Bits() + Size, 0);
    return true;
}

bool BitListClass::SaveState() {
    CopyBits(Bits(), SavedBits());
    CopyBits(Bits(), ReplacedBits());
    return true;
}

bool BitListClass::CanReset() const { return !BitsEqual(Bits(), SavedBits()); }

bool BitListClass::Reset() {
    // The current bits must be put aside before the next line overwrites them.
    CopyBits(Bits(), ReplacedBits());
    CopyBits(SavedBits(), Bits());
    return true;
}
