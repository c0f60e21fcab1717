#pragma once

#include <cstdint>
#include <span>

#include "ControlDescription.h"

// A form as data: its caption, its client size in spacing units and its control table.
struct FormDescription {
    const char* Caption;
    int32_t Width;
    int32_t Height;
    std::span<const ControlDescription> Controls;
    bool MinimizeBox = false;  // the main window's frame
};
