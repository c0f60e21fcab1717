/*
 * Holds one detailed timing, converts it to and from the 18-byte descriptor and the 20-byte
 * DisplayID form, and recalculates it when a value changes. A setter stores its value and, where
 * others depend on it, runs Recalculate, which calls the method of the current mode: manual
 * arithmetic, or a timing table backed by blanking formulas. Totals have to be derived before the
 * pixel clock, and the clock before the actual rates. Values that cannot be worked out become
 * Blank and pass through later steps. Decoded, pasted and reset timings go through Normalize,
 * which rebuilds what the encodings do not store.
 */
#include "DetailedResolutionClass.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "TextFormat.h"

namespace {

using Axis = TimingAxisClass;

// Type is the row index into TypeLimits. The vertical rate is in millihertz, the horizontal rate
// in hertz and the pixel clock in units of 10 kHz, so a clock of 65535 is 655.35 MHz.
struct TypeLimitsClass {
    Axis::LimitsClass H, V;
    TimingRangeClass VRate, HRate, PClock;  // the actual rates share the ranges of the rates
    bool InterlaceAllowed, NativeAllowed;
};

// clang-format off
constexpr TypeLimitsClass TypeLimits[] = {
    // detailed timing descriptor
    {{{1, 4095}, {0, 1023}, {0, 1023}, {0, 4093}, {2, 4095}, {3, 8190}},
     {{1, 4095}, {0, 63}, {0, 63}, {0, 4093}, {2, 4095}, {3, 8190}},
     {1, 10000000}, {1, 10000000}, {1, 65535}, true, false},
    // DisplayID type I timing
    {{{1, 65536}, {1, 32768}, {1, 65536}, {0, 65534}, {2, 65536}, {3, 131072}},
     {{1, 65536}, {1, 32768}, {1, 65536}, {0, 65534}, {2, 65536}, {3, 131072}},
     {1, 10000000}, {1, 10000000}, {1, 16777216}, true, true},
    // what the calculator works on: the DisplayID limits with the porches and sync widths of 0 that
    // 18-byte descriptors may hold
    {{{1, 65536}, {0, 32768}, {0, 65536}, {0, 65534}, {2, 65536}, {3, 131072}},
     {{1, 65536}, {0, 32768}, {0, 65536}, {0, 65534}, {2, 65536}, {3, 131072}},
     {1, 10000000}, {1, 10000000}, {1, 16777216}, true, true},
};
// clang-format on

// The calculator works on every value within the widest limits (the last row).
constexpr int32_t CalculableLimits = 2;
// Every guard of the calculations uses this row rather than the limits of the type, so a timing
// can be worked on while it does not fit its own encoding.
constexpr const TypeLimitsClass& Calculable = TypeLimits[CalculableLimits];

// Bits 6, 5 and 0 of byte 17 describe stereo. Bit 0 alone means no stereo, and is read as 0 so
// that there is one value for it.
constexpr uint8_t DescriptorStereoMask = 0x61;
constexpr uint8_t DescriptorNoStereo = 0x01;
constexpr uint8_t DisplayIdStereoMask = 0x60;
constexpr uint8_t DigitalSeparateSync = 0x18;
constexpr uint8_t SyncTypeMask = 0x18;
constexpr uint8_t DisplayIdAspectMask = 0x0F;
// Bytes 12 to 17 of an 18-byte descriptor: image size, borders and flags.
constexpr int32_t DescriptorExtrasByte = 12;
// Three bytes of image size, two of borders and the flags byte.
constexpr int32_t DescriptorExtrasSize = 6;

// Vertical sync width by aspect ratio: VActive × 4000 / HActive (per frame) within a range.
struct AspectSyncClass {
    TimingRangeClass Ratio;
    int32_t Sync;
};
// 1920x1080 gives 1080 × 4000 / 1920 = 2250 and a sync of 5 lines, 1920x1200 gives 2500 and 6. A
// ratio between the ranges, such as 1674 for 3440x1440, takes OtherAspectSync.
constexpr AspectSyncClass AspectSyncs[] = {
    {{2205, 2295}, 5}, {{2352, 2448}, 7}, {{2450, 2550}, 6}, {{2940, 3060}, 4}, {{3136, 3264}, 7},
};
constexpr int32_t OtherAspectSync = 10;

// Periods are in femtoseconds: twice the field period is DoubleFieldTime / VRate (mHz).
constexpr int64_t Tera = 1000000000000;
// At 60000 mHz this gives 33333333333333 fs, the time of two fields. Working with doubled times
// and doubled line counts keeps the half line of interlaced fields in whole numbers.
constexpr int64_t DoubleFieldTime = 2000000 * Tera;
constexpr int64_t ReducedVBlankTime = 460000000000;  // CVT reduced blanking: 460 us
constexpr int64_t MinVSyncBackTime = 550000000000;   // CVT and GTF: 550 us
constexpr int64_t PeriodToClock = 100000000000;      // line period in fs to 10 kHz units per pixel
constexpr int64_t ClockDivisor = 20000000;           // mHz × pixels × 2 lines to 10 kHz units
constexpr int64_t ClockStep = 25;                    // 0.25 MHz

// The blanking formula: C' = (C - J) × K / 256 + J and M' = M × K / 256.
constexpr int64_t C = 40, J = 20, K = 128, M = 600;
// With these constants C' is 30 and M' is 300, so a line period of 15 us has an ideal duty cycle
// of 30 - 4.5 = 25.5 percent.
constexpr int64_t CPrime = (C - J) * K / 256 + J;
constexpr int64_t MPrime = M * K / 256;
// Longer periods give every calculable width the same blanking as this one (the ideal blanking
// quotient is 1 - width for all of them), and MPrime × PeriodCap still fits in 64 bits.
constexpr int64_t PeriodCap = 22000 * Tera;

// The ideal duty cycle of horizontal blanking, scaled by 10^12.
int64_t IdealDuty(int64_t period) { return CPrime * Tera - MPrime * std::min(period, PeriodCap); }

// hActive × duty / (10^14 - duty), truncated; exact for every duty below 10^14.
int64_t IdealBlanking(int64_t hActive, int64_t duty) {
    // The share of the line left for active pixels: 1920 pixels at a duty of 20 percent need 1920
    // × 20 / 80 = 480 pixels of blanking.
    const int64_t rest = 100 * Tera - duty;
    if (duty >= 0) return hActive * duty / rest;
    // Negative: hActive × 10^14 / rest - hActive, rounded towards zero (the quotient rounded up),
    // without the product of hActive and duty.
    return (hActive * 100 * Tera - 1) / rest + 1 - hActive;
}

// A 64-bit result as a field value; one that no field can hold becomes Blank.
int32_t Narrow(int64_t value) { return value > INT32_MIN && value <= INT32_MAX ? int32_t(value) : Blank; }

// Blank is passed on unchanged, because rounding would turn it into an ordinary number. A clock of
// 13865 stepped by 25 becomes 13850.
int64_t StepDown(int64_t value, int64_t step) { return value == Blank ? Blank : value / step * step; }

int64_t RoundToStep(int64_t value, int64_t step) {
    return value == Blank ? Blank : (value + step / 2) / step * step;
}

// Active, front porch, sync width and back porch of 1080p frames and of 1080i fields.
constexpr int32_t HdFrame[] = {1080, 4, 5, 36};
// Both describe the same 1125 lines: a frame has 1080 + 4 + 5 + 36, and two fields of 540 + 2 + 5
// + 15 = 562 lines plus the extra line make 1125 too.
constexpr int32_t HdField[] = {540, 2, 5, 15};

bool HasActiveAndPorches(const Axis& axis, const int32_t (&values)[4]) {
    return axis.Active == values[0] && axis.HasPorches(values[1], values[2], values[3]);
}

// Blanking and total are not updated here, so the axis has to be derived again afterwards.
void SetActiveAndPorches(Axis& axis, const int32_t (&values)[4]) {
    axis.Active = values[0];
    axis.SetPorches(values[1], values[2], values[3]);
}

// The unit text of each vertical value of an interlaced timing: value × 2 + Extra frame lines.
struct LinesFormatClass {
    const char* Format;
    int32_t Extra;
};
// The half lines add up over a frame: porches of 2 and 15 with a sync of 5 show as 4.5, 30.5 and
// 10 lines, and their blanking of 22 as 45.
constexpr LinesFormatClass LinesFormats[Axis::ValueCount] = {
    {"lines = %d", 0},   {"lines = %d.5", 0}, {"lines = %d", 0},
    {"lines = %d.5", 0}, {"lines = %d", 1},   {"lines = %d", 1},
};

bool FormatActualRate(int64_t value, const char* unit, const char* dash, char* out, int32_t outSize) {
    if (dash == nullptr) return false;
    // The caller supplies the text that stands for a missing rate. Otherwise thousandths are
    // padded with zeros, so 59940 reads as 59.940.
    if (value == Blank) return FormatText(out, outSize, "Actual: %s %s", dash, unit);
    return FormatText(out, outSize, "Actual: %lld.%03lld %s", static_cast<long long>(value / 1000),
                      static_cast<long long>(value % 1000), unit);
}

// Active and blanking: low bytes at data[0] and data[1], high nibbles in data[2].
void ReadActiveBlanking(Axis& axis, const uint8_t* data) {
    // 1920 active and 280 blanking pixels are 0x780 and 0x118, stored as 0x80, 0x18 and 0x71.
    axis.Active = data[0] | (data[2] >> 4) << 8;
    axis.Blanking = data[1] | (data[2] & 0x0F) << 8;
}

void WriteActiveBlanking(const Axis& axis, uint8_t* data) {
    // Nothing is masked here: a value over 12 bits would spill into its neighbour's nibble. Write
    // keeps such values out by checking IsValid first.
    data[0] = uint8_t(axis.Active);
    data[1] = uint8_t(axis.Blanking);
    data[2] = uint8_t((axis.Active >> 8) << 4 | axis.Blanking >> 8);
}

int32_t ReadWord(const uint8_t* data) { return data[0] | data[1] << 8; }

void WriteWord(uint8_t* data, int32_t value) {
    data[0] = uint8_t(value);
    data[1] = uint8_t(value >> 8);
}

// One direction of a DisplayID timing: active, blanking, front porch with the polarity in bit 15,
// sync width, each a 16-bit count minus one.
void ReadDisplayIdAxis(Axis& axis, bool& polarity, const uint8_t* data) {
    // The stored count is one less than the value, so 1920 is stored as 1919 and a value of 0
    // cannot be expressed.
    axis.Active = ReadWord(data) + 1;
    axis.Blanking = ReadWord(data + 2) + 1;
    axis.Front = (ReadWord(data + 4) & 0x7FFF) + 1;
    polarity = (data[5] & 0x80) != 0;
    axis.Sync = ReadWord(data + 6) + 1;
}

void WriteDisplayIdAxis(const Axis& axis, bool polarity, uint8_t* data) {
    WriteWord(data, axis.Active - 1);
    WriteWord(data + 2, axis.Blanking - 1);
    // The front porch may be at most 32768, so that the value less one leaves bit 15 free for the
    // polarity.
    WriteWord(data + 4, (axis.Front - 1) | (polarity ? 0x8000 : 0));
    WriteWord(data + 6, axis.Sync - 1);
}

}  // namespace

