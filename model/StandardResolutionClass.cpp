/*
 * Converts a standard timing between its 2-byte code, a row of the mode list and editable width,
 * height and rate. The code holds no height: Read derives it from width and aspect, while the size
 * setters go the other way and search for the aspect that yields the height. A custom size is kept
 * a second time in the Other fields, so that it outlasts a visit to a common mode. Setters accept
 * anything; IsValid is the gate that Write and GetText pass before they use the values.
 */
#include "StandardResolutionClass.h"

#include "TextFormat.h"

namespace {

struct AspectRatio {
    int32_t Horizontal;
    int32_t Vertical;
};

// Indexed by the aspect code of bits 7...6 of the code's second byte.
constexpr AspectRatio kAspects[] = {{16, 10}, {4, 3}, {5, 4}, {16, 9}};
constexpr int32_t kAspectCount = 4;

struct CommonMode {
    int32_t Width;
    int32_t Aspect;
};

// The position of an entry is its ModeIndex, and Aspect indexes kAspects: entry 6, {1280, 0}, is
// 16:10 and therefore 1280x800.
constexpr CommonMode kCommonModes[StandardResolutionClass::CommonModeCount] = {
    {640, 1},  {720, 2},  {800, 1},  {1024, 1}, {1152, 1}, {1280, 3}, {1280, 0},
    {1280, 1}, {1280, 2}, {1440, 0}, {1600, 3}, {1600, 1}, {1680, 0}, {1792, 1},
    {1800, 2}, {1856, 1}, {1920, 3}, {1920, 0}, {1920, 1}, {2048, 1},
};

constexpr int32_t kCodeSize = 2;
constexpr int32_t kWidthBase = 248;
constexpr int32_t kWidthStep = 8;
// First byte 1 gives 1 * 8 + 248 = 256 and 255 gives 2288; byte 0 would give 248, below the limit.
constexpr int32_t kMinWidth = 256;
constexpr int32_t kMaxWidth = 2288;
constexpr int32_t kMinRate = 60;
// Six rate bits hold 0 to 63, hence 60 + 63.
constexpr int32_t kMaxRate = 123;
constexpr int32_t kRateMask = 0x3F;
constexpr int32_t kAspectShift = 6;

// What the code 01 01 of an empty entry decodes to; refused so that it is never written.
constexpr int32_t kEmptyWidth = 256;
constexpr int32_t kEmptyHeight = 160;
constexpr int32_t kEmptyRate = 61;

bool IsAspectCode(int32_t aspect) { return aspect >= 0 && aspect < kAspectCount; }

// The aspect must be a valid code, as it is used as an index unchecked. The division truncates:
// 1288 wide at 16:9 gives 724.
int32_t HeightOf(int32_t width, int32_t aspect) {
    const AspectRatio& ratio = kAspects[aspect];
    return static_cast<int32_t>(static_cast<int64_t>(width) * ratio.Vertical / ratio.Horizontal);
}

int32_t FindCommonMode(int32_t width, int32_t aspect) {
    for (int32_t i = 0; i < StandardResolutionClass::CommonModeCount; i++)
        if (kCommonModes[i].Width == width && kCommonModes[i].Aspect == aspect) return i;
    return StandardResolutionClass::OtherModeIndex;
}

}  // namespace

// The bytes D1 C0 give width 209 * 8 + 248 = 1920, aspect 3 (16:9), height 1080 and 60 Hz, which
// is common mode 16.
bool StandardResolutionClass::Read(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < kCodeSize) return false;
    Aspect = data[1] >> kAspectShift;
    Width = data[0] * kWidthStep + kWidthBase;
    Height = HeightOf(Width, Aspect);
    ModeIndex = FindCommonMode(Width, Aspect);
    if (IsOtherMode()) {
        OtherAspect = Aspect;
        OtherWidth = Width;
        OtherHeight = Height;
    } else {
        // Drops the custom size of an earlier code, so choosing "Other resolution" next starts out
        // blank.
        OtherAspect = OtherWidth = OtherHeight = Blank;
    }
    Rate = (data[1] & kRateMask) + kMinRate;
    return true;
}

