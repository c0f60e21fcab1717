/*
 * Supplies the base class with two constant tables that describe the same four codes from both
 * sides: code to format, and resolution and rate to code.
 */
#include "HDMIResolutionClass.h"

namespace {

// The index is the code itself, so the order of the entries matters.
constexpr VICEntry HDMIVICTable[] = {
    {},                                                          // 0: no format
    {3840, 2160, ProgressiveScan, Aspect16x9, 30, PrimaryCode},  // 1
    {3840, 2160, ProgressiveScan, Aspect16x9, 25, PrimaryCode},  // 2
    {3840, 2160, ProgressiveScan, Aspect16x9, 24, PrimaryCode},  // 3
    {4096, 2160, ProgressiveScan, Aspect17x9, 24, PrimaryCode},  // 4
};

constexpr int32_t HDMIModeCount = 3;
constexpr int32_t HDMIFormatCount = 3;

// The columns run 24, 25, 30 Hz, matching the rates in HDMIVICTable; a 0 means that the
// combination has no code.
constexpr uint8_t HDMIModeTable[HDMIModeCount][HDMIFormatCount] = {
    {3, 2, 1},  // 3840x2160
    {4},        // 4096x2160
    {},         // Other resolution
};

constexpr ResolutionTables HDMITables{HDMIVICTable, sizeof HDMIVICTable / sizeof HDMIVICTable[0],
                                      &HDMIModeTable[0][0], HDMIModeCount, HDMIFormatCount};

}  // namespace

HDMIResolutionClass::HDMIResolutionClass() : VICResolutionClass(HDMITables, 3) {}