void DetailedResolutionClass::ResetClipboard() { Clipboard::Reset(); }

// Mode is the index into this table, so the order has to follow the mode constants. A method that
// returns false makes Recalculate blank the derived values.
const DetailedResolutionClass::ModeClass DetailedResolutionClass::Modes[ModeCount] = {
    {"Manual", &DetailedResolutionClass::RecalculateManual},
    {"Automatic - LCD standard", &DetailedResolutionClass::CalcLcdStandard},
    {"Automatic - LCD native", &DetailedResolutionClass::CalcLcdNative},
    {"Automatic - LCD reduced", &DetailedResolutionClass::CalcLcdReduced},
    {"Automatic - CRT standard", &DetailedResolutionClass::CalcCrtStandard},
    {"Automatic - Old standard", &DetailedResolutionClass::CalcOldStandard},
};

DetailedResolutionClass::DetailedResolutionClass(int32_t type)
    : Type(type == DisplayIdType ? DisplayIdType : DescriptorType) {}

// Encodings

int32_t DetailedResolutionClass::EncodedSize() const {
    return Type == DisplayIdType ? DisplayIdSize : DescriptorSize;
}

bool DetailedResolutionClass::Read(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < EncodedSize()) return false;
    if (Type == DisplayIdType) {
        DecodeDisplayId(data);
    } else {
        // A clock of zero marks a descriptor that holds something other than a timing.
        if (data[0] == 0 && data[1] == 0) return false;
        DecodeDescriptor(data);
    }
    // This runs before KeepBytes, which stores the content next to the bytes; the stored content
    // has to be what an untouched timing will later compare equal to.
    Normalize();
    if (Type == DisplayIdType) {
        // The low four bits of byte 3 have no field of their own, so they are kept as raw bits for
        // writing back.
        const uint8_t aspect = data[3] & DisplayIdAspectMask;
        KeepBytes(&aspect, 1);
    } else {
        KeepBytes(data + DescriptorExtrasByte, DescriptorExtrasSize);
    }
    // Only the first successful read sets the reset state; a later read into the same object
    // leaves it alone.
    if (!ResetValid) SaveResetState();
    return true;
}

bool DetailedResolutionClass::Write(uint8_t* data, int32_t size) const {
    if (data == nullptr || size < EncodedSize() || !IsValid()) return false;
    if (Type == DisplayIdType)
        EncodeDisplayId(data);
    else
        EncodeDescriptor(data);
    return true;
}

