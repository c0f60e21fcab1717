#include "ArrowGlyphClass.h"

namespace {

constexpr COLORREF MaskColour = RGB(255, 0, 255);
constexpr int32_t GlyphSteps[] = {9, 11, 13, 15, 17, 19, 21, 23};

HBITMAP LoadBitmapResource(int32_t id) {
    return static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

}  // namespace

ArrowGlyphClass::ArrowGlyphClass(int32_t unit, bool themed) : Themed(themed) {
    for (int32_t i = 0; i < 2; i++) {
        const int32_t id = GetBitmapId(i == 0, themed, unit);
        if (themed) {
            Images[i] = LoadStateImages(id);
        } else {
            Bitmaps[i] = LoadBitmapResource(id);
        }
    }
}

ArrowGlyphClass::~ArrowGlyphClass() {
    for (int32_t i = 0; i < 2; i++) {
        if (Bitmaps[i] != nullptr) DeleteObject(Bitmaps[i]);
        if (Images[i] != nullptr) ImageList_Destroy(Images[i]);
    }
}

void ArrowGlyphClass::Apply(HWND button, bool up) const {
    const int32_t i = up ? 0 : 1;
    // The glyph alone: the caption stays the button's name.
    SetWindowLongPtrA(button, GWL_STYLE, GetWindowLongPtrA(button, GWL_STYLE) | BS_BITMAP);
    if (Themed) {
        BUTTON_IMAGELIST list = {};
        list.himl = Images[i];
        list.uAlign = BUTTON_IMAGELIST_ALIGN_CENTER;
        SendMessageA(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
    } else {
        SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(Bitmaps[i]));
    }
}

// Unit 16 is not less than 9, 11, 13 and 15, so steps is 4 and the themed up glyph is 114. Units
// below 9 give 0 steps, and 23 or more give 8.
int32_t ArrowGlyphClass::GetBitmapId(bool up, bool themed, int32_t unit) {
    int32_t steps = 0;
    for (int32_t step : GlyphSteps) steps += step <= unit ? 1 : 0;
    return (up ? 100 : 200) + (themed ? 10 : 0) + steps;
}

HIMAGELIST ArrowGlyphClass::LoadStateImages(int32_t id) {
    // This first load only serves to measure the pair. If it fails, the list is null, which the
    // destructor skips.
    HBITMAP pair = LoadBitmapResource(id);
    if (pair == nullptr) return nullptr;
    BITMAP size = {};
    GetObjectA(pair, sizeof(size), &size);
    DeleteObject(pair);
    // One image is half the pair's width, so each added pair is split into two images.
    HIMAGELIST list = ImageList_Create(size.bmWidth / 2, size.bmHeight, ILC_COLOR24 | ILC_MASK, 6, 0);
    // Three pairs give normal, disabled, normal, disabled, normal, disabled; the button states are
    // normal, hot, pressed, disabled, default and stylus-hot, so images 1 and 5 become normal. Each
    // pair is loaded afresh: adding a bitmap with a mask colour blackens that colour in the bitmap.
    for (int32_t i = 0; i < 3; i++) {
        pair = LoadBitmapResource(id);
        ImageList_AddMasked(list, pair, MaskColour);
        DeleteObject(pair);
    }
    // Image 0 is copied over 1 and 5, while image 3 keeps the disabled glyph for the disabled
    // state.
    ImageList_Copy(list, 1, list, 0, ILCF_MOVE);
    ImageList_Copy(list, 5, list, 0, ILCF_MOVE);
    return list;
}
