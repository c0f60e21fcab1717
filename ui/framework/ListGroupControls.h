#pragma once

#include <cstdint>

// The controls of a list with its buttons; 0 for a control the group does not have.
struct ListGroupControls {
    int32_t GroupBox;
    int32_t ListBox;
    int32_t Add;
    int32_t Edit;
    int32_t Delete;
    int32_t DeleteAll;
    int32_t Reset;
    int32_t Up;
    int32_t Down;
};