void DetailedResolutionClass::DecodeDescriptor(const uint8_t* data) {
    PClock = ReadWord(data);
    ReadActiveBlanking(H, data + 2);
    ReadActiveBlanking(V, data + 5);
    // Byte 11 holds the top two bits of four values, from the high end down: horizontal front
    // porch and sync, then vertical front porch and sync.
    H.Front = data[8] | (data[11] >> 6) << 8;
    H.Sync = data[9] | (data[11] >> 4 & 3) << 8;
    // The vertical values are 6 bits wide, with their low nibbles sharing byte 10: 0x45 there
    // means a front porch of 4 and a sync of 5.
    V.Front = data[10] >> 4 | (data[11] >> 2 & 3) << 4;
    V.Sync = (data[10] & 0x0F) | (data[11] & 3) << 4;
    Interlaced = (data[17] & 0x80) != 0;
    Stereo = data[17] & DescriptorStereoMask;
    if (Stereo == DescriptorNoStereo) Stereo = 0;
    VPolarity = (data[17] & 0x04) != 0;
    HPolarity = (data[17] & 0x02) != 0;
    // This encoding has no native flag, so a value left from an earlier timing must not survive.
    Native = false;
}

void DetailedResolutionClass::KeepBytes(const uint8_t* bytes, int32_t size) {
    Kept.Valid = true;
    Kept.Type = Type;
    Kept.Content = GetContent();
    std::copy(bytes, bytes + size, Kept.Bytes);
}

bool DetailedResolutionClass::IsAsRead() const {
    // The comparison is by value, so a timing that was edited and then set back counts as read
    // again and gets its original bytes.
    return Kept.Valid && Kept.Type == Type && GetContent() == Kept.Content;
}

void DetailedResolutionClass::SetImageSize(int32_t width, int32_t height) {
    // Low bytes first, then both high nibbles in one byte: 597 by 336 becomes 0x55, 0x50 and 0x21.
    // Bits above the twelfth are dropped.
    ImageSize[0] = uint8_t(width);
    ImageSize[1] = uint8_t(height);
    ImageSize[2] = uint8_t((width >> 8 & 0x0F) << 4 | (height >> 8 & 0x0F));
}

void DetailedResolutionClass::EncodeDescriptor(uint8_t* data) const {
    WriteWord(data, int32_t(PClock));
    WriteActiveBlanking(H, data + 2);
    WriteActiveBlanking(V, data + 5);
    data[8] = uint8_t(H.Front);
    data[9] = uint8_t(H.Sync);
    data[10] = uint8_t((V.Front & 0x0F) << 4 | (V.Sync & 0x0F));
    // The shifts fit without masks because Write lets through only horizontal values up to 1023
    // and vertical ones up to 63.
    data[11] = uint8_t((H.Front >> 8) << 6 | (H.Sync >> 8) << 4 | (V.Front >> 4) << 2 | V.Sync >> 4);
    EncodeDescriptorExtras(data);
}

// As read while the timing is unchanged; otherwise the image size and sync type it was read with
// (a new timing's from the one it was made from, else the size set for it), and no borders.
void DetailedResolutionClass::EncodeDescriptorExtras(uint8_t* data) const {
    if (IsAsRead()) {
        std::copy(Kept.Bytes, Kept.Bytes + DescriptorExtrasSize, data + DescriptorExtrasByte);
        return;
    }
    // Bytes kept from a DisplayID timing hold just the aspect bits, so they must not be taken for
    // an image size or sync type.
    const bool keptDescriptor = Kept.Valid && Kept.Type == DescriptorType;
    std::copy_n(keptDescriptor ? Kept.Bytes : ImageSize, 3, data + DescriptorExtrasByte);
    data[15] = 0;
    data[16] = 0;
    const uint8_t syncType = keptDescriptor ? Kept.Bytes[5] & SyncTypeMask : DigitalSeparateSync;
    data[17] = uint8_t((Interlaced ? 0x80 : 0) | (Stereo & DescriptorStereoMask) | syncType |
                       (VPolarity ? 0x04 : 0) | (HPolarity ? 0x02 : 0));
}

void DetailedResolutionClass::DecodeDisplayId(const uint8_t* data) {
    // The clock is stored less one in 24 bits, so 148.50 MHz (14850) is stored as 14849.
    PClock = (data[0] | data[1] << 8 | data[2] << 16) + 1;
    Native = (data[3] & 0x80) != 0;
    Stereo = data[3] & DisplayIdStereoMask;
    Interlaced = (data[3] & 0x10) != 0;
    ReadDisplayIdAxis(H, HPolarity, data + 4);
    ReadDisplayIdAxis(V, VPolarity, data + 12);
}

void DetailedResolutionClass::EncodeDisplayId(uint8_t* data) const {
    const int64_t clock = PClock - 1;
    data[0] = uint8_t(clock);
    data[1] = uint8_t(clock >> 8);
    data[2] = uint8_t(clock >> 16);
    // The aspect bits belong to the timing they were read with, so any change of the content
    // writes them as 0.
    const uint8_t aspect = IsAsRead() ? Kept.Bytes[0] : 0;
    data[3] =
        uint8_t((Native ? 0x80 : 0) | (Stereo & DisplayIdStereoMask) | (Interlaced ? 0x10 : 0) | aspect);
    WriteDisplayIdAxis(H, HPolarity, data + 4);
    WriteDisplayIdAxis(V, VPolarity, data + 12);
}

// Texts

bool DetailedResolutionClass::GetText(char* out, int32_t outSize, const char* minus) const {
    if (minus == nullptr || !IsValid()) return false;
    // The height is that of the whole frame, so it doubles for interlaced timings. The clock is in
    // units of 10 kHz and splits at 100: 14850 reads as 148.50 MHz. A trailing asterisk marks a
    // native timing.
    return FormatText(out, outSize, "%dx%d%s @ %lld.%03lld Hz (%lld.%02lld MHz) [%s/%s]%s%s", H.Active,
                      Interlaced ? V.Active * 2 : V.Active, Interlaced ? "i" : "",
                      static_cast<long long>(ActualVRate / 1000), static_cast<long long>(ActualVRate % 1000),
                      static_cast<long long>(PClock / 100), static_cast<long long>(PClock % 100),
                      HPolarity ? "+" : minus, VPolarity ? "+" : minus, Stereo != 0 ? " (3D)" : "",
                      Native ? "*" : "");
}

bool DetailedResolutionClass::GetModeText(int32_t index, char* out, int32_t outSize) {
    if (index < 0 || index >= ModeCount) return false;
    return FormatText(out, outSize, "%s", Modes[index].Caption);
}

bool DetailedResolutionClass::GetLinesText(int32_t which, char* out, int32_t outSize) const {
    if (which < 0 || which >= Axis::ValueCount) return false;
    // A progressive timing needs no conversion, and a value out of range would convert to
    // nonsense; both show the bare unit.
    if (Interlaced && V.Holds(which, Calculable.V))
        return FormatText(out, outSize, LinesFormats[which].Format,
                          V.Get(which) * 2 + LinesFormats[which].Extra);
    return FormatText(out, outSize, "lines");
}

bool DetailedResolutionClass::GetActualVRateText(char* out, int32_t outSize, const char* dash) const {
    return FormatActualRate(ActualVRate, "Hz", dash, out, outSize);
}

