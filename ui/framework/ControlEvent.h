#pragma once

// The events of controls that forms handle.
enum class ControlEvent {
    Click,        // button, check box or radio button clicked; list box pressed with the mouse
    Change,       // edit text or drop-down selection changed
    Exit,         // edit field lost the keyboard focus
    Select,       // list box selection changed
    DoubleClick,  // list box row double-clicked
    EditKey,      // Enter or F2 on a list box: edit its selected row
    DeleteKey,    // Del on a list box: delete its selected row
    DrawItem,     // owner-drawn row to draw (TCommonForm::GetDrawnItem)
};
