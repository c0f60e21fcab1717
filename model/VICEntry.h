#pragma once

#include <cstdint>

// The aspect labels of video formats; NoAspect belongs to codes without a format.
enum VICAspect : int16_t { NoAspect, Aspect4x3, Aspect16x9, Aspect21x9, Aspect17x9, Aspect1250 };

inline constexpr const char* VICAspectLabels[] = {"", "4:3", "16:9", "21:9", "17:9", "1250"};

inline constexpr int16_t ProgressiveScan = 0;
inline constexpr int16_t InterlacedScan = 1;
inline constexpr int16_t SecondaryCode = 0;
inline constexpr int16_t PrimaryCode = 1;

// The format of one video code; an entry of width 0 means the code has no known format.
struct VICEntry {
    int16_t Width;       // active pixels per line as transmitted
    int16_t Height;      // active lines per frame
    int16_t Interlaced;  // InterlacedScan or ProgressiveScan
    int16_t Aspect;      // a VICAspect
    int16_t Rate;        // nominal field or frame rate in hertz
    int16_t Primary;     // PrimaryCode or SecondaryCode: how lists draw the code

    const char* GetAspectLabel() const {
        return Aspect > NoAspect && Aspect <= Aspect1250 ? VICAspectLabels[Aspect] : "";
    }
};