bool DetailedResolutionClass::GetActualHRateText(char* out, int32_t outSize, const char* dash) const {
    return FormatActualRate(ActualHRate, "kHz", dash, out, outSize);
}

// Limits

bool DetailedResolutionClass::IsWithin(int32_t type) const {
    // The actual rates are checked too, so a timing whose rates came out Blank does not pass.
    const TypeLimitsClass& limits = TypeLimits[type];
    return H.HoldsAll(limits.H) && V.HoldsAll(limits.V) && limits.VRate.Holds(VRate) &&
           limits.HRate.Holds(HRate) && limits.PClock.Holds(PClock) && limits.VRate.Holds(ActualVRate) &&
           limits.HRate.Holds(ActualHRate);
}

bool DetailedResolutionClass::IsValid() const { return IsWithin(Type); }

// Wider than IsValid: a DisplayID timing with a front porch of 0 cannot be written, but it can
// still be calculated and copied.
bool DetailedResolutionClass::IsCalculable() const { return IsWithin(CalculableLimits); }

bool DetailedResolutionClass::IsHValueValid(int32_t which) const {
    return H.Holds(which, TypeLimits[Type].H);
}

bool DetailedResolutionClass::IsVValueValid(int32_t which) const {
    return V.Holds(which, TypeLimits[Type].V);
}

bool DetailedResolutionClass::IsInterlaceAllowed() const { return TypeLimits[Type].InterlaceAllowed; }

bool DetailedResolutionClass::IsNativeAllowed() const { return TypeLimits[Type].NativeAllowed; }

bool DetailedResolutionClass::AreSizeAndRateCalculable() const {
    // These three are the inputs of the automatic modes; everything else is worked out from them.
    return H.Holds(Axis::ActiveValue, Calculable.H) && V.Holds(Axis::ActiveValue, Calculable.V) &&
           Calculable.VRate.Holds(VRate);
}

bool DetailedResolutionClass::AreRatesValid() const {
    const TypeLimitsClass& limits = TypeLimits[Type];
    // When a total is out of range, the rates that depend on it are Blank through no fault of
    // their own. The branches below then judge just the rate that was entered; a fixed horizontal
    // rate needs only the horizontal total.
    const bool hTotal = H.Holds(Axis::TotalValue, limits.H);
    const bool totals = hTotal && V.Holds(Axis::TotalValue, limits.V);
    if (Mode != ManualMode) {
        // Automatic modes start from the active sizes and the refresh rate, so with a bad size
        // only the refresh rate can be judged.
        if (!H.Holds(Axis::ActiveValue, limits.H) || !V.Holds(Axis::ActiveValue, limits.V))
            return limits.VRate.Holds(VRate);
    } else if (LastRate == VRateFixed && !totals) {
        return limits.VRate.Holds(VRate);
    } else if (LastRate == HRateFixed && !hTotal) {
        return limits.HRate.Holds(HRate);
    } else if (LastRate == PClockFixed && !totals) {
        return limits.PClock.Holds(PClock);
    }
    return limits.VRate.Holds(VRate) && limits.HRate.Holds(HRate) && limits.PClock.Holds(PClock) &&
           limits.VRate.Holds(ActualVRate) && limits.HRate.Holds(ActualHRate);
}

// Timing clipboard and reset state

bool DetailedResolutionClass::ContentClass::HasTiming(const ContentClass& other) const {
    // Stereo, interlace and native are left to the callers, because whether they count depends on
    // the type.
    return HActive == other.HActive && HFront == other.HFront && HSync == other.HSync &&
           HBlank == other.HBlank && HPolarity == other.HPolarity && VActive == other.VActive &&
           VFront == other.VFront && VSync == other.VSync && VBlank == other.VBlank &&
           VPolarity == other.VPolarity && PClock == other.PClock;
}

DetailedResolutionClass::ContentClass DetailedResolutionClass::GetContent() const {
    // The order has to match the members of ContentClass. Back porches and totals are missing
    // because they follow from the blanking.
    return {H.Active, H.Front,    H.Sync,    H.Blanking, HPolarity, V.Active,   V.Front,
            V.Sync,   V.Blanking, VPolarity, Stereo,     PClock,    Interlaced, Native};
}

void DetailedResolutionClass::SetContent(const ContentClass& content) {
    // This restores only what GetContent keeps. Back porches, totals and rates are stale
    // afterwards until Normalize runs, as both callers do.
    H.Active = content.HActive;
    H.Front = content.HFront;
    H.Sync = content.HSync;
    H.Blanking = content.HBlank;
    HPolarity = content.HPolarity;
    V.Active = content.VActive;
    V.Front = content.VFront;
    V.Sync = content.VSync;
    V.Blanking = content.VBlank;
    VPolarity = content.VPolarity;
    Stereo = content.Stereo;
    PClock = content.PClock;
    Interlaced = content.Interlaced;
    Native = content.Native;
}

// Stereo bits never cross between the two encodings, except that a paste may clear them.
bool DetailedResolutionClass::TakesClipboardStereo() const {
    return Clipboard::Get().Type == Type || (Stereo != 0 && Clipboard::Get().Content.Stereo == 0);
}

bool DetailedResolutionClass::CopyTiming() const {
    if (!IsCalculable()) return false;
    Clipboard::Get() = {true, Type, GetContent()};
    return true;
}

bool DetailedResolutionClass::CanCopy() const {
    if (!IsCalculable()) return false;
    if (!Clipboard::Get().Full) return true;
    const ContentClass& clip = Clipboard::Get().Content;
    // Stereo bits of different encodings cannot be compared, so across types any stereo on either
    // side counts as a difference.
    const bool stereoDiffers =
        Clipboard::Get().Type == Type ? Stereo != clip.Stereo : Stereo != 0 || clip.Stereo != 0;
    return !GetContent().HasTiming(clip) || Interlaced != clip.Interlaced || Native != clip.Native ||
           stereoDiffers;
}

bool DetailedResolutionClass::CanPaste() const {
    if (!Clipboard::Get().Full) return false;
    const ContentClass& clip = Clipboard::Get().Content;
    // A difference that a paste would not take over does not count, otherwise pasting would stay
    // available without ever changing anything.
    return !GetContent().HasTiming(clip) || (IsInterlaceAllowed() && Interlaced != clip.Interlaced) ||
           (IsNativeAllowed() && Native != clip.Native) || (TakesClipboardStereo() && Stereo != clip.Stereo);
}

bool DetailedResolutionClass::PasteTiming() {
    if (!Clipboard::Get().Full) return false;
    ContentClass content = Clipboard::Get().Content;
    // Whatever this type or encoding cannot take from the clipboard keeps its present value.
    if (!TakesClipboardStereo()) content.Stereo = Stereo;
    if (!IsInterlaceAllowed()) content.Interlaced = Interlaced;
    if (!IsNativeAllowed()) content.Native = Native;
    // An automatic mode would replace the pasted porches at its next recalculation.
    Mode = ManualMode;
    SetContent(content);
    return Normalize();
}

