#pragma once

#include <windows.h>

#include <cstdint>

#include "ControlDescription.h"

// Creates the controls of a control table on a parent window and places them in its grid of
// spacing units, each with the form's font.
class ControlLayoutClass {
public:
    ControlLayoutClass(HWND parent, HFONT font, HFONT boldFont, int32_t unit, int32_t rowHeight, int32_t dpi);

    HWND Create(const ControlDescription& control) const;
    // The control's rectangle in the parent's client area, in pixels.
    RECT Place(const ControlDescription& control) const;
    // The width in pixels that fits a caption to a control of the kind, in the font (the kind's font
    // of the form when nullptr).
    int32_t GetFittedWidth(ControlKind kind, const char* caption, HFONT font = nullptr) const;
    // The width in pixels of a text in the form's font (or its bold font).
    int32_t GetTextWidth(const char* text, bool bold = false) const;
    int32_t GetTextWidth(const char* text, HFONT font) const;
    // A system metric (SM_...) at the layout's pixels per inch where the system knows one per DPI.
    int32_t GetMetric(int32_t metric) const;

private:
    int32_t GetHeight(const ControlDescription& control) const;
    // The pixels left free to the right of and below a framed control, so that neighbours in the grid
    // do not touch.
    int32_t GetGap(ControlKind kind) const;
    int32_t GetWidthGap(ControlKind kind) const;

    HWND Parent;
    HFONT Font;
    HFONT BoldFont;
    int32_t Unit;
    int32_t RowHeight;
    int32_t Dpi;
};
