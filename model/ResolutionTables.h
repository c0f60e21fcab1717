#pragma once

#include <cstdint>

#include "VICEntry.h"

// The tables through which a resolution item picks its video code: the formats of the codes and a
// grid of codes by mode (row) and format (column). The last mode is "Other resolution", whose row
// is empty; every other row ends at its first 0 or at its last column.
struct ResolutionTables {
    const VICEntry* Entries;  // indexed by code; codes from EntryCount on have no format
    int32_t EntryCount;
    const uint8_t* Modes;  // ModeCount rows of FormatCount codes
    int32_t ModeCount;
    int32_t FormatCount;
};
