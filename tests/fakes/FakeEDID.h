#pragma once

#include <array>
#include <cstdint>

#include "model/EDIDLayout.h"

using FakeImage = std::array<uint8_t, 512>;

// A recognisable EDID image: the header, product code `product`, `extensions` CEA-861 blocks whose
// bytes differ per product and block, and correct checksums; the blocks after them are zero.
inline FakeImage MakeFakeEDID(uint8_t product, int32_t extensions) {
    FakeImage image{};
    for (int32_t i = 0; i < EDIDLayout::HeaderSize; i++) image[i] = EDIDLayout::Header[i];
    image[8] = 0x31;
    image[9] = 0xD8;
    image[10] = product;
    for (int32_t i = 12; i < 126; i++) image[i] = static_cast<uint8_t>(product + i);
    image[126] = static_cast<uint8_t>(extensions);
    for (int32_t k = 1; k <= extensions; k++) {
        uint8_t* block = image.data() + 128 * k;
        block[0] = 0x02;
        block[1] = 0x03;
        for (int32_t i = 2; i < 127; i++) block[i] = static_cast<uint8_t>(product * k + i);
    }
    for (int32_t k = 0; k <= extensions; k++) {
        uint8_t sum = 0;
        for (int32_t i = 0; i < 127; i++) sum = static_cast<uint8_t>(sum + image[128 * k + i]);
        image[128 * k + 127] = static_cast<uint8_t>(-sum);
    }
    return image;
}

// The length of a fake EDID in bytes: its blocks.
inline int32_t FakeEDIDLength(const FakeImage& image) { return 128 * (1 + image[126]); }
