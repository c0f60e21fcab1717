#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/DetailedResolutionClass.h"

// The 1920x1080 at 60 Hz descriptor: 148.50 MHz, 88/44/148 and 4/5/36, both polarities positive,
// digital separate sync; bytes 12 to 16 hold image size and borders that decoding ignores.
inline constexpr std::array<uint8_t, 18> Hd1080Descriptor = {
    0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
    0x2C, 0x45, 0x00, 0x10, 0x09, 0x00, 0x01, 0x02, 0x1E,
};

inline DetailedResolutionClass Hd1080(int32_t type = DetailedResolutionClass::DescriptorType) {
    DetailedResolutionClass record;
    record.Read(Hd1080Descriptor.data(), int32_t(Hd1080Descriptor.size()));
    record.SetType(type);
    return record;
}

// A timing typed into the dialog in manual mode: blanking fixed, then the pixel clock fixed.
inline DetailedResolutionClass ManualTiming(int32_t hActive, int32_t hFront, int32_t hSync, int32_t hBlank,
                                            int32_t vActive, int32_t vFront, int32_t vSync, int32_t vBlank,
                                            int64_t pClock,
                                            int32_t type = DetailedResolutionClass::DescriptorType) {
    DetailedResolutionClass record(type);
    record.SetHActive(hActive);
    record.SetHFront(hFront);
    record.SetHSync(hSync);
    record.SetHBlank(hBlank);
    record.SetVActive(vActive);
    record.SetVFront(vFront);
    record.SetVSync(vSync);
    record.SetVBlank(vBlank);
    record.SetPClock(pClock);
    return record;
}

// A timing computed the way the dialog (and veltrane-cli timing) computes one.
inline DetailedResolutionClass AutomaticTiming(int32_t mode, int32_t hActive, int32_t vActive, int64_t vRate,
                                               bool interlaced = false,
                                               int32_t type = DetailedResolutionClass::DescriptorType) {
    DetailedResolutionClass record(type);
    if (interlaced) record.SetInterlaced(true);
    record.SetMode(mode);
    record.SetHActive(hActive);
    record.SetVActive(vActive);
    record.SetVRate(vRate);
    return record;
}

inline std::string TextOf(const DetailedResolutionClass& record, const char* minus = "-") {
    char out[256];
    return record.GetText(out, sizeof out, minus) ? out : "(invalid)";
}
