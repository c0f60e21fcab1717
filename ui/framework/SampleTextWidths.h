#pragma once

#include <cstdint>

// Widths in pixels of the sample texts in a form's font, from which list boxes and buttons are sized.
struct SampleTextWidths {
    int32_t Digit;           // "9"
    int32_t Delete;          // "Delete"
    int32_t DeleteAll;       // "Delete all"
    int32_t Letters;         // the 52 letters A to Z and a to z
    int32_t Resolution;      // "9999x9999 (99:99) @ 999 Hz"
    int32_t Type;            // "Type:"
    int32_t BlockName;       // "VTB-EXT: Video Timing Block"
    int32_t BoldResolution;  // "9999x9999i (99:9) @ 999 Hz" in the bold font
};
