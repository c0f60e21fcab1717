#pragma once

#include <array>
#include <cstddef>

#include "ControlDescription.h"

// A control table put together from parts, so that a group of controls that a form repeats is
// described once and placed several times.
template <size_t... Sizes>
constexpr std::array<ControlDescription, (Sizes + ...)> JoinControls(
    const std::array<ControlDescription, Sizes>&... parts) {
    std::array<ControlDescription, (Sizes + ...)> table{};
    size_t next = 0;
    (([&] {
         for (const ControlDescription& control : parts) table[next++] = control;
     }()),
     ...);
    return table;
}
