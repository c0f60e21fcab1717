#pragma once

#include <windows.h>

#include <cstdint>

// The header of a 32-bit bitmap of width by height pixels whose first row is the top one.
inline BITMAPINFO TopDownBitmap(int32_t width, int32_t height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
