#include "MonitorLimitsClass.h"

#include <cstdio>
#include <cstring>

#include "EDIDBlockWalk.h"
#include "EDIDLayout.h"
#include "PropertiesClass.h"
#include "VICTable.h"

namespace {

using EDIDLayout::BlockSize;

constexpr int32_t VendorTag = 3;
constexpr int32_t VideoTag = 2;
constexpr int32_t ExtendedTag = 7;
constexpr int32_t YCbCr420VideoTag = 14;
constexpr int32_t YCbCr420MapTag = 15;
constexpr uint8_t HDMIOUI[3] = {0x03, 0x0C, 0x00};
constexpr uint8_t HDMIForumOUI[3] = {0xD8, 0x5D, 0xC4};
constexpr uint8_t FreeSyncOUI[3] = {0x1A, 0x00, 0x00};

// A short video descriptor holds the code in bits 6-0 with the native flag in bit 7 for codes 1 to
// 64; codes 65 to 127 and 193 to 255 take all eight bits (CTA-861-F 7.2.3).
int32_t VideoCode(uint8_t descriptor) {
    return descriptor >= 129 && descriptor <= 192 ? descriptor & 0x7F : descriptor;
}

}  // namespace

void MonitorLimitsClass::Read(const uint8_t* image, int32_t blocks) {
    *this = MonitorLimitsClass();
    ReadRangeLimits(image);
    for (int32_t index = 1; index < blocks && index < EDIDLayout::BlockCount; index++)
        if (image[index * BlockSize] == EDIDBlockWalk::CEATag) ReadCEABlock(index, image + index * BlockSize);
}

// The range limits as the model decodes them: only a descriptor whose five values are acceptable.
void MonitorLimitsClass::ReadRangeLimits(const uint8_t* base) {
    PropertiesClass properties;
    properties.Decode(base, false);
    if (properties.IsRangeLimitsBlank()) return;
    MinVRate = properties.GetMinVRate();
    MaxVRate = properties.GetMaxVRate();
    MinHRate = properties.GetMinHRate();
    MaxHRate = properties.GetMaxHRate();
    MaxPClock = properties.GetMaxPClock();
}

void MonitorLimitsClass::ReadCEABlock(int32_t index, const uint8_t* block) {
    EDIDBlockWalk::ForEachCEADataBlock(block, [&](int32_t p, int32_t size) {
        const int32_t tag = block[p] >> 5;
        if (tag == VendorTag) ReadVendorBlock(index, block + p, size);
        if (tag == ExtendedTag && size >= 2 && block[p + 1] == YCbCr420VideoTag)
            for (int32_t i = 2; i < size; i++) YCbCr420[VideoCode(block[p + i])] = true;
        if (tag == ExtendedTag && size >= 2 && block[p + 1] == YCbCr420MapTag)
            ReadYCbCr420Map(block, block + p, size);
    });
}

// Byte 7 of the HDMI block: the maximum TMDS clock in 5 MHz units. Bytes 5 and 7 of the HDMI
// Forum block: the maximum TMDS character rate in 5 Mcsc units, and the maximum FRL rate in
// bits 7-4 (HDMI 2.1; 0 when the sink has no FRL). Bytes 6 and 7 of the FreeSync block: the range.
void MonitorLimitsClass::ReadVendorBlock(int32_t index, const uint8_t* data, int32_t size) {
    if (size >= 6 && std::memcmp(data + 1, HDMIOUI, 3) == 0 && HDMIBlock == Blank) {
        HDMIBlock = index;
        if (size >= 8 && data[7] != 0) HDMIMaxTMDS = data[7] * 5;
    } else if (size >= 8 && std::memcmp(data + 1, HDMIForumOUI, 3) == 0 && HDMIForumBlock == Blank) {
        HDMIForumBlock = index;
        if (data[5] != 0) HDMIForumMaxTMDS = data[5] * 5;
        FRL = (data[7] >> 4) != 0;
    } else if (size >= 9 && std::memcmp(data + 1, FreeSyncOUI, 3) == 0 && FreeSyncBlock == Blank &&
               data[6] != 0 && data[7] != 0 && data[6] <= data[7]) {
        FreeSyncBlock = index;
        FreeSyncMin = data[6];
        FreeSyncMax = data[7];
    }
}

// The capability map marks the short video descriptors of the block's video data blocks, in
// their order, that also work in YCbCr 4:2:0; a map without bitmap bytes marks all of them
// (CTA-861-F 7.5.11).
void MonitorLimitsClass::ReadYCbCr420Map(const uint8_t* block, const uint8_t* data, int32_t size) {
    int32_t descriptor = 0;
    EDIDBlockWalk::ForEachCEADataBlock(block, [&](int32_t p, int32_t videoSize) {
        if (block[p] >> 5 != VideoTag) return;
        for (int32_t i = 1; i < videoSize; i++, descriptor++) {
            const int32_t byte = 2 + descriptor / 8;
            if (size == 2 || (byte < size && (data[byte] >> (descriptor % 8) & 1) != 0))
                YCbCr420[VideoCode(block[p + i])] = true;
        }
    });
}

