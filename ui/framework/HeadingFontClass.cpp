#include "HeadingFontClass.h"

HeadingFontClass::~HeadingFontClass() {
    if (Font != nullptr) DeleteObject(Font);
}

void HeadingFontClass::Apply(HWND control, int32_t cellHeight) {
    if (Font != nullptr && cellHeight != Height) {
        DeleteObject(Font);
        Font = nullptr;
    }
    if (Font == nullptr) {
        Height = cellHeight;
        Font = CreateFontA(cellHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, "Arial");
    }
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
}
