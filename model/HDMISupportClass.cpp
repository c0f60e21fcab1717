/*
 * Converts the block between bytes and fields. Bytes 1 to 5 are fixed; behind them, the position
 * of the video byte depends on which latency pairs are present, and the length byte, HDMI codes
 * and extra bytes follow it. Read works out these positions from the flags in byte 8 and cuts the
 * announced counts to the real payload. Write validates, lets Encode build the block in a local
 * buffer, and copies it out only when its length is acceptable. The size queries count the same
 * optional bytes as Encode, so a change to the layout must be made in all of them.
 */
#include "HDMISupportClass.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "DataBlockFormat.h"
#include "TextFormat.h"

namespace {

constexpr int32_t ShortestBlock = 6;  // header, identifier and physical address
constexpr int32_t LongestPayload = 0x1F;
constexpr int32_t ThreeDLengthBits = 0x1F;
constexpr int32_t ClockUnit = 5;  // MHz per unit of byte 7

// Byte 6.
constexpr uint8_t SupportsAIBit = 0x80;
constexpr uint8_t DeepColor48bitBit = 0x40;
constexpr uint8_t DeepColor36bitBit = 0x20;
constexpr uint8_t DeepColor30bitBit = 0x10;
constexpr uint8_t DeepColorYCbCr444Bit = 0x08;
constexpr uint8_t DualLinkDVIBit = 0x01;

// Byte 8.
constexpr uint8_t LatencyPresent = 0x80;
constexpr uint8_t InterlacedLatencyPresent = 0x40;
constexpr uint8_t HDMIVideoPresent = 0x20;

// A latency byte that reads as not supported.
constexpr uint8_t NoLatency = 255;
constexpr int32_t MaxLatency = 500;

// Header, bytes 1 to 12, video and length bytes, 7 HDMI VICs and the extra bytes.
constexpr int32_t LongestEncoding = 13 + 2 + 7 + HDMISupportClass::ExtraBytesSize;

// Scans A.B.C.D as "%d.%d.%d.%d%c" does. The width of 5 loses nothing: a text of 11 characters
// holding four numbers leaves at most 5 characters to each, and no number overflows.
bool ParsePhysicalAddress(const char* text, int32_t parts[4]) {
    char trailing;
    if (sscanf(text, "%5d.%5d.%5d.%5d%c", &parts[0], &parts[1], &parts[2], &parts[3], &trailing) != 4)
        return false;
    return std::all_of(parts, parts + 4, [](int32_t part) { return part >= 0 && part <= 15; });
}

}  // namespace

// The clock is byte 7 of the payload, so it starts switched on only where the block has room for
// it.
HDMISupportClass::HDMISupportClass(int32_t maxLength)
    : MaxLength(maxLength), OverrideTMDSClock(maxLength > 6) {}

