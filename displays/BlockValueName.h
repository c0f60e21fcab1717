#pragma once

#include <cstdint>

#include "model/TextFormat.h"

// The name of the override value that holds block k of an EDID image: "0" to "3".
struct BlockValueName {
    explicit BlockValueName(int32_t k) { FormatText(Text, sizeof Text, "%d", static_cast<int>(k)); }
    char Text[4];
};
