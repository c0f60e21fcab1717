#pragma once

#include <cstdint>

#include "Blank.h"
#include "ItemClass.h"
#include "ProcessStateClass.h"
#include "TimingAxisClass.h"
#include "TimingTableClass.h"

// One detailed timing with its timing calculator. Type 0 encodes as an 18-byte detailed timing
// descriptor, type 1 as a 20-byte DisplayID type I timing. Refresh rates are in mHz, horizontal
// rates in Hz, the pixel clock in 10 kHz units; vertical values of an interlaced timing are per
// field. Every setter stores its value, however far out of range, and keeps the derived values
// consistent; a value that cannot be derived becomes Blank.
class DetailedResolutionClass : public ItemClass {
public:
    static constexpr int32_t DescriptorType = 0;
    static constexpr int32_t DisplayIdType = 1;
    static constexpr int32_t DescriptorSize = 18;
    static constexpr int32_t DisplayIdSize = 20;

    // Timing modes; Manual edits every value, the others compute them from size and rate.
    enum ModeIndex : int32_t {
        ManualMode,
        LcdStandardMode,
        LcdNativeMode,
        LcdReducedMode,
        CrtStandardMode,
        OldStandardMode,
        ModeCount
    };
    // Which frequency stays fixed in manual mode.
    enum RateFixed : int32_t { VRateFixed, HRateFixed, PClockFixed, RateFixedCount };

    // An unknown type is taken as the descriptor type.
    explicit DetailedResolutionClass(int32_t type = DescriptorType);

    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    // The list row text, such as "1920x1080 @ 60.000 Hz (148.50 MHz) [+/+]"; false if not valid.
    bool GetText(char* out, int32_t outSize, const char* minus) const;
    static bool GetModeText(int32_t index, char* out, int32_t outSize);
    // The unit beside a vertical value (TimingAxisClass index): frame lines when interlaced.
    bool GetLinesText(int32_t which, char* out, int32_t outSize) const;
    bool GetActualVRateText(char* out, int32_t outSize, const char* dash) const;
    bool GetActualHRateText(char* out, int32_t outSize, const char* dash) const;

    // Every value within the record's own type's limits, so that it encodes.
    bool IsValid() const;
    // Every value within the DisplayID limits, so that the calculator can work with it.
    bool IsCalculable() const;
    // One horizontal or vertical value (TimingAxisClass index) within the own type's limits.
    bool IsHValueValid(int32_t which) const;
    bool IsVValueValid(int32_t which) const;
    bool IsInterlaceAllowed() const;
    bool IsNativeAllowed() const;

    // The timing clipboard, shared by every record of the program.
    bool CopyTiming() const;
    bool CanCopy() const;
    bool PasteTiming();
    bool CanPaste() const;
    // Empties the process-wide timing clipboard, as before the first Copy.
    static void ResetClipboard();

    bool SaveResetState();
    bool CanResetTiming() const;
    bool ResetTiming();

    // The image size in mm that an 18-byte descriptor is written with when it holds no size as read.
    void SetImageSize(int32_t width, int32_t height);

    // Derives every dependent value by the mode; false (derived values Blank) when it cannot.
    bool Recalculate();
    // Tidies the refresh rate of a decoded, pasted or reset timing.
    bool Normalize();
    // Whether the frequencies are in range, judged by what the mode and the fixed rate derive.
    bool AreRatesValid() const;
    // Prepares a new resolution from this one; false if its size or rate is not calculable.
    bool MakeNew(bool digital);
    // The vertical sync width that CVT gives for the aspect ratio.
    int32_t SyncByAspect() const;

    int32_t GetType() const { return Type; }
    int32_t GetMode() const { return Mode; }
    int32_t GetLast() const { return Last; }
    int32_t GetHActive() const { return H.Active; }
    int32_t GetHFront() const { return H.Front; }
    int32_t GetHSync() const { return H.Sync; }
    int32_t GetHBack() const { return H.Back; }
    int32_t GetHBlank() const { return H.Blanking; }
    int32_t GetHTotal() const { return H.Total; }
    bool GetHPolarity() const { return HPolarity; }
    int32_t GetVActive() const { return V.Active; }
    int32_t GetVFront() const { return V.Front; }
    int32_t GetVSync() const { return V.Sync; }
    int32_t GetVBack() const { return V.Back; }
    int32_t GetVBlank() const { return V.Blanking; }
    int32_t GetVTotal() const { return V.Total; }
    bool GetVPolarity() const { return VPolarity; }
    int32_t GetStereo() const { return Stereo; }
    int32_t GetLastRate() const { return LastRate; }
    int64_t GetVRate() const { return VRate; }
    int64_t GetActualVRate() const { return ActualVRate; }
    int64_t GetHRate() const { return HRate; }
    int64_t GetActualHRate() const { return ActualHRate; }
    int64_t GetPClock() const { return PClock; }
    bool GetInterlaced() const { return Interlaced; }
    bool GetNative() const { return Native; }
    int32_t GetAltVActive() const { return AltV.Active; }
    int32_t GetAltVFront() const { return AltV.Front; }
    int32_t GetAltVBlank() const { return AltV.Blanking; }
    int32_t GetAltVTotal() const { return AltV.Total; }
    int64_t GetAltVRate() const { return AltVRate; }
    bool GetResetValid() const { return ResetValid; }

