/*
 * Decodes the block into a rate, two flag bytes and a tail, and encodes them back. The flag bytes
 * are stored whole, while the bit accessors go through masks, so bits that cannot be edited still
 * survive a Read followed by a Write. Unlike the flags, the rate is stored unchecked and tested
 * when writing.
 */
#include "HDMI2SupportClass.h"

#include <algorithm>
#include <iterator>

#include "DataBlockFormat.h"
#include "FlagBits.h"

namespace {

constexpr int32_t HeadSize = 8;  // header, identifier, version, rate, features, deep colour
constexpr int32_t TMDSRateUnit = 5;
constexpr int32_t MaxTMDSRate = 255 * TMDSRateUnit;
// Leaves out bits 4 and 5.
constexpr int32_t FeatureMask = 0xCF;
constexpr int32_t DeepColor420Mask = 0x07;

}  // namespace

bool HDMI2SupportClass::Read(const uint8_t* data, int32_t size) {
    using namespace DataBlockFormat;
    if (!IsVendorBlockOf(data, size, HDMIForumIdentifier, HeadSize)) return false;
    // A version of 0 is taken as 1 and is therefore written back as 1.
    Version = data[4] == 0 ? 1 : data[4];
    TMDSRate = data[5] == 0 ? Blank : data[5] * TMDSRateUnit;
    Features = data[6];
    DeepColor420 = data[7];
    ExtraLength = SizeOf(data) - HeadSize;
    std::fill(std::begin(ExtraBytes), std::end(ExtraBytes), 0);
    std::copy_n(data + HeadSize, ExtraLength, ExtraBytes);
    return true;
}

bool HDMI2SupportClass::Write(uint8_t* data, int32_t size) const {
    using namespace DataBlockFormat;
    if (!IsValid() || !ClearRoom(data, size, HeadSize + ExtraLength)) return false;
    data[0] = Header(VendorTagCode, HeadSize - 1 + ExtraLength);
    WriteIdentifier(data, HDMIForumIdentifier);
    data[4] = Version;
    // 600 is stored as 120, and 0 stands for a rate that is not given.
    data[5] = static_cast<uint8_t>(TMDSRate == Blank ? 0 : TMDSRate / TMDSRateUnit);
    data[6] = Features;
    data[7] = DeepColor420;
    std::copy_n(ExtraBytes, ExtraLength, data + HeadSize);
    return true;
}

bool HDMI2SupportClass::GetFeature(int32_t bit) const { return GetFlagBit(Features, FeatureMask, bit); }

bool HDMI2SupportClass::SetFeature(int32_t bit, bool flag) {
    return SetFlagBit(Features, FeatureMask, bit, flag);
}

bool HDMI2SupportClass::GetDeepColor420(int32_t bit) const {
    return GetFlagBit(DeepColor420, DeepColor420Mask, bit);
}

bool HDMI2SupportClass::SetDeepColor420(int32_t bit, bool flag) {
    return SetFlagBit(DeepColor420, DeepColor420Mask, bit, flag);
}

// Only multiples of 5 from 5 to 1275 pass, because the division in Write would otherwise turn 602
// into 600 unnoticed. A rate of 0 fails; Blank is the way to leave it out.
bool HDMI2SupportClass::IsValid() const {
    return TMDSRate == Blank ||
           (TMDSRate >= TMDSRateUnit && TMDSRate <= MaxTMDSRate && TMDSRate % TMDSRateUnit == 0);
}