int64_t MonitorLimitsClass::RoundedVRate(const DetailedResolutionClass& record) {
    return (record.GetActualVRate() + 500) / 1000;
}

int64_t MonitorLimitsClass::RoundedHRate(const DetailedResolutionClass& record) {
    return (record.GetActualHRate() + 500) / 1000;
}

bool MonitorLimitsClass::IsClockAboveRange(const DetailedResolutionClass& record) const {
    return HasRangeLimits() && record.GetPClock() > static_cast<int64_t>(MaxPClock) * 100;
}

bool MonitorLimitsClass::IsVRateOutsideRange(const DetailedResolutionClass& record) const {
    const int64_t rate = RoundedVRate(record);
    return HasRangeLimits() && (rate < MinVRate || rate > MaxVRate);
}

bool MonitorLimitsClass::IsHRateOutsideRange(const DetailedResolutionClass& record) const {
    const int64_t rate = RoundedHRate(record);
    return HasRangeLimits() && (rate < MinHRate || rate > MaxHRate);
}

// At 8 bits per colour the TMDS character rate equals the pixel clock; deep colour raises it by
// 10/8, 12/8 or 16/8 (HDMI 1.4 6.7.2), but a source falls back to 8 bits, so only the 8-bit rate can
// put a timing out of reach. YCbCr 4:2:0 halves it (HDMI 2.0 7.1), for the formats that the
// monitor takes in 4:2:0. The HDMI Forum block's rate replaces the HDMI block's clock above
// 340 MHz, its 0 meaning 340 at most (HDMI 2.0 10.3.2); a sink with FRL lanes (HDMI 2.1) goes
// beyond either; a sink with only the HDMI block is an HDMI 1.x sink, 340 MHz at most (HDMI 1.4).
bool MonitorLimitsClass::GetLinkLimit(const DetailedResolutionClass& record, LinkLimit& limit) const {
    constexpr int64_t HDMI14MaxTMDS = 340;
    if ((!HasHDMIBlock() && !HasHDMIForumBlock()) || FRL) return false;
    limit.Halved = AllowsYCbCr420(record);
    limit.Needed = limit.Halved ? record.GetPClock() / 2 : record.GetPClock();
    limit.Limit = HDMI14MaxTMDS;
    limit.Source = LinkSource::HDMI14;
    if (HasHDMIForumBlock() && HDMIForumMaxTMDS != Blank) {
        limit.Limit = HDMIForumMaxTMDS;
        limit.Source = LinkSource::HDMIForumBlock;
    } else if (HasHDMIBlock() && HDMIMaxTMDS != Blank && HDMIMaxTMDS <= HDMI14MaxTMDS) {
        limit.Limit = HDMIMaxTMDS;
        limit.Source = LinkSource::HDMIBlock;
    } else if (HasHDMIForumBlock()) {
        limit.Source = LinkSource::HDMIForumDefault;
    }
    return true;
}

bool MonitorLimitsClass::IsBeyondLink(const DetailedResolutionClass& record) const {
    LinkLimit limit;
    return GetLinkLimit(record, limit) && limit.Needed > limit.Limit * 100;
}

bool MonitorLimitsClass::AllowsYCbCr420(const DetailedResolutionClass& record) const {
    const int32_t height = record.GetInterlaced() ? 2 * record.GetVActive() : record.GetVActive();
    for (int32_t code = 1; code < VICCodeCount; code++) {
        const VICEntry& entry = VICTable[static_cast<size_t>(code)];
        if (YCbCr420[code] && entry.Width == record.GetHActive() && entry.Height == height &&
            (entry.Interlaced == InterlacedScan) == record.GetInterlaced() &&
            entry.Rate == RoundedVRate(record))
            return true;
    }
    return false;
}

bool MonitorLimitsClass::DescribeExcess(const DetailedResolutionClass& record, char* out,
                                        int32_t outSize) const {
    if (out == nullptr || outSize <= 0 || record.GetActualVRate() == Blank ||
        record.GetActualHRate() == Blank || record.GetPClock() == Blank)
        return false;
    const size_t size = static_cast<size_t>(outSize);
    LinkLimit link;
    if (IsBeyondLink(record) && GetLinkLimit(record, link))
        snprintf(out, size, "Beyond the HDMI link's %lld MHz", static_cast<long long>(link.Limit));
    else if (IsClockAboveRange(record))
        snprintf(out, size, "Above the range limits' %d MHz", static_cast<int>(MaxPClock));
    else if (IsVRateOutsideRange(record))
        snprintf(out, size, "Outside the range limits' %d-%d Hz", static_cast<int>(MinVRate),
                 static_cast<int>(MaxVRate));
    else if (IsHRateOutsideRange(record))
        snprintf(out, size, "Outside the range limits' %d-%d kHz", static_cast<int>(MinHRate),
                 static_cast<int>(MaxHRate));
    else
        return false;
    return true;
}
