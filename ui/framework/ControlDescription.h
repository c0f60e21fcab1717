#pragma once

#include <cstdint>

#include "ControlKind.h"

// One control of a form, as data: placed in a grid of spacing units from the client area's top
// left corner. A width of 0 fits the control to its caption; list boxes take their height from
// Limit rows (and a horizontal scroll bar when their style has one) and drop-down lists have the
// height of one line.
struct ControlDescription {
    ControlKind Kind;
    int32_t Id;
    const char* Caption;
    int32_t Left;
    int32_t Top;
    int32_t Width;
    int32_t Height;
    int32_t Limit = 0;   // edit: maximum length; list box: visible rows; drop-down list: dropped rows
    uint32_t Style = 0;  // window styles added to those of the kind
};