bool DetailedResolutionClass::SaveResetState() {
    // Mode and the requested rates are not part of the state: a reset returns to manual mode and
    // works the rates out again.
    Saved = GetContent();
    ResetValid = true;
    return true;
}

bool DetailedResolutionClass::CanResetTiming() const { return ResetValid && GetContent() != Saved; }

bool DetailedResolutionClass::ResetTiming() {
    if (!ResetValid) return false;
    Mode = ManualMode;
    SetContent(Saved);
    return Normalize();
}

// Frequencies

// VRate × HTotal × (2 × VTotal + i) / 20000000 with bias added before the division; Blank when an
// input is not calculable. The product stays below 2^59.
int64_t DetailedResolutionClass::FrameClock(int64_t bias) const {
    if (!Calculable.VRate.Holds(VRate) || !H.Holds(Axis::TotalValue, Calculable.H) ||
        !V.Holds(Axis::TotalValue, Calculable.V))
        return Blank;
    // For 60 Hz with totals of 2200 and 1125 this is 60000 × 2200 × 2250 / 20000000 = 14850, or
    // 148.50 MHz.
    return (VRate * H.Total * (2 * int64_t{V.Total} + Field()) + bias) / ClockDivisor;
}

int64_t DetailedResolutionClass::ClockFromVRate() const {
    // Rounded up, so that the actual rate worked back from the clock is not below the requested
    // one. With totals of 2200 and 1125, 59.940 Hz needs 14835.15 and gets 14836; 14835 would give
    // only 59.939 Hz.
    const int64_t clock = FrameClock(ClockDivisor - 1);
    return Calculable.PClock.Holds(clock) ? clock : Blank;
}

int64_t DetailedResolutionClass::ClockFromHRate() const {
    if (!Calculable.HRate.Holds(HRate) || !H.Holds(Axis::TotalValue, Calculable.H)) return Blank;
    // Also rounded up: 67500 Hz with 2200 pixels gives 14850.
    const int64_t clock = (HRate * H.Total + 9999) / 10000;
    return Calculable.PClock.Holds(clock) ? clock : Blank;
}

int64_t DetailedResolutionClass::ActualVRateFromClock() const {
    if (!Calculable.PClock.Holds(PClock) || !H.Holds(Axis::TotalValue, Calculable.H) ||
        !V.Holds(Axis::TotalValue, Calculable.V))
        return Blank;
    // The inverse of FrameClock, rounded down: 14850 with totals of 2200 and 1125 gives back
    // 60000.
    const int64_t rate = PClock * ClockDivisor / H.Total / (2 * int64_t{V.Total} + Field());
    return Calculable.VRate.Holds(rate) ? rate : Blank;
}

int64_t DetailedResolutionClass::ActualHRateFromClock() const {
    if (!Calculable.PClock.Holds(PClock) || !H.Holds(Axis::TotalValue, Calculable.H)) return Blank;
    // From units of 10 kHz to hertz: 14850 × 10000 / 2200 = 67500.
    const int64_t rate = PClock * 10000 / H.Total;
    return Calculable.HRate.Holds(rate) ? rate : Blank;
}

void DetailedResolutionClass::UpdateActualRates() {
    ActualVRate = ActualVRateFromClock();
    ActualHRate = ActualHRateFromClock();
}

void DetailedResolutionClass::Sum() {
    // The porches and sync widths are taken as given, and blanking and total follow from them.
    H.Derive(Axis::BackFixed, Calculable.H);
    V.Derive(Axis::BackFixed, Calculable.V);
}

void DetailedResolutionClass::Recompute() {
    Sum();
    PClock = ClockFromVRate();
}

void DetailedResolutionClass::BlankDerived() {
    // The active sizes and the refresh rate survive, as they are the inputs from which the next
    // recalculation starts.
    for (Axis* axis : {&H, &V}) {
        axis->SetPorches(Blank, Blank, Blank);
        axis->Blanking = Blank;
        axis->Total = Blank;
    }
    HRate = Blank;
    ActualHRate = Blank;
    ActualVRate = Blank;
    PClock = Blank;
}

// Horizontal front porch, sync width and back porch, then the same vertically; then recomputes.
void DetailedResolutionClass::ApplyPorches(const int32_t (&porches)[6]) {
    H.SetPorches(porches[0], porches[1], porches[2]);
    V.SetPorches(porches[3], porches[4], porches[5]);
    Recompute();
}

// Recalculation

bool DetailedResolutionClass::Recalculate() {
    // SetMode stores any number, so the range is checked here; an unknown mode ends with blanked
    // values like a failed one.
    if (Mode >= 0 && Mode < ModeCount) {
        const ModeClass& mode = Modes[Mode];
        if ((this->*mode.Calc)()) return true;
    }
    BlankDerived();
    return false;
}

// The fixed rate gives the pixel clock (unless the clock itself is fixed); the other rates follow it.
bool DetailedResolutionClass::RecalculateManual() {
    // Last tells which of back porch, blanking and total was entered, and the other two follow
    // from it. The clock calculations need the totals, so this comes first.
    H.Derive(Last, Calculable.H);
    V.Derive(Last, Calculable.V);
    if (LastRate == VRateFixed) PClock = ClockFromVRate();
    if (LastRate == HRateFixed) PClock = ClockFromHRate();
    UpdateActualRates();
    // The rate that was entered keeps its exact value even when the clock cannot hit it; the other
    // rates show what the clock really gives.
    if (LastRate != VRateFixed) VRate = ActualVRate;
    if (LastRate != HRateFixed) HRate = ActualHRate;
    // Success is reported even for values out of range, so that Recalculate does not wipe what was
    // entered by hand.
    return true;
}

bool DetailedResolutionClass::BeginMode(bool hPolarity, bool vPolarity) {
    HPolarity = hPolarity;
    VPolarity = vPolarity;
    return AreSizeAndRateCalculable();
}

bool DetailedResolutionClass::EndMode() {
    UpdateActualRates();
    // The horizontal rate is a result in the automatic modes, while the refresh rate stays as
    // requested.
    HRate = ActualHRate;
    return AreRatesValid();
}

bool DetailedResolutionClass::ApplyRow(const TimingTableClass::RowClass* row) {
    // A null row means the table has no entry, and the false return sends the caller to its
    // formula.
    if (row == nullptr) return false;
    HPolarity = row->HPolarity;
    VPolarity = row->VPolarity;
    // This also sets the clock for the current refresh rate, so the rate has to be in place before
    // the row is applied.
    ApplyPorches({row->HFront, row->HSync, row->HBack, row->VFront, row->VSync, row->VBack});
    return true;
}

// The final clock is the exact clock for the first pass's actual rate with the second pass's totals.
void DetailedResolutionClass::TwoPass(void (DetailedResolutionClass::*formula)()) {
    // The formulas read the rate from VRate, so the first pass's actual rate is put there for the
    // second pass and the request is put back at the end.
    const int64_t requested = VRate;
    (this->*formula)();
    PClock = ClockFromVRate();
    ActualVRate = ActualVRateFromClock();
    VRate = ActualVRate;
    (this->*formula)();
    // Replaces the clock that the formula rounded down to a step of 0.25 MHz.
    PClock = ClockFromVRate();
    VRate = requested;
}

