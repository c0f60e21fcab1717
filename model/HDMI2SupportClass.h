#pragma once

#include <cstdint>

#include "Blank.h"
#include "ItemClass.h"

// The HDMI Forum vendor-specific data block (identifier C4-5D-D8): version, maximum TMDS
// character rate, feature and 4:2:0 deep colour flags, and a tail kept unchanged.
class HDMI2SupportClass : public ItemClass {
public:
    static constexpr int32_t MaxExtraLength = 24;

    // Read and Write take the whole block, header included. Write refuses an invalid item and a
    // room too small for the tail.
    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    // In Mcsc, or Blank when not given; stored without checking.
    int32_t GetTMDSRate() const { return TMDSRate; }
    void SetTMDSRate(int32_t value) { TMDSRate = value; }

    // Bits 0 to 7 of byte 6; bits outside 0xCF read false and cannot be changed.
    bool GetFeature(int32_t bit) const;
    bool SetFeature(int32_t bit, bool flag);
    // Bits 0 to 2 of byte 7; other bits read false and cannot be changed.
    bool GetDeepColor420(int32_t bit) const;
    bool SetDeepColor420(int32_t bit, bool flag);

    bool IsValid() const;

private:
    uint8_t Version = 1;
    int32_t TMDSRate = 600;
    uint8_t Features = 0;
    uint8_t DeepColor420 = 0;
    int32_t ExtraLength = 0;
    uint8_t ExtraBytes[MaxExtraLength] = {};
};
