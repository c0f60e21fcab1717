#pragma once

#include <windows.h>

#include <cstdint>

// The bold "Arial" font of the main window's headings, of a given cell height; owned until the
// object is destroyed.
class HeadingFontClass {
public:
    HeadingFontClass() = default;
    ~HeadingFontClass();
    HeadingFontClass(const HeadingFontClass&) = delete;
    HeadingFontClass& operator=(const HeadingFontClass&) = delete;

    // Creates the font once for each cell height, then sets it on the control; a new height replaces
    // the font, which must then be applied to every control that had the old one.
    void Apply(HWND control, int32_t cellHeight);

private:
    HFONT Font = nullptr;
    int32_t Height = 0;
};