bool DetailedResolutionClass::CalcLcdStandard() {
    if (!BeginMode(true, false)) return false;
    if (!ApplyRow(TimingTableClass::FindStandard(H.Active, V.Active, Interlaced, VRate)))
        TwoPass(&DetailedResolutionClass::CalcCvtReduced);
    return EndMode();
}

// The totals are those of the table or of 60 Hz; the clock follows the requested rate.
bool DetailedResolutionClass::CalcLcdNative() {
    if (!BeginMode(true, false)) return false;
    if (!ApplyRow(TimingTableClass::FindNative(H.Active, V.Active, Interlaced))) {
        const int64_t requested = VRate;
        // The blanking is worked out as if for 60 Hz, so the totals stay the same whatever rate is
        // requested. Only the clock is then worked out again for the real request.
        VRate = 60000;
        TwoPass(&DetailedResolutionClass::CalcCvtReduced);
        VRate = requested;
        PClock = ClockFromVRate();
    }
    return EndMode();
}

bool DetailedResolutionClass::CalcLcdReduced() {
    if (!BeginMode(true, false)) return false;
    TwoPass(&DetailedResolutionClass::CalcCvtReduced);
    // The tolerance of 0.5 Hz leaves rates around 60 Hz with their normal reduced blanking.
    if (VRate > 60500) Squeeze();
    return EndMode();
}

bool DetailedResolutionClass::CalcCrtStandard() {
    if (!BeginMode(false, true)) return false;
    TwoPass(&DetailedResolutionClass::CalcCvt);
    return EndMode();
}

bool DetailedResolutionClass::CalcOldStandard() {
    if (!BeginMode(false, true)) return false;
    TwoPass(&DetailedResolutionClass::CalcGtf);
    return EndMode();
}

// The formulas. A line period of zero (a frame no longer than the formula's vertical blanking
// time) has no timing: the derived values become Blank.

int64_t DetailedResolutionClass::ReducedPeriod() const {
    // The time left for active lines, shared among them. For 1080 lines at 60 Hz: (33333333333333
    // - 920000000000) / 2160 = 15006172839 fs, about 15 us.
    return (DoubleFieldTime / VRate - 2 * ReducedVBlankTime) / (2 * int64_t{V.Active});
}

int32_t DetailedResolutionClass::ReducedVBack(int64_t period) const {
    if (period == 0) return Blank;
    // The blanking needs enough whole lines to cover 460 us. At 15.006 us that is 30 + 1 = 31
    // lines, and a front porch of 3 and a sync of 5 leave 23. The back porch never goes below 6.
    return Narrow(std::max<int64_t>(6, ReducedVBlankTime / period + 1 - 3 - V.Sync));
}

void DetailedResolutionClass::CalcCvtReduced() {
    if (!AreSizeAndRateCalculable()) return;
    const int64_t period = ReducedPeriod();
    if (period == 0) return BlankDerived();
    HPolarity = true;
    VPolarity = false;
    // Horizontal blanking is a fixed 160 pixels, whatever the width.
    H.SetPorches(48, 32, 80);
    V.Front = 3;
    // The sync width has to be set before ReducedVBack, which subtracts it.
    V.Sync = SyncByAspect();
    V.Back = ReducedVBack(period);
    Sum();
    // For 1920x1080 at 60 Hz the totals are 2080 and 1111, the exact clock is 13865 and the step
    // brings it to 13850.
    PClock = StepDown(FrameClock(0), ClockStep);
    UpdateActualRates();
    HRate = ActualHRate;
}

// Blanking split into back porch and front porch around the sync width.
void DetailedResolutionClass::SetFormulaHorizontal(int64_t blanking, int64_t sync) {
    // The back porch takes half of the blanking, and sync and front porch share the other half. A
    // blanking of 656 with a sync of 200 gives 128, 200 and 328.
    H.SetPorches(Narrow(blanking / 2 - sync), Narrow(sync), Narrow(blanking / 2));
}

void DetailedResolutionClass::CalcCvt() {
    if (!AreSizeAndRateCalculable()) return;
    const int64_t period =
        (DoubleFieldTime / VRate - 2 * MinVSyncBackTime) / (2 * (int64_t{V.Active} + 3) + Field());
    if (period == 0) return BlankDerived();
    HPolarity = false;
    VPolarity = true;
    // The duty cycle is held at 20 percent or more, so a long line period cannot shrink the
    // blanking to nothing.
    const int64_t duty = std::max(J * Tera, IdealDuty(period));
    // Cut to a multiple of 16, so that each half is a multiple of 8 pixels. 1920x1080 at 60 Hz
    // gives 658, cut to 656.
    const int64_t blanking = IdealBlanking(H.Active, duty) / 16 * 16;
    // The sync is about 8 percent of the total, in steps of 8 pixels: (1920 + 656) / 100 = 25,
    // times 8 is 200.
    SetFormulaHorizontal(blanking, (H.Active + blanking) / 100 * 8);
    V.Front = 3;
    V.Sync = SyncByAspect();
    // At a line period of 14.88 us, 550 us hold 36 whole lines; one more, less a sync of 5, gives
    // a back porch of 32.
    V.Back = Narrow(std::max<int64_t>(6, MinVSyncBackTime / period + 1 - V.Sync));
    Sum();
    PClock = H.Holds(Axis::TotalValue, Calculable.H) ? StepDown(H.Total * PeriodToClock / period, ClockStep)
                                                     : Blank;
    UpdateActualRates();
    HRate = ActualHRate;
}

void DetailedResolutionClass::CalcGtf() {
    if (!AreSizeAndRateCalculable()) return;
    const int64_t period =
        (DoubleFieldTime / VRate - 2 * MinVSyncBackTime) / (2 * (int64_t{V.Active} + 1) + Field());
    if (period == 0) return BlankDerived();
    HPolarity = false;
    VPolarity = true;
    // Unlike CalcCvt this sets no lower bound on the duty cycle, so line periods over 100 us give
    // a negative one, which IdealBlanking handles. Adding 8 rounds to the nearest multiple of 16
    // instead of cutting.
    const int64_t blanking = (IdealBlanking(H.Active, IdealDuty(period)) + 8) / 16 * 16;
    SetFormulaHorizontal(blanking, (H.Active + blanking + 50) / 100 * 8);
    // Sync and back porch together are 550 us rounded to the nearest line: 36.8 lines become 37,
    // and the sync of 3 leaves a back porch of 34.
    V.SetPorches(1, 3, Narrow((10 * MinVSyncBackTime / period + 5) / 10 - 3));
    Sum();
    PClock = FrameClock(ClockDivisor / 2);
    UpdateActualRates();
    HRate = ActualHRate;
}

