/*
 * Holds the editable state of the block together with queries on what fits into it. Setters store
 * numbers as given, so a form can hold a bad entry while the validity queries report it; Write
 * then refuses the whole item. The fit queries depend on the current codes and extra bytes and
 * must be asked again after these change. The video byte, 3D length and extra bytes have no
 * setters and come only from Read.
 */
#pragma once

#include <cstdint>

#include "Blank.h"
#include "HDMIResolutionListClass.h"
#include "ItemClass.h"

// The HDMI vendor-specific data block: a variable-length record whose optional parts are written
// only as far as their content needs, each within the MaxLength payload bytes the block may take.
class HDMISupportClass : public ItemClass {
public:
    // More than a block can bring: a payload of 31 bytes with its length byte at offset 10 leaves
    // at most 21.
    static constexpr int32_t ExtraBytesSize = 23;
    static constexpr int32_t DefaultTMDSClock = 340;

    explicit HDMISupportClass(int32_t maxLength);

    // The whole data block, header included, within room bytes.
    bool Read(const uint8_t* data, int32_t room) override;
    bool Write(uint8_t* data, int32_t room) const override;

    int32_t GetMaxLength() const { return MaxLength; }

    bool GetPhysicalAddress(char* buffer, int32_t size) const;
    // Stores the text cut to 11 characters, in the canonical form when it parses.
    void SetPhysicalAddress(const char* text);

    bool GetDeepColorYCbCr444() const { return DeepColorYCbCr444; }
    void SetDeepColorYCbCr444(bool flag) { DeepColorYCbCr444 = flag; }
    bool GetDeepColor30bit() const { return DeepColor30bit; }
    void SetDeepColor30bit(bool flag) { DeepColor30bit = flag; }
    bool GetDeepColor36bit() const { return DeepColor36bit; }
    void SetDeepColor36bit(bool flag) { DeepColor36bit = flag; }
    bool GetDeepColor48bit() const { return DeepColor48bit; }
    void SetDeepColor48bit(bool flag) { DeepColor48bit = flag; }
    bool GetSupportsAI() const { return SupportsAI; }
    void SetSupportsAI(bool flag) { SupportsAI = flag; }
    bool GetDualLinkDVI() const { return DualLinkDVI; }
    void SetDualLinkDVI(bool flag) { DualLinkDVI = flag; }

    bool GetOverrideTMDSClock() const { return OverrideTMDSClock; }
    void SetOverrideTMDSClock(bool flag) { OverrideTMDSClock = flag; }
    int32_t GetTMDSClock() const { return TMDSClock; }
    void SetTMDSClock(int32_t value) { TMDSClock = value; }

    // Index 0 to 3: graphics, photo, cinema, game.
    bool GetContentType(int32_t index) const;
    bool SetContentType(int32_t index, bool flag);

    bool GetIncludeLatency() const { return IncludeLatency; }
    // Switching latency off switches the interlaced latency off too.
    void SetIncludeLatency(bool flag);
    // Not supported and unknown are different states: false is written as 255, while true with a
    // Blank latency is written as 0.
    bool GetVideoSupported() const { return VideoSupported; }
    void SetVideoSupported(bool flag) { VideoSupported = flag; }
    int32_t GetVideoLatency() const { return VideoLatency; }
    void SetVideoLatency(int32_t value) { VideoLatency = value; }
    bool GetAudioSupported() const { return AudioSupported; }
    void SetAudioSupported(bool flag) { AudioSupported = flag; }
    int32_t GetAudioLatency() const { return AudioLatency; }
    void SetAudioLatency(int32_t value) { AudioLatency = value; }

    bool GetIncludeInterlacedLatency() const { return IncludeInterlacedLatency; }
    // Does not switch the normal latency on, and without that the interlaced pair is not written.
    void SetIncludeInterlacedLatency(bool flag) { IncludeInterlacedLatency = flag; }
    bool GetInterlacedVideoSupported() const { return InterlacedVideoSupported; }
    void SetInterlacedVideoSupported(bool flag) { InterlacedVideoSupported = flag; }
    int32_t GetInterlacedVideoLatency() const { return InterlacedVideoLatency; }
    void SetInterlacedVideoLatency(int32_t value) { InterlacedVideoLatency = value; }
    bool GetInterlacedAudioSupported() const { return InterlacedAudioSupported; }
    void SetInterlacedAudioSupported(bool flag) { InterlacedAudioSupported = flag; }
    int32_t GetInterlacedAudioLatency() const { return InterlacedAudioLatency; }
    void SetInterlacedAudioLatency(int32_t value) { InterlacedAudioLatency = value; }

