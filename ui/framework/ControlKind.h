#pragma once

// What a control of a form's control table is.
enum class ControlKind {
    Label,          // static text
    BoldLabel,      // static text in the bold font
    GroupBox,       // frame with a caption
    Button,         // push button
    DefaultButton,  // push button with the default role (Enter)
    CheckBox,       // check box that toggles itself
    RadioButton,    // radio button; WS_GROUP starts a group
    Edit,           // single-line edit field; Limit is the maximum length
    DropDownList,   // drop-down list that cannot be typed into; Limit is the number of dropped rows
    ListBox,        // owner-drawn list box; Limit is the number of visible rows
    UpButton,       // push button with the up-arrow glyph
    DownButton,     // push button with the down-arrow glyph
    DottedFrame,    // a dotted grey rectangle
};