bool HDMISupportClass::Read(const uint8_t* data, int32_t room) {
    if (!DataBlockFormat::IsVendorBlockOf(data, room, DataBlockFormat::HDMIIdentifier, ShortestBlock))
        return false;
    const int32_t length = DataBlockFormat::PayloadLength(data);
    // The payload may later grow to the whole room, less the header byte, not just to the length
    // read here.
    MaxLength = room - 1;
    // Bytes past the payload read as 0.
    auto byte = [&](int32_t i) -> uint8_t { return i <= length ? data[i] : 0; };

    const int32_t address[4] = {data[4] >> 4, data[4] & 0x0F, data[5] >> 4, data[5] & 0x0F};
    StoreAddress(address);
    ReadFeatures(byte(6));
    const uint8_t clock = byte(7);
    OverrideTMDSClock = clock != 0;
    TMDSClock = clock != 0 ? clock * ClockUnit : DefaultTMDSClock;
    const uint8_t flags = byte(8);
    for (int32_t i = 0; i < 4; i++) ContentTypes[i] = (flags >> i & 1) != 0;
    // Offset of the video byte: 9 without latency fields, 11 with one pair and 13 with both. It
    // follows the flags alone, even if the payload ends before the fields they announce.
    const int32_t v =
        9 + ((flags & LatencyPresent) != 0 ? 2 : 0) + ((flags & InterlacedLatencyPresent) != 0 ? 2 : 0);
    // The flag is not enough: both bytes of the pair must lie within the payload. Otherwise
    // NoLatency is decoded in their place.
    IncludeLatency = (flags & LatencyPresent) != 0 && length >= 10;
    ReadLatency(IncludeLatency ? data[9] : NoLatency, VideoSupported, VideoLatency);
    ReadLatency(IncludeLatency ? data[10] : NoLatency, AudioSupported, AudioLatency);
    IncludeInterlacedLatency = (flags & InterlacedLatencyPresent) != 0 && IncludeLatency && length >= 12;
    ReadLatency(IncludeInterlacedLatency ? data[11] : NoLatency, InterlacedVideoSupported,
                InterlacedVideoLatency);
    ReadLatency(IncludeInterlacedLatency ? data[12] : NoLatency, InterlacedAudioSupported,
                InterlacedAudioLatency);
    HDMIVideoFlags = byte(v);

    // Byte v + 1: the VIC count and the 3D length, both cut to the payload left behind it.
    const uint8_t lengths = byte(v + 1);
    // Negative when the payload ends before the length byte. That byte then reads as 0, and the
    // tests for 0 below keep the counts from going negative. Example: with length 15 and v = 9,
    // rest is 5; a length byte of 0x65 announces 3 codes and 5 bytes of 3D data, which is cut to
    // 2.
    const int32_t rest = length - (v + 1);
    const int32_t vicCount = lengths != 0 ? std::min(lengths >> 5, rest) : 0;
    ThreeDLength = lengths != 0 ? std::min(lengths & ThreeDLengthBits, rest - vicCount) : 0;
    // Keeps the pointers at most one past the payload when the block ends early; nothing is read
    // through them then.
    const int32_t vicStart = std::min(v + 2, length + 1);
    HDMIResolutions.Read(data + vicStart, vicCount);

    // Whatever follows the codes is kept, including the 3D data, so ThreeDLength counts bytes that
    // are also in ExtraBytes. Bytes behind a length byte of 0 are kept as well.
    const int32_t extra = rest - vicCount;
    ExtraLength = extra >= 0 && extra <= ExtraBytesSize ? extra : 0;
    std::memset(ExtraBytes, 0, sizeof ExtraBytes);
    std::memcpy(ExtraBytes, data + vicStart + vicCount, static_cast<size_t>(ExtraLength));
    return true;
}

bool HDMISupportClass::Write(uint8_t* data, int32_t room) const {
    if (!IsValid()) return false;
    // Large enough for every part at once (45 bytes), which is more than a block can carry. The
    // length can thus be checked against 31 before anything is put into data.
    uint8_t block[LongestEncoding] = {};
    const int32_t length = Encode(block);
    if (length > LongestPayload || !DataBlockFormat::ClearRoom(data, room, length + 1)) return false;
    block[0] = DataBlockFormat::Header(DataBlockFormat::VendorTagCode, length);
    std::memcpy(data, block, static_cast<size_t>(length + 1));
    return true;
}

