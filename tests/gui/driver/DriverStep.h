#pragma once

#include <cstdint>

// What a driver step does to a control or checks about it.
enum class DriverAction {
    Click,            // BM_CLICK on an enabled button
    Type,             // WM_SETTEXT with Text
    Focus,            // gives the control the keyboard focus
    SelectRow,        // selects row Value of a list box, as a keyboard selection does
    PressRow,         // mouse press and release on row Value of a list box
    ExpectText,       // the control's text is Text
    ExpectRowText,    // row Value of a list box reads Text
    ExpectRowCount,   // a list box has Value rows
    ExpectSelection,  // a list box's selected row is Value (-1 for none)
    ExpectEnabled,    // the control is enabled (Value 1) or disabled (Value 0)
    ExpectChecked,    // the check box is checked (Value 1) or not (Value 0)
    ChooseItem,       // chooses item Value of a drop-down list, as the user does
    ExpectItem,       // a drop-down list's chosen item is Value (-1 for none)
    ExpectItemText,   // item Value of a drop-down list reads Text
    ExpectItemCount,  // a drop-down list has Value items
    ExpectVisible,    // the control is visible (Value 1) or hidden (Value 0)
    ExpectRed,        // the control shows red (255, 0, 0) pixels (Value 1) or none (Value 0)
};

// One step of a driver test: a table of steps works one window.
struct DriverStep {
    DriverAction Action;
    int32_t Id;
    const char* Text = "";
    int32_t Value = 0;
};
