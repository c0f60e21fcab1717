#pragma once

// The events of controls that forms handle.
enum class ControlEvent {
    Click,        // button, check box or radio button clicked; list box pressed with the mouse
    Change,       // edit text or drop-down selection changed
    Exit,         // edit field lost the keyboard focus
    Select,       // list box selection changed
    DoubleClick,  // list box row double-clicked
    DrawItem,     // owner-drawn row to draw (TCommonForm::GetDrawnItem)
};
