#pragma once

#include <cstdint>

#include "ItemClass.h"

// One short audio descriptor (SAD) of an Audio Data Block: three bytes.
class AudioFormatClass : public ItemClass {
public:
    static constexpr int32_t Size = 3;

    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    // -1 when the stored value is out of range.
    int32_t GetFormatCode() const;
    int32_t GetChannels() const;
    int32_t GetSampleRates() const { return SampleRates; }
    int32_t GetBitDepths() const { return BitDepths; }
    int32_t GetMaxBitRate() const { return MaxBitRate; }
    int32_t GetFlags() const { return Flags; }

    // The setters store without checking.
    void SetFormatCode(int32_t value) { FormatCode = value; }
    void SetChannels(int32_t value) { Channels = value; }
    void SetSampleRates(int32_t value) { SampleRates = value; }
    void SetBitDepths(int32_t value) { BitDepths = value; }
    void SetMaxBitRate(int32_t value) { MaxBitRate = value; }
    void SetFlags(int32_t value) { Flags = value; }

    // Bit n of SampleRates (0 to 6) or BitDepths (0 to 2); other bits read false and cannot be set.
    bool GetSampleRate(int32_t n) const;
    bool SetSampleRate(int32_t n, bool flag);
    bool GetBitDepth(int32_t n) const;
    bool SetBitDepth(int32_t n, bool flag);

    // The name of format code 0 to 15 and the text of channel count 1 to 8; false outside.
    static bool GetFormatName(int32_t code, char* buffer, int32_t size);
    static bool GetChannelsText(int32_t count, char* buffer, int32_t size);
    // The details column: the maximum bit rate or the flags, or empty; false for an invalid item.
    bool GetDetails(char* buffer, int32_t size) const;

    // What the format code makes of the third byte: bit depths for LPCM, the maximum bit rate for
    // codes 2 to 8, flags for the others.
    enum class ThirdByte { BitDepths, MaxBitRate, Flags };
    ThirdByte GetThirdByte() const;

    bool IsMaxBitRateValid() const;
    bool IsFlagsValid() const;
    bool IsValid() const;
    bool IsKnownFormat() const;

private:
    int32_t FormatCode = 1;
    int32_t Channels = 8;
    int32_t SampleRates = 127;
    int32_t BitDepths = 7;
    int32_t MaxBitRate = 640;
    int32_t Flags = 0;
};
