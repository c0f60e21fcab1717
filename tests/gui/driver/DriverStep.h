#pragma once

#include <cstdint>

// What a driver step does to a control or checks about it.
enum class DriverAction {
    Click,              // BM_CLICK on an enabled button
    Type,               // WM_SETTEXT with Text
    Focus,              // gives the control the keyboard focus
    SelectRow,          // selects row Value of a list box, as a keyboard selection does
    PressRow,           // mouse press and release on row Value of a list box
    SelectItem,         // selects item Value of a drop-down list, as the user does
    ExpectText,         // the control's text is Text
    ExpectRowText,      // row Value of a list box reads Text
    ExpectRowCount,     // a list box has Value rows
    ExpectItemText,     // item Value of a drop-down list reads Text
    ExpectItemCount,    // a drop-down list has Value items
    ExpectSelection,    // a list box's selected row is Value (-1 for none)
    ExpectEnabled,      // the control is enabled (Value 1) or disabled (Value 0)
    ExpectChecked,      // the check box is checked (Value 1) or not (Value 0)
    ExpectItem,         // a drop-down list's selected item is Value (-1 for none)
    ExpectVisible,      // the control is visible (Value 1) or hidden (Value 0)
    ExpectColour,       // the control's text is drawn in the TextColour Value
    ExpectFocusUsable,  // the keyboard focus is on a visible, enabled control of the window
    ExpectDefault,      // the button has the default style (Value 1) or not (Value 0)
    ExpectRedrawn,      // the window looks as it does after a forced redraw of it and all its children
};

// The colour of a control's text as seen on the screen.
enum TextColour : int32_t {
    NoText,    // nothing drawn but the background
    Normal,    // window text, black
    Grey,      // grey text
    Red,       // red (255, 0, 0)
    LightRed,  // light red (255, 127, 128)
};

// One step of a driver test: a table of steps works one window.
struct DriverStep {
    DriverAction Action;
    int32_t Id;
    const char* Text = "";
    int32_t Value = 0;
};
