#pragma once

#include <cstdint>

// One column of an owner-drawn list row: its text, its width in pixels and its DrawText alignment
// (DT_LEFT, DT_CENTER or DT_RIGHT).
struct ColumnText {
    const char* Text;
    int32_t Width;
    uint32_t Alignment;
};