    int32_t GetHDMIVideoFlags() const { return HDMIVideoFlags; }
    // Moves the list's budget to the VIC budget first.
    HDMIResolutionListClass& GetHDMIResolutions();
    // Number of leading extra bytes that are 3D data, not a length to be added to GetExtraLength.
    int32_t GetThreeDLength() const { return ThreeDLength; }
    int32_t GetExtraLength() const { return ExtraLength; }
    const uint8_t* GetExtraBytes() const { return ExtraBytes; }

    // Payload offsets start at 1 behind the header, so byte 6 exists from a MaxLength of 6 on.
    bool FitsByte6() const { return MaxLength > 5; }
    bool FitsByte7() const { return MaxLength > 6; }
    bool FitsByte8() const { return MaxLength > 7; }
    // The length byte has its place right behind the video byte, so needing it calls for the video
    // byte even when that is 0.
    bool VideoByteNeeded() const { return HDMIVideoFlags != 0 || LengthByteNeeded(); }
    bool LengthByteNeeded() const;
    // The normal pair ends at byte 10 and the interlaced pair at byte 12. Two codes without extra
    // bytes add 4 (video, length and the codes), so the pairs need a MaxLength of 14 and 16.
    bool LatencyFits() const { return 10 + OptionalBytes() <= MaxLength; }
    bool InterlacedFits() const { return 12 + OptionalBytes() <= MaxLength; }
    int32_t GetVICBudget() const;

    bool IsValid() const;
    bool IsPhysicalAddressValid() const;
    // The range of a byte counting units of 5 MHz, without 0, which Read takes as no clock given.
    bool IsTMDSClockValid() const { return TMDSClock >= 5 && TMDSClock <= 1275 && TMDSClock % 5 == 0; }
    bool IsVideoLatencyValid() const { return IsLatencyValid(VideoLatency); }
    bool IsAudioLatencyValid() const { return IsLatencyValid(AudioLatency); }
    bool IsInterlacedVideoLatencyValid() const { return IsLatencyValid(InterlacedVideoLatency); }
    bool IsInterlacedAudioLatencyValid() const { return IsLatencyValid(InterlacedAudioLatency); }

private:
    // Blank passes, since an unknown latency can be written.
    static bool IsLatencyValid(int32_t value);
    static void ReadLatency(uint8_t x, bool& supported, int32_t& value);
    static uint8_t LatencyByte(bool supported, int32_t value);

    // The bytes behind the latency fields: video byte, length byte, HDMI VICs and extra bytes.
    int32_t OptionalBytes() const;
    // Both flags set and room for the pair; Encode and the VIC budget share this test so that they
    // agree.
    bool WritesInterlacedLatency() const;
    void StoreAddress(const int32_t parts[4]);
    void ReadFeatures(uint8_t byte6);
    uint8_t FeatureBits() const;
    uint8_t ContentTypeBits() const;
    // Writes bytes 1 on of the block and returns the last byte's offset (the payload length).
    int32_t Encode(uint8_t* block) const;

    // Payload bytes without the header. Read replaces the constructor's value with the room it was
    // given, less one.
    int32_t MaxLength;
    char PhysicalAddress[12] = "0.0.0.0";
    bool DeepColorYCbCr444 = false;
    bool DeepColor30bit = false;
    bool DeepColor36bit = false;
    bool DeepColor48bit = false;
    bool SupportsAI = false;
    bool DualLinkDVI = false;
    // When false, byte 7 is left 0 or omitted and TMDSClock is neither checked nor written.
    bool OverrideTMDSClock;
    int32_t TMDSClock = DefaultTMDSClock;
    bool ContentTypes[4] = {};
    bool IncludeLatency = false;
    bool VideoSupported = false;
    int32_t VideoLatency = Blank;
    bool AudioSupported = false;
    int32_t AudioLatency = Blank;
    bool IncludeInterlacedLatency = false;
    bool InterlacedVideoSupported = false;
    int32_t InterlacedVideoLatency = Blank;
    bool InterlacedAudioSupported = false;
    int32_t InterlacedAudioLatency = Blank;
    // The whole video byte, kept unchanged; any value other than 0 forces it to be written.
    int32_t HDMIVideoFlags = 0;
    // Its byte budget is brought up to date only by GetHDMIResolutions, so fetch the list again
    // after changing the latency settings.
    HDMIResolutionListClass HDMIResolutions;
    int32_t ThreeDLength = 0;
    int32_t ExtraLength = 0;
    // Everything behind the codes, 3D data first; bytes from ExtraLength on are 0.
    uint8_t ExtraBytes[ExtraBytesSize] = {};
};