int32_t DetailedResolutionClass::SyncByAspect() const {
    if (!H.Holds(Axis::ActiveValue, Calculable.H) || !V.Holds(Axis::ActiveValue, Calculable.V))
        return OtherAspectSync;
    // An interlaced size counts the lines of one field, so the factor doubles to compare the whole
    // frame: 540 × 8000 / 1920 is 2250, as for 1080 progressive lines.
    const int64_t ratio = int64_t{V.Active} * (Interlaced ? 8000 : 4000) / H.Active;
    for (const AspectSyncClass& row : AspectSyncs)
        if (row.Ratio.Holds(ratio)) return row.Sync;
    return OtherAspectSync;
}

// The squeeze of high refresh rates: shrinks the blanking until the clock is under 165 MHz (up to
// 2457600 pixels) or under 330, 400, 404 and 540 MHz (larger sizes).

void DetailedResolutionClass::Squeeze() {
    if (int64_t{H.Active} * V.Active <= 2457600)
        SqueezeSmall();
    else
        SqueezeLarge();
}

void DetailedResolutionClass::SqueezeSmall() {
    // 165 MHz in units of 10 kHz. A clock already within it keeps the reduced blanking unchanged.
    if (PClock <= 16500) return;
    if (H.Active == 1920 && V.Active == 1080) HPolarity = VPolarity = true;
    const int32_t sync = SyncByAspect();
    ApplyPorches({32, 40, 48, 3, sync, sync});
    while (PClock > 16500 && (H.Shrink(8, 9) || V.Shrink(1, 4))) Recompute();
    // The last resort when shrinking stopped short: 88 pixels of horizontal blanking, applied
    // without a further check of the clock.
    if (PClock > 16500) ApplyPorches({24, 32, 32, 3, sync, 2 * sync});
}

void DetailedResolutionClass::SqueezeLarge() {
    while (PClock > 33000 && LowerLargeBlanking(16, 49, true)) Recompute();
    // A limit that could not be reached leaves the blanking shrunk for nothing, so the next,
    // higher limit starts again from normal reduced blanking.
    if (PClock > 33000) TwoPass(&DetailedResolutionClass::CalcCvtReduced);
    while (PClock > 40000 && LowerLargeBlanking(22, 57, false)) Recompute();
    if (PClock > 40000) TwoPass(&DetailedResolutionClass::CalcCvtReduced);
    while (PClock > 40400 && LowerLargeBlanking(22, 57, false)) Recompute();
    // clang-format off
    constexpr int32_t Fallbacks[2][2][6] = {
        {{48, 32, 64, 2, 2, 2}, {4, 16, 2, 1, 1, 7}},     // up to 3686400 pixels
        {{48, 32, 48, 3, 3, 3}, {16, 24, 24, 3, 3, 3}},   // larger
    };
    // clang-format on
    const auto& fallback = Fallbacks[int64_t{H.Active} * V.Active <= 3686400 ? 0 : 1];
    // The fallbacks replace all porches at once. The second is used only if the first still needs
    // more than 540 MHz, and it also makes both polarities positive.
    if (PClock > 40400) ApplyPorches(fallback[0]);
    if (PClock > 54000) {
        HPolarity = VPolarity = true;
        ApplyPorches(fallback[1]);
    }
}

// Lowers the vertical back porch while the vertical blanking is at least minVBlank; else lowers the
// horizontal back porch by 8 while it is at least minHBack and starts the vertical back porch again
// from reduced blanking; else, if allowed, shrinks the vertical values. False when nothing changed.
bool DetailedResolutionClass::LowerLargeBlanking(int32_t minVBlank, int32_t minHBack, bool shrinkVertical) {
    // The test reads blanking that the caller's Recompute has brought up to date, so there must be
    // one recomputation between calls.
    if (V.Blanking >= minVBlank) {
        V.Back--;
        return true;
    }
    if (H.Back >= minHBack) {
        H.Back -= 8;
        // Eight pixels less per line may allow taller blanking again, so the vertical search
        // restarts from the full height. The horizontal back porch only shrinks, which is what
        // ends the callers' loops.
        V.Back = ReducedVBack(ReducedPeriod());
        return true;
    }
    return shrinkVertical && V.Shrink(1, 4);
}

// Normalising a decoded timing

bool DetailedResolutionClass::Normalize() {
    // Both encodings store the blanking and not the back porch, so the back porch and the total
    // are derived from it.
    H.Derive(Axis::BlankingFixed, Calculable.H);
    V.Derive(Axis::BlankingFixed, Calculable.V);
    UpdateActualRates();
    // The encodings store no refresh rate, so the roundest one that reproduces the decoded clock
    // is looked for, starting with whole hertz.
    VRate = RoundToStep(ActualVRate, 1000);
    HRate = ActualHRate;
    const int64_t decoded = PClock;
    // Next come the rates lowered by 1000/1001. With totals of 2200 and 1125, a clock of 14836
    // gives 59.943 Hz; 60 Hz would need 14850, but 59.940 Hz gives 14836 and is taken.
    if (ClockFromVRate() != decoded && VRate != Blank && (VRate % 24000 == 0 || VRate % 30000 == 0))
        VRate = VRate * 1000 / 1001;
    // Then tenths of a hertz are tried, and after that the actual rate is taken as it is.
    if (ClockFromVRate() != decoded) VRate = RoundToStep(ActualVRate, 100);
    if (ClockFromVRate() != decoded) VRate = ActualVRate;
    // The alternates copy the final values, so they come last.
    UpdateAlternates();
    UpdateAltVRate();
    return true;
}

// Interlace alternates

void DetailedResolutionClass::UpdateAlternates() {
    // Without a counterpart the alternate stays equal to the present vertical values, and
    // switching the scan changes no line counts.
    AltV = V;
    if (V.Holds(Axis::ActiveValue, Calculable.V)) {
        if (Interlaced) {
            if (HasActiveAndPorches(V, HdField))
                SetActiveAndPorches(AltV, HdFrame);
            else if (V.Active <= TypeLimits[Type].V.Active.Max / 2)
                AltV.Active = V.Active * 2;
        } else if (V.Active % 2 == 0) {
            if (HasActiveAndPorches(V, HdFrame))
                SetActiveAndPorches(AltV, HdField);
            else if (HalvesWhenInterlaced())
                AltV.Active = V.Active / 2;
        }
    }
    AltV.Derive(Axis::BackFixed, Calculable.V);
}

// Whether a progressive size has an interlaced counterpart of half its lines: most aspect ratios,
// and the 480- and 576-line sizes of doubled-pixel 1440 and 2880 widths.
bool DetailedResolutionClass::HalvesWhenInterlaced() const {
    const bool ntscLines = V.Active >= 472 && V.Active <= 488;
    const bool palLines = V.Active >= 566 && V.Active <= 586;
    // Without a usable width the line count has to decide alone.
    if (!H.Holds(Axis::ActiveValue, Calculable.H)) return ntscLines || V.Active >= 566;
    // Holds when the height is more than 0.408 of the width. 1920x1080 and 2560x1080 pass, while
    // 1440x480 (0.333) and 1440x576 (0.4) need the second condition.
    return int64_t{V.Active} * 125 > int64_t{H.Active} * 51 ||
           ((H.Active == 1440 || H.Active == 2880) && (ntscLines || palLines));
}