    // False for a type other than 0 and 1.
    bool SetType(int32_t type);
    bool SetMode(int32_t mode);
    // False outside 0 ... 2.
    bool SetLast(int32_t last);
    bool SetHActive(int32_t value);
    bool SetHFront(int32_t value);
    bool SetHSync(int32_t value);
    bool SetHBack(int32_t value);
    bool SetHBlank(int32_t value);
    bool SetHTotal(int32_t value);
    bool SetHPolarity(bool positive);
    bool SetVActive(int32_t value);
    bool SetVFront(int32_t value);
    bool SetVSync(int32_t value);
    bool SetVBack(int32_t value);
    bool SetVBlank(int32_t value);
    bool SetVTotal(int32_t value);
    bool SetVPolarity(bool positive);
    bool SetStereo(int32_t stereo);
    // False outside 0 ... 2.
    bool SetLastRate(int32_t lastRate);
    bool SetVRate(int64_t value);
    bool SetHRate(int64_t value);
    bool SetPClock(int64_t value);
    // Swaps in the other scan type's vertical values and refresh rate.
    bool SetInterlaced(bool interlaced);
    bool SetNative(bool native);

private:
    // The values that the encodings hold.
    struct ContentClass {
        int32_t HActive, HFront, HSync, HBlank;
        bool HPolarity;
        int32_t VActive, VFront, VSync, VBlank;
        bool VPolarity;
        int32_t Stereo;
        int64_t PClock;
        bool Interlaced, Native;

        bool operator==(const ContentClass&) const = default;
        // The same timing values, polarities and pixel clock.
        bool HasTiming(const ContentClass& other) const;
    };
    // The bytes of an encoding that the record does not hold, as read, with the values read beside
    // them: an 18-byte descriptor's bytes 12 to 17, a DisplayID timing's aspect ratio (byte 3).
    struct KeptClass {
        bool Valid = false;
        int32_t Type = DescriptorType;
        ContentClass Content{};
        uint8_t Bytes[6] = {};
    };
    struct ClipboardClass {
        bool Full = false;
        int32_t Type = 0;
        ContentClass Content{};
    };
    struct ModeClass {
        const char* Caption;
        bool (DetailedResolutionClass::*Calc)();
    };
    using Clipboard = ProcessStateClass<ClipboardClass>;
    static const ModeClass Modes[ModeCount];

    ContentClass GetContent() const;
    void SetContent(const ContentClass& content);
    bool TakesClipboardStereo() const;

    int32_t EncodedSize() const;
    void DecodeDescriptor(const uint8_t* data);
    void DecodeDisplayId(const uint8_t* data);
    void EncodeDescriptor(uint8_t* data) const;
    void EncodeDisplayId(uint8_t* data) const;
    void KeepBytes(const uint8_t* bytes, int32_t size);
    bool IsAsRead() const;
    void EncodeDescriptorExtras(uint8_t* data) const;

    bool IsWithin(int32_t type) const;
    bool AreSizeAndRateCalculable() const;
    int32_t Field() const { return Interlaced ? 1 : 0; }

    int64_t FrameClock(int64_t bias) const;
    int64_t ClockFromVRate() const;
    int64_t ClockFromHRate() const;
    int64_t ActualVRateFromClock() const;
    int64_t ActualHRateFromClock() const;
    void UpdateActualRates();
    void Sum();
    void Recompute();
    void BlankDerived();
    void ApplyPorches(const int32_t (&porches)[6]);

    bool RecalculateManual();
    bool BeginMode(bool hPolarity, bool vPolarity);
    bool EndMode();
    bool ApplyRow(const TimingTableClass::RowClass* row);
    void TwoPass(void (DetailedResolutionClass::*formula)());
    bool CalcLcdStandard();
    bool CalcLcdNative();
    bool CalcLcdReduced();
    bool CalcCrtStandard();
    bool CalcOldStandard();
    void CalcCvtReduced();
    void CalcCvt();
    void CalcGtf();
    void SetFormulaHorizontal(int64_t blanking, int64_t sync);
    int64_t ReducedPeriod() const;
    int32_t ReducedVBack(int64_t period) const;
    void Squeeze();
    void SqueezeSmall();
    void SqueezeLarge();
    bool LowerLargeBlanking(int32_t minVBlank, int32_t minHBack, bool shrinkVertical);

    void UpdateAlternates();
    bool HalvesWhenInterlaced() const;
    void UpdateAltVRate();
    bool SetAxisValue(TimingAxisClass& axis, int32_t which, int32_t value);
    bool SetRate(int64_t& field, int64_t value);

    int32_t Type;
    int32_t Mode = ManualMode;
    int32_t Last = TimingAxisClass::BackFixed;
    TimingAxisClass H;
    bool HPolarity = false;
    TimingAxisClass V;
    bool VPolarity = false;
    int32_t Stereo = 0;
    int32_t LastRate = VRateFixed;
    int64_t VRate = Blank;
    int64_t ActualVRate = Blank;
    int64_t HRate = Blank;
    int64_t ActualHRate = Blank;
    int64_t PClock = Blank;
    bool Interlaced = false;
    bool Native = false;
    TimingAxisClass AltV;
    int64_t AltVRate = Blank;
    bool ResetValid = false;
    ContentClass Saved{};
    KeptClass Kept{};
    uint8_t ImageSize[3] = {};
};
