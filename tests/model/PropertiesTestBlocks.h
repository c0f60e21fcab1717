#pragma once

#include <algorithm>
#include <cstdint>

#include "model/EDIDLayout.h"
#include "model/PropertiesClass.h"

// A base block of EDID 1.<revision> whose four descriptor slots are dummies (tag 0x10), with the
// given extension count.
inline EDIDLayout::BlockBytes BaseBlock(uint8_t revision = 3, uint8_t extensions = 0) {
    EDIDLayout::BlockBytes block{};
    std::copy(EDIDLayout::Header.begin(), EDIDLayout::Header.end(), block.begin());
    block[18] = 1;
    block[19] = revision;
    for (int slot = 0; slot < 4; slot++) block[54 + 18 * slot + 3] = 0x10;
    block[EDIDLayout::ExtensionCountByte] = extensions;
    return block;
}

inline void SetRange(PropertiesClass& properties, int32_t minV, int32_t maxV, int32_t minH, int32_t maxH,
                     int32_t clock) {
    properties.SetMinVRate(minV);
    properties.SetMaxVRate(maxV);
    properties.SetMinHRate(minH);
    properties.SetMaxHRate(maxH);
    properties.SetMaxPClock(clock);
}
