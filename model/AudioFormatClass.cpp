/*
 * Converts a three-byte audio descriptor to separate fields and back, and supplies the texts to
 * show for them. GetThirdByte decides from the format code which of BitDepths, MaxBitRate and
 * Flags the last byte stands for, and Read, Write, IsValid and GetDetails branch on its answer. As
 * the setters store unchecked values, Write asks IsValid before it touches the buffer.
 */
#include "AudioFormatClass.h"

#include "FlagBits.h"
#include "TextFormat.h"

namespace {

constexpr int32_t SampleRateMask = 0x7F;
constexpr int32_t BitDepthMask = 0x07;
constexpr int32_t BitRateUnit = 8;  // kbit/s per step of the third byte
// The highest rate that one byte can hold: 255 steps of 8, or 2040 kbit/s.
constexpr int32_t MaxBitRateLimit = 255 * BitRateUnit;

constexpr const char* FormatNames[] = {
    "Other (0)", "LPCM", "AC-3",   "MPEG-1", "MP3",    "MPEG-2", "AAC",     "DTS",
    "ATRAC",     "DSD",  "E-AC-3", "DTS-HD", "TrueHD", "DST",    "WMA Pro", "Extension",
};
constexpr int32_t FormatCount = sizeof FormatNames / sizeof FormatNames[0];

// Index = number of channels - 1.
constexpr const char* ChannelsTexts[] = {"1", "2 (Stereo)", "3", "4", "5", "6 (5.1)", "7", "8 (7.1)"};
constexpr int32_t MaxChannels = sizeof ChannelsTexts / sizeof ChannelsTexts[0];

constexpr int32_t LPCM = 1;
constexpr int32_t FirstBitRateCode = 2;
constexpr int32_t LastBitRateCode = 8;

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

AudioFormatClass::ThirdByte AudioFormatClass::GetThirdByte() const {
    if (FormatCode == LPCM) return ThirdByte::BitDepths;
    if (InRange(FormatCode, FirstBitRateCode, LastBitRateCode)) return ThirdByte::MaxBitRate;
    return ThirdByte::Flags;
}

bool AudioFormatClass::Read(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < Size) return false;
    // Bit 7 is dropped; bits 3 to 6 are the format and bits 0 to 2 the channels less one. 0x0F
    // gives format 1 with 8 channels.
    FormatCode = (data[0] >> 3) & 0x0F;
    Channels = (data[0] & 0x07) + 1;
    SampleRates = data[1] & SampleRateMask;
    // GetThirdByte uses the FormatCode just stored, so this has to come after it. The two fields
    // that the format does not use keep their earlier values.
    switch (GetThirdByte()) {
        case ThirdByte::BitDepths:
            BitDepths = data[2] & BitDepthMask;
            break;
        case ThirdByte::MaxBitRate:
            MaxBitRate = data[2] * BitRateUnit;
            break;
        case ThirdByte::Flags:
            Flags = data[2];
            break;
    }
    return true;
}

bool AudioFormatClass::Write(uint8_t* data, int32_t size) const {
    if (data == nullptr || size < Size || !IsValid()) return false;
    // The reverse of Read, with bit 7 kept clear: format 2 with 6 channels gives 0x10 | 0x05 =
    // 0x15.
    data[0] = static_cast<uint8_t>(((FormatCode << 3) & 0x7F) | ((Channels - 1) & 0x07));
    data[1] = static_cast<uint8_t>(SampleRates & SampleRateMask);
    switch (GetThirdByte()) {
        case ThirdByte::BitDepths:
            data[2] = static_cast<uint8_t>(BitDepths & BitDepthMask);
            break;
        case ThirdByte::MaxBitRate:
            // IsValid has made sure that the rate is a multiple of 8 up to 2040, so nothing is
            // lost or cut off: 640 is stored as 80.
            data[2] = static_cast<uint8_t>(MaxBitRate / BitRateUnit);
            break;
        case ThirdByte::Flags:
            data[2] = static_cast<uint8_t>(Flags);
            break;
    }
    return true;
}

int32_t AudioFormatClass::GetFormatCode() const {
    return InRange(FormatCode, 0, FormatCount - 1) ? FormatCode : -1;
}

int32_t AudioFormatClass::GetChannels() const { return InRange(Channels, 1, MaxChannels) ? Channels : -1; }

bool AudioFormatClass::GetSampleRate(int32_t n) const { return GetFlagBit(SampleRates, SampleRateMask, n); }

bool AudioFormatClass::SetSampleRate(int32_t n, bool flag) {
    return SetFlagBit(SampleRates, SampleRateMask, n, flag);
}

bool AudioFormatClass::GetBitDepth(int32_t n) const { return GetFlagBit(BitDepths, BitDepthMask, n); }

bool AudioFormatClass::SetBitDepth(int32_t n, bool flag) {
    return SetFlagBit(BitDepths, BitDepthMask, n, flag);
}

bool AudioFormatClass::GetFormatName(int32_t code, char* buffer, int32_t size) {
    // The range check comes first because the code is used as an index; a code outside the table
    // leaves the buffer untouched.
    return InRange(code, 0, FormatCount - 1) && FormatText(buffer, size, "%s", FormatNames[code]);
}

bool AudioFormatClass::GetChannelsText(int32_t count, char* buffer, int32_t size) {
    return InRange(count, 1, MaxChannels) && FormatText(buffer, size, "%s", ChannelsTexts[count - 1]);
}

bool AudioFormatClass::GetDetails(char* buffer, int32_t size) const {
    if (!IsValid()) return false;
    if (GetThirdByte() == ThirdByte::MaxBitRate)
        return FormatText(buffer, size, "Max: %d kbit/s", MaxBitRate);
    // Flags of 0 fall through to the empty text, as bit depths do.
    if (GetThirdByte() == ThirdByte::Flags && Flags != 0) return FormatText(buffer, size, "Flags: %d", Flags);
    return FormatText(buffer, size, "%s", "");
}

bool AudioFormatClass::IsMaxBitRateValid() const {
    // Rates between two steps are refused because the stored byte could not give them back: 100
    // would return as 96.
    return InRange(MaxBitRate, 0, MaxBitRateLimit) && MaxBitRate % BitRateUnit == 0;
}

bool AudioFormatClass::IsFlagsValid() const { return InRange(Flags, 0, 255); }

bool AudioFormatClass::IsValid() const {
    if (GetFormatCode() < 0 || GetChannels() < 0) return false;
    switch (GetThirdByte()) {
        case ThirdByte::BitDepths:
            // Bit depths and sample rates are not checked, since Write masks them to the bits that
            // exist.
            return true;
        case ThirdByte::MaxBitRate:
            return IsMaxBitRateValid();
        case ThirdByte::Flags:
            return IsFlagsValid();
    }
    return false;
}

// Code 0 is valid and can be written but does not count as known; an out-of-range code gives -1
// and fails as well.
bool AudioFormatClass::IsKnownFormat() const { return GetFormatCode() > 0; }