bool StandardResolutionClass::Write(uint8_t* data, int32_t size) const {
    if (data == nullptr || size < kCodeSize || !IsValid()) return false;
    // IsValid has limited the quotient to 1...255 and the rate offset to 0...63, so neither is cut
    // off nor spills into the aspect bits.
    data[0] = static_cast<uint8_t>((Width - kWidthBase) / kWidthStep);
    data[1] = static_cast<uint8_t>((Aspect << kAspectShift) | (Rate - kMinRate));
    return true;
}

bool StandardResolutionClass::IsValid() const {
    return IsValidModeIndex() && IsValidWidth() && IsValidAspect() && IsValidRate();
}

bool StandardResolutionClass::IsValidModeIndex() const { return GetModeIndex() >= 0; }

bool StandardResolutionClass::IsValidAspect() const { return IsAspectCode(Aspect); }

bool StandardResolutionClass::IsValidWidth() const {
    return Width >= kMinWidth && Width <= kMaxWidth && Width % kWidthStep == 0;
}

bool StandardResolutionClass::IsValidRate() const {
    if (Rate < kMinRate || Rate > kMaxRate) return false;
    // Only the full combination is refused; 256x160 at 60 or 62 Hz passes.
    return !(Width == kEmptyWidth && Height == kEmptyHeight && Rate == kEmptyRate);
}

bool StandardResolutionClass::GetText(char* out, int32_t outSize) const {
    if (!IsValid()) return false;
    const AspectRatio& ratio = kAspects[Aspect];
    return FormatText(out, outSize, "%dx%d (%d:%d) @ %d Hz", Width, Height, ratio.Horizontal, ratio.Vertical,
                      Rate);
}

bool StandardResolutionClass::GetModeText(int32_t index, char* out, int32_t outSize) {
    if (index < 0 || index > OtherModeIndex) return false;
    if (index == OtherModeIndex) return FormatText(out, outSize, "Other resolution");
    const CommonMode& mode = kCommonModes[index];
    const AspectRatio& ratio = kAspects[mode.Aspect];
    return FormatText(out, outSize, "%dx%d (%d:%d)", mode.Width, HeightOf(mode.Width, mode.Aspect),
                      ratio.Horizontal, ratio.Vertical);
}

int32_t StandardResolutionClass::GetModeIndex() const {
    return ModeIndex >= 0 && ModeIndex <= OtherModeIndex ? ModeIndex : -1;
}

void StandardResolutionClass::SetModeIndex(int32_t index) {
    // Stored first, because the tests below look at ModeIndex; an index out of range is kept too
    // and reads back as -1.
    ModeIndex = index;
    if (IsOtherMode()) {
        SetSize(OtherAspect, OtherWidth, OtherHeight);
    } else if (IsCommonMode()) {
        const CommonMode& mode = kCommonModes[index];
        SetSize(mode.Aspect, mode.Width, HeightOf(mode.Width, mode.Aspect));
    } else {
        SetSize(Blank, Blank, Blank);
    }
}

// Changing a size takes SetWidth and SetHeight in either order. Between the two calls the aspect
// may be Blank; the second call settles it. ModeIndex stays as it is.
void StandardResolutionClass::SetWidth(int32_t value) {
    Width = OtherWidth = value;
    FindAspect();
}

void StandardResolutionClass::SetHeight(int32_t value) {
    Height = OtherHeight = value;
    FindAspect();
}

void StandardResolutionClass::FindAspect() {
    Aspect = Blank;
    for (int32_t aspect = 0; aspect < kAspectCount; aspect++) {
        // Compares with the same truncated height that Read computes, so a decoded size finds its
        // aspect again.
        if (HeightOf(Width, aspect) == Height) {
            Aspect = aspect;
            break;
        }
    }
    OtherAspect = Aspect;
}

// Leaves the Other fields alone, which is what lets SetModeIndex bring the custom size back.
void StandardResolutionClass::SetSize(int32_t aspect, int32_t width, int32_t height) {
    Aspect = aspect;
    Width = width;
    Height = height;
}
