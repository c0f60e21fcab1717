/*
 * Turns the bytes of one detailed timing into a decoded record and the texts that name it, and
 * compares timings by their values. Read has to succeed before the texts and rates mean anything,
 * since a failed Read may already have changed the block and the record.
 */
#include "CheckedTimingClass.h"

#include <cstdio>

#include "MonitorLimitsClass.h"

bool CheckedTimingClass::Read(int32_t block, int32_t number, bool displayId, const uint8_t* data) {
    Block = block;
    // The type comes first because the record's Read checks the size and picks the decoding by it.
    Record.SetType(displayId ? DetailedResolutionClass::DisplayIdType
                             : DetailedResolutionClass::DescriptorType);
    if (!Record.Read(data, displayId ? DetailedResolutionClass::DisplayIdSize
                                     : DetailedResolutionClass::DescriptorSize))
        return false;
    if (Record.GetActualVRate() == Blank || Record.GetActualHRate() == Blank || Record.GetPClock() <= 0)
        return false;
    // An interlaced record counts the lines of one field, so 540 active lines are shown as 1080i.
    const int32_t height = Record.GetInterlaced() ? 2 * Record.GetVActive() : Record.GetVActive();
    snprintf(Size, sizeof Size, "%dx%d%s @ %lld Hz", static_cast<int>(Record.GetHActive()),
             static_cast<int>(height), Record.GetInterlaced() ? "i" : "",
             static_cast<long long>(GetRoundedVRate()));
    snprintf(Name, sizeof Name, "%s %d", displayId ? "DisplayID timing" : "detailed timing",
             static_cast<int>(number));
    snprintf(Label, sizeof Label, "%s, %s", Name, Size);
    return true;
}

int64_t CheckedTimingClass::GetArea() const {
    const int64_t height = Record.GetInterlaced() ? 2 * Record.GetVActive() : Record.GetVActive();
    // The product is taken in 64 bits: 65536x65536, which a DisplayID timing can hold, overflows
    // 32.
    return static_cast<int64_t>(Record.GetHActive()) * height;
}

int64_t CheckedTimingClass::GetRoundedVRate() const { return MonitorLimitsClass::RoundedVRate(Record); }

int64_t CheckedTimingClass::GetRoundedHRate() const { return MonitorLimitsClass::RoundedHRate(Record); }

bool CheckedTimingClass::SameTiming(const CheckedTimingClass& other) const {
    // Polarities, stereo and the native flag may differ between timings that count as the same.
    const DetailedResolutionClass& a = Record;
    const DetailedResolutionClass& b = other.Record;
    return a.GetHActive() == b.GetHActive() && a.GetHFront() == b.GetHFront() &&
           a.GetHSync() == b.GetHSync() && a.GetHBlank() == b.GetHBlank() &&
           a.GetVActive() == b.GetVActive() && a.GetVFront() == b.GetVFront() &&
           a.GetVSync() == b.GetVSync() && a.GetVBlank() == b.GetVBlank() && a.GetPClock() == b.GetPClock() &&
           a.GetInterlaced() == b.GetInterlaced();
}
