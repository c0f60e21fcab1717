#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>

// The up and down arrow glyphs of a form's list buttons, chosen by spacing unit and theming and
// loaded from the program's bitmap resources; owned by the form until it is destroyed.
class ArrowGlyphClass {
public:
    ArrowGlyphClass(int32_t unit, bool themed);
    ~ArrowGlyphClass();
    ArrowGlyphClass(const ArrowGlyphClass&) = delete;
    ArrowGlyphClass& operator=(const ArrowGlyphClass&) = delete;

    // Puts the up or down glyph on a push button, which shows it in place of its caption.
    void Apply(HWND button, bool up) const;

    // The resource number: 100 (up) or 200 (down), plus 10 when themed, plus the number of the
    // values 9, 11, ..., 23 that are not greater than the unit.
    static int32_t GetBitmapId(bool up, bool themed, int32_t unit);

private:
    // The themed pair (normal and disabled glyph side by side) as the six button states.
    static HIMAGELIST LoadStateImages(int32_t id);

    bool Themed;
    HBITMAP Bitmaps[2] = {};
    HIMAGELIST Images[2] = {};
};