int32_t HDMISupportClass::Encode(uint8_t* block) const {
    DataBlockFormat::WriteIdentifier(block, DataBlockFormat::HDMIIdentifier);
    int32_t parts[4];
    // The result needs no test because Write has already checked the address; without that check
    // parts could stay unset.
    ParsePhysicalAddress(PhysicalAddress, parts);
    block[4] = static_cast<uint8_t>(parts[0] << 4 | parts[1]);
    block[5] = static_cast<uint8_t>(parts[2] << 4 | parts[3]);
    // Offset of the last byte needed so far. The steps below must stay in ascending order, as each
    // one moves end forward, and bytes skipped on the way remain 0. With only a clock of 340, byte
    // 7 becomes 68, byte 6 stays 0 and the length is 7.
    int32_t end = 5;
    if (FeatureBits() != 0) {
        block[6] = FeatureBits();
        end = 6;
    }
    if (OverrideTMDSClock) {
        block[7] = static_cast<uint8_t>(TMDSClock / ClockUnit);
        end = 7;
    }
    if (ContentTypeBits() != 0) {
        // Byte 8 is shared by several steps, so each adds its bits without disturbing the others.
        block[8] |= ContentTypeBits();
        end = 8;
    }
    if (IncludeLatency) {
        block[8] |= LatencyPresent;
        block[9] = LatencyByte(VideoSupported, VideoLatency);
        block[10] = LatencyByte(AudioSupported, AudioLatency);
        end = 10;
    }
    if (WritesInterlacedLatency()) {
        block[8] |= InterlacedLatencyPresent;
        block[11] = LatencyByte(InterlacedVideoSupported, InterlacedVideoLatency);
        block[12] = LatencyByte(InterlacedAudioSupported, InterlacedAudioLatency);
        end = 12;
    }
    if (VideoByteNeeded()) {
        // The video byte needs byte 8 for its flag, so end is raised to at least 8 first. This
        // gives offset 9, 11 or 13, the same places where Read looks for it.
        end = std::max(end, 8) + 1;
        block[8] |= HDMIVideoPresent;
        block[end] = static_cast<uint8_t>(HDMIVideoFlags);
    }
    if (LengthByteNeeded()) {
        const int32_t vicCount = HDMIResolutions.GetCount();
        end++;
        // The count takes the upper three bits and the 3D length the lower five: 2 codes with 3
        // bytes of 3D data give 0x43.
        block[end] = static_cast<uint8_t>(vicCount << 5 | ThreeDLength);
        HDMIResolutions.Write(block + end + 1, vicCount);
        end += vicCount;
    }
    std::memcpy(block + end + 1, ExtraBytes, static_cast<size_t>(ExtraLength));
    return end + ExtraLength;
}

bool HDMISupportClass::GetPhysicalAddress(char* buffer, int32_t size) const {
    return FormatText(buffer, size, "%s", PhysicalAddress);
}

void HDMISupportClass::SetPhysicalAddress(const char* text) {
    FormatText(PhysicalAddress, sizeof PhysicalAddress, "%s", text != nullptr ? text : "");
    int32_t parts[4];
    if (ParsePhysicalAddress(PhysicalAddress, parts)) StoreAddress(parts);
}

void HDMISupportClass::StoreAddress(const int32_t parts[4]) {
    FormatText(PhysicalAddress, sizeof PhysicalAddress, "%d.%d.%d.%d", parts[0], parts[1], parts[2],
               parts[3]);
}

bool HDMISupportClass::IsPhysicalAddressValid() const {
    int32_t parts[4];
    return ParsePhysicalAddress(PhysicalAddress, parts);
}

void HDMISupportClass::ReadFeatures(uint8_t byte6) {
    SupportsAI = (byte6 & SupportsAIBit) != 0;
    DeepColor48bit = (byte6 & DeepColor48bitBit) != 0;
    DeepColor36bit = (byte6 & DeepColor36bitBit) != 0;
    DeepColor30bit = (byte6 & DeepColor30bitBit) != 0;
    DeepColorYCbCr444 = (byte6 & DeepColorYCbCr444Bit) != 0;
    DualLinkDVI = (byte6 & DualLinkDVIBit) != 0;
}

uint8_t HDMISupportClass::FeatureBits() const {
    return static_cast<uint8_t>(
        (SupportsAI ? SupportsAIBit : 0) | (DeepColor48bit ? DeepColor48bitBit : 0) |
        (DeepColor36bit ? DeepColor36bitBit : 0) | (DeepColor30bit ? DeepColor30bitBit : 0) |
        (DeepColorYCbCr444 ? DeepColorYCbCr444Bit : 0) | (DualLinkDVI ? DualLinkDVIBit : 0));
}