void DetailedResolutionClass::UpdateAltVRate() {
    AltVRate = VRate;
    // A slow progressive rate is taken for a frame rate, and its interlaced counterpart counts
    // fields: 30 Hz becomes 60 Hz.
    if (Calculable.VRate.Holds(VRate) && !Interlaced && VRate < 45000) AltVRate = VRate * 2;
}

// New resolutions

bool DetailedResolutionClass::MakeNew(bool digital) {
    if (!AreSizeAndRateCalculable()) return false;
    if (const TimingTableClass::RowClass* row =
            TimingTableClass::FindNative(H.Active, V.Active, Interlaced)) {
        // The rate is set first because ApplyRow works out the clock from it.
        VRate = row->MinVRate;
        ApplyRow(row);
    } else {
        // For an analog display the sync width still held from the earlier timing decides: 48
        // pixels or less points to LCD timings.
        const bool lcd = digital || H.Sync <= 48;
        VRate = 60000;
        if (lcd)
            CalcLcdStandard();
        else
            CalcCrtStandard();
        PClock = StepDown(PClock, ClockStep);
    }
    Stereo = 0;
    UpdateActualRates();
    // The clock may have been rounded down, so the requested rate is replaced by the one it really
    // gives.
    VRate = ActualVRate;
    HRate = ActualHRate;
    UpdateAlternates();
    UpdateAltVRate();
    // The new timing becomes its own reset state, replacing one saved earlier.
    return SaveResetState();
}

// Setters

bool DetailedResolutionClass::SetType(int32_t type) {
    if (type != DescriptorType && type != DisplayIdType) return false;
    // No value is recalculated: the type changes the limits and the encoding, and bytes kept from
    // the other encoding no longer count as read.
    Type = type;
    return true;
}

bool DetailedResolutionClass::SetMode(int32_t mode) {
    Mode = mode;
    // The result is ignored, because blanked values already show a failure. The alternates are
    // taken from the values after the recalculation.
    Recalculate();
    UpdateAlternates();
    UpdateAltVRate();
    return true;
}

bool DetailedResolutionClass::SetLast(int32_t last) {
    if (last < 0 || last >= Axis::FixedCount) return false;
    // Only the choice of the fixed value changes, so nothing needs recalculating until the next
    // change.
    Last = last;
    Mode = ManualMode;
    UpdateAlternates();
    return true;
}

// A change of a porch, sync width, blanking or total drops to manual mode; a back porch, blanking
// or total becomes the fixed value.
bool DetailedResolutionClass::SetAxisValue(Axis& axis, int32_t which, int32_t value) {
    // The subtraction below turns a value index into a fixed-value index, which works only while
    // both lists have the same order.
    static_assert(Axis::BlankingValue - Axis::BackValue == Axis::BlankingFixed &&
                  Axis::TotalValue - Axis::BackValue == Axis::TotalFixed);
    axis.Set(which, value);
    // An active size is an input of the automatic modes too, so changing it keeps the mode and
    // works out new porches.
    if (which != Axis::ActiveValue) Mode = ManualMode;
    if (which >= Axis::BackValue) Last = which - Axis::BackValue;
    Recalculate();
    UpdateAlternates();
    return true;
}

bool DetailedResolutionClass::SetHActive(int32_t value) { return SetAxisValue(H, Axis::ActiveValue, value); }
bool DetailedResolutionClass::SetHFront(int32_t value) { return SetAxisValue(H, Axis::FrontValue, value); }
bool DetailedResolutionClass::SetHSync(int32_t value) { return SetAxisValue(H, Axis::SyncValue, value); }
bool DetailedResolutionClass::SetHBack(int32_t value) { return SetAxisValue(H, Axis::BackValue, value); }
bool DetailedResolutionClass::SetHBlank(int32_t value) { return SetAxisValue(H, Axis::BlankingValue, value); }
bool DetailedResolutionClass::SetHTotal(int32_t value) { return SetAxisValue(H, Axis::TotalValue, value); }
bool DetailedResolutionClass::SetVActive(int32_t value) { return SetAxisValue(V, Axis::ActiveValue, value); }
bool DetailedResolutionClass::SetVFront(int32_t value) { return SetAxisValue(V, Axis::FrontValue, value); }
bool DetailedResolutionClass::SetVSync(int32_t value) { return SetAxisValue(V, Axis::SyncValue, value); }
bool DetailedResolutionClass::SetVBack(int32_t value) { return SetAxisValue(V, Axis::BackValue, value); }
bool DetailedResolutionClass::SetVBlank(int32_t value) { return SetAxisValue(V, Axis::BlankingValue, value); }
bool DetailedResolutionClass::SetVTotal(int32_t value) { return SetAxisValue(V, Axis::TotalValue, value); }

bool DetailedResolutionClass::SetHPolarity(bool positive) {
    // No total or rate depends on a polarity, so nothing is recalculated; manual mode keeps the
    // choice from being overwritten by a formula.
    HPolarity = positive;
    Mode = ManualMode;
    return true;
}

bool DetailedResolutionClass::SetVPolarity(bool positive) {
    VPolarity = positive;
    Mode = ManualMode;
    return true;
}

bool DetailedResolutionClass::SetStereo(int32_t stereo) {
    Stereo = stereo;
    return true;
}

bool DetailedResolutionClass::SetLastRate(int32_t lastRate) {
    if (lastRate < 0 || lastRate >= RateFixedCount) return false;
    LastRate = lastRate;
    Mode = ManualMode;
    UpdateAltVRate();
    return true;
}

bool DetailedResolutionClass::SetRate(int64_t& field, int64_t value) {
    // The field is a reference to a member, and it has to hold the new value before the
    // recalculation reads it.
    field = value;
    Recalculate();
    UpdateAltVRate();
    return true;
}

bool DetailedResolutionClass::SetVRate(int64_t value) {
    // Automatic modes take the refresh rate as input anyway, so there the fixed rate for manual
    // mode is left as it was.
    if (Mode == ManualMode) LastRate = VRateFixed;
    return SetRate(VRate, value);
}

bool DetailedResolutionClass::SetHRate(int64_t value) {
    LastRate = HRateFixed;
    return SetRate(HRate, value);
}

bool DetailedResolutionClass::SetPClock(int64_t value) {
    LastRate = PClockFixed;
    return SetRate(PClock, value);
}

// The swap is not followed by new alternates, so toggling twice restores the timing.
bool DetailedResolutionClass::SetInterlaced(bool interlaced) {
    // Without this check a repeated call would swap in the values of the other scan.
    if (interlaced == Interlaced) return true;
    Interlaced = interlaced;
    // 1080 lines with porches 4, 5 and 36 at 30 Hz become fields of 540 lines with 2, 5 and 15 at
    // 60 Hz. The previous values move into the alternates, ready for the way back.
    std::swap(V, AltV);
    std::swap(VRate, AltVRate);
    Recalculate();
    return true;
}

bool DetailedResolutionClass::SetNative(bool native) {
    Native = native;
    return true;
}
