#pragma once

#include <cstdint>

#include "DetailedResolutionClass.h"

// What an EDID declares about the timings its monitor accepts: the base block's range limits, the
// HDMI block's maximum TMDS clock, the HDMI Forum block's maximum TMDS character rate and FRL
// rate, the FreeSync range and the video codes that it takes in YCbCr 4:2:0. Read from the raw
// blocks; a value that is not declared is Blank.
class MonitorLimitsClass {
public:
    // Reads image's first blocks blocks (1 to 4).
    void Read(const uint8_t* image, int32_t blocks);

    bool HasRangeLimits() const { return MaxPClock != Blank; }
    int32_t GetMinVRate() const { return MinVRate; }  // Hz
    int32_t GetMaxVRate() const { return MaxVRate; }
    int32_t GetMinHRate() const { return MinHRate; }  // kHz
    int32_t GetMaxHRate() const { return MaxHRate; }
    int32_t GetMaxPClock() const { return MaxPClock; }  // MHz

    bool HasHDMIBlock() const { return HDMIBlock != Blank; }
    int32_t GetHDMIBlock() const { return HDMIBlock; }
    int32_t GetHDMIMaxTMDS() const { return HDMIMaxTMDS; }  // MHz, Blank when not given
    bool HasHDMIForumBlock() const { return HDMIForumBlock != Blank; }
    int32_t GetHDMIForumBlock() const { return HDMIForumBlock; }
    int32_t GetHDMIForumMaxTMDS() const { return HDMIForumMaxTMDS; }  // Mcsc, Blank when not given
    bool HasFRL() const { return FRL; }

    bool HasFreeSync() const { return FreeSyncBlock != Blank; }
    int32_t GetFreeSyncBlock() const { return FreeSyncBlock; }
    int32_t GetFreeSyncMin() const { return FreeSyncMin; }
    int32_t GetFreeSyncMax() const { return FreeSyncMax; }

    // What names the TMDS limit of an HDMI link.
    enum class LinkSource { HDMIForumBlock, HDMIBlock, HDMI14, HDMIForumDefault };
    // The TMDS limit of the link for one timing: the clock it needs (10 kHz units, halved in YCbCr
    // 4:2:0) and the most the link takes (MHz).
    struct LinkLimit {
        int64_t Needed;
        int64_t Limit;
        bool Halved;
        LinkSource Source;
    };

    // The refresh rate rounded to hertz and the horizontal rate rounded to kilohertz, as the range
    // limits count them.
    static int64_t RoundedVRate(const DetailedResolutionClass& record);
    static int64_t RoundedHRate(const DetailedResolutionClass& record);
    bool IsClockAboveRange(const DetailedResolutionClass& record) const;
    bool IsVRateOutsideRange(const DetailedResolutionClass& record) const;
    bool IsHRateOutsideRange(const DetailedResolutionClass& record) const;
    // False when the monitor is no HDMI sink or its link goes beyond TMDS (FRL).
    bool GetLinkLimit(const DetailedResolutionClass& record, LinkLimit& limit) const;
    bool IsBeyondLink(const DetailedResolutionClass& record) const;
    // Whether the timing has the format of a video code that the monitor takes in YCbCr 4:2:0.
    bool AllowsYCbCr420(const DetailedResolutionClass& record) const;
    // The first limit that the timing goes beyond, in a few words for the detailed resolution
    // dialog; false, with nothing written, when it is within every limit.
    bool DescribeExcess(const DetailedResolutionClass& record, char* out, int32_t outSize) const;

private:
    void ReadRangeLimits(const uint8_t* base);
    void ReadCEABlock(int32_t index, const uint8_t* block);
    void ReadVendorBlock(int32_t index, const uint8_t* data, int32_t size);
    void ReadYCbCr420Map(const uint8_t* block, const uint8_t* data, int32_t size);

    int32_t MinVRate = Blank;
    int32_t MaxVRate = Blank;
    int32_t MinHRate = Blank;
    int32_t MaxHRate = Blank;
    int32_t MaxPClock = Blank;
    int32_t HDMIBlock = Blank;
    int32_t HDMIMaxTMDS = Blank;
    int32_t HDMIForumBlock = Blank;
    int32_t HDMIForumMaxTMDS = Blank;
    bool FRL = false;
    int32_t FreeSyncBlock = Blank;
    int32_t FreeSyncMin = Blank;
    int32_t FreeSyncMax = Blank;
    bool YCbCr420[256] = {};
};
