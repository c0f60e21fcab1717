#include "MonitorLimitsClass.h"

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

bool MonitorLimitsClass::AllowsYCbCr420(const CheckedTimingClass& timing) const {
    const DetailedResolutionClass& record = timing.GetRecord();
    const int32_t height = record.GetInterlaced() ? 2 * record.GetVActive() : record.GetVActive();
    for (int32_t code = 1; code < VICCodeCount; code++) {
        const VICEntry& entry = VICTable[static_cast<size_t>(code)];
        if (YCbCr420[code] && entry.Width == record.GetHActive() && entry.Height == height &&
            (entry.Interlaced == InterlacedScan) == record.GetInterlaced() &&
            entry.Rate == timing.GetRoundedVRate())
            return true;
    }
    return false;
}