uint8_t HDMISupportClass::ContentTypeBits() const {
    uint8_t bits = 0;
    for (int32_t i = 0; i < 4; i++)
        if (ContentTypes[i]) bits |= static_cast<uint8_t>(1 << i);
    return bits;
}

bool HDMISupportClass::GetContentType(int32_t index) const {
    return index >= 0 && index < 4 && ContentTypes[index];
}

bool HDMISupportClass::SetContentType(int32_t index, bool flag) {
    if (index < 0 || index >= 4) return false;
    ContentTypes[index] = flag;
    return true;
}

void HDMISupportClass::SetIncludeLatency(bool flag) {
    IncludeLatency = flag;
    if (!flag) IncludeInterlacedLatency = false;
}

// A latency byte x: 0 unknown, 1 to 251 (x - 1) * 2 ms, above that not supported.
void HDMISupportClass::ReadLatency(uint8_t x, bool& supported, int32_t& value) {
    // Byte 0 gives -2, which counts as supported with a Blank value; 21 gives 40 ms, 251 gives 500
    // ms, and 252 gives 502, which is not supported.
    const int32_t t = 2 * x - 2;
    supported = t <= MaxLatency;
    value = t >= 0 && t <= MaxLatency ? t : Blank;
}

uint8_t HDMISupportClass::LatencyByte(bool supported, int32_t value) {
    if (!supported) return NoLatency;
    // The inverse of ReadLatency: 40 ms gives 21 and 500 ms gives 251. An odd value would be
    // rounded down, which is why IsLatencyValid refuses it.
    return value == Blank ? 0 : static_cast<uint8_t>(value / 2 + 1);
}

bool HDMISupportClass::IsLatencyValid(int32_t value) {
    return value == Blank || (value >= 0 && value <= MaxLatency && value % 2 == 0);
}

// Extra bytes sit behind the length byte, so they need the video and length bytes too.
bool HDMISupportClass::LengthByteNeeded() const {
    return HDMIResolutions.GetCount() > 0 || ThreeDLength > 0 || ExtraLength > 0;
}

int32_t HDMISupportClass::OptionalBytes() const {
    return (VideoByteNeeded() ? 1 : 0) + (LengthByteNeeded() ? 1 : 0) + HDMIResolutions.GetCount() +
           ExtraLength;
}

bool HDMISupportClass::WritesInterlacedLatency() const {
    // When the optional bytes leave no room, the interlaced pair is left out of the block although
    // its flag stays set.
    return InterlacedFits() && IncludeLatency && IncludeInterlacedLatency;
}

int32_t HDMISupportClass::GetVICBudget() const {
    // The 10 covers bytes 1 to 8 plus the video and length bytes. With a MaxLength of 15, latency
    // on and no extra bytes, 15 - 10 - 2 leaves 3 codes.
    const int32_t budget =
        MaxLength - ExtraLength - 10 - (IncludeLatency ? 2 : 0) - (WritesInterlacedLatency() ? 2 : 0);
    return std::max(budget, 0);
}

HDMIResolutionListClass& HDMISupportClass::GetHDMIResolutions() {
    HDMIResolutions.SetMaxBytes(GetVICBudget());
    return HDMIResolutions;
}

bool HDMISupportClass::IsValid() const {
    // Values are checked only when their part is switched on, so a bad number in a disabled field
    // does not block writing. Room is not considered here: an interlaced pair that will not fit is
    // still checked.
    const bool interlaced = IncludeLatency && IncludeInterlacedLatency;
    return IsPhysicalAddressValid() && (!OverrideTMDSClock || IsTMDSClockValid()) &&
           (!IncludeLatency || !VideoSupported || IsVideoLatencyValid()) &&
           (!IncludeLatency || !AudioSupported || IsAudioLatencyValid()) &&
           (!interlaced || !InterlacedVideoSupported || IsInterlacedVideoLatencyValid()) &&
           (!interlaced || !InterlacedAudioSupported || IsInterlacedAudioLatencyValid());
}
