#pragma once

#include <cstdint>

#include "ItemClass.h"

// The Video Capability Data Block (extended tag code 0): one byte of capability flags. Bits 1-0
// are the TV resolutions (CE), 3-2 the PC resolutions (IT), 5-4 the native resolution (PT), each
// 0 to 3; bit 6 is the selectable RGB range and bit 7 the selectable YCC range.
class VideoCapabilityClass : public ItemClass {
public:
    // Read and Write take the whole block, header included; it is always written as three bytes.
    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    // Bits 0 to 7; outside, false and no change.
    bool GetCapability(int32_t bit) const;
    bool SetCapability(int32_t bit, bool flag);

private:
    uint8_t CapabilityFlags = 0;
};
