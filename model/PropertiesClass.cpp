#include "PropertiesClass.h"

#include "EDIDLayout.h"
#include "HexDigits.h"
#include "TextCase.h"
#include "TextFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t SlotOffsets[] = {54, 72, 90, 108};
constexpr int32_t SlotSize = PropertiesClass::SlotSize;
constexpr uint8_t DummyTag = 0x10;
constexpr uint8_t RangeLimitsTag = 0xFD;
constexpr uint8_t NameTag = 0xFC;
constexpr uint8_t SerialNumberTag = 0xFF;
constexpr uint8_t LineFeed = 0x0A;
constexpr uint8_t Space = 0x20;

constexpr int32_t FeatureByte = 24;
constexpr uint8_t RateExtensionFeature = 0x01;
constexpr int32_t MaxRate = 255;
constexpr int32_t WidestRateExtension = 255;

constexpr char DefaultMonitorDevice[] = "Default_Monitor";
constexpr char DefaultMonitorProductID[] = "PNP09FF";
constexpr char HexDigits[] = "0123456789ABCDEF";

// The offset of the first descriptor slot holding a display descriptor of tag, or -1.
int32_t FindDescriptor(const uint8_t* block, uint8_t tag) {
    for (int32_t offset : SlotOffsets) {
        const uint8_t* slot = block + offset;
        if (slot[0] == 0 && slot[1] == 0 && slot[2] == 0 && slot[3] == tag) return offset;
    }
    return -1;
}

// The number of characters of text that a descriptor holds: at most 13, up to the first zero byte
// or line feed.
int32_t WrittenLength(const uint8_t* text, int32_t size) {
    int32_t length = 0;
    while (length < PropertiesClass::TextLength && length < size && text[length] != 0 &&
           text[length] != LineFeed) {
        length++;
    }
    return length;
}

int32_t WrittenLength(const char* text) {
    return WrittenLength(reinterpret_cast<const uint8_t*>(text), PropertiesClass::TextLength);
}

// Replaces out by the text that size bytes at from hold.
void CopyText(char (&out)[PropertiesClass::TextLength + 1], const uint8_t* from, int32_t size) {
    const int32_t length = WrittenLength(from, size);
    std::memset(out, 0, sizeof out);
    std::memcpy(out, from, static_cast<size_t>(length));
}

// Replaces out by at most sizeof out - 1 characters of text, in upper case when asked.
template <size_t Size>
void CopyString(char (&out)[Size], const char* text, bool upperCase) {
    std::memset(out, 0, Size);
    if (text == nullptr) return;
    for (size_t i = 0; i + 1 < Size && text[i] != 0; i++) {
        const char c = text[i];
        out[i] = upperCase ? ToUpperCase(c) : c;
    }
}

bool IsTextValid(const char* text) {
    return std::strlen(text) <= static_cast<size_t>(PropertiesClass::TextLength);
}

// An empty text is written only as the descriptor that was read.
bool WillWriteText(const char* text, bool include, bool asRead) {
    return include && IsTextValid(text) && (text[0] != 0 || asRead);
}

void DecodeText(const uint8_t* block, uint8_t tag, bool fromOverride,
                char (&text)[PropertiesClass::TextLength + 1], bool& present, bool& include) {
    const int32_t slot = FindDescriptor(block, tag);
    present = slot >= 0;
    if (!present) return;
    CopyText(text, block + slot + 5, PropertiesClass::TextLength);
    if (fromOverride) include = true;
}

// The slot of a descriptor that was read, or -1 when none was.
int32_t FindReadDescriptor(const uint8_t* block, uint8_t tag, bool present) {
    return present ? FindDescriptor(block, tag) : -1;
}

void KeepSlot(const uint8_t* block, int32_t offset, uint8_t (&out)[SlotSize]) {
    if (offset >= 0) std::memcpy(out, block + offset, SlotSize);
}

// Writes the text descriptor as read while its text is unchanged, else anew.
void EncodeText(uint8_t* block, uint8_t tag, const char* text, bool include, const uint8_t* asRead) {
    if (!WillWriteText(text, include, asRead != nullptr)) return;
    const int32_t offset = FindDescriptor(block, DummyTag);
    if (offset < 0) return;
    uint8_t* slot = block + offset;
    if (asRead != nullptr) {
        std::memcpy(slot, asRead, SlotSize);
        return;
    }
    const int32_t length = WrittenLength(text);
    slot[3] = tag;
    slot[4] = 0;
    std::memcpy(slot + 5, text, static_cast<size_t>(length));
    if (length == PropertiesClass::TextLength) return;
    slot[5 + length] = LineFeed;
    std::memset(slot + 6 + length, Space, static_cast<size_t>(SlotSize - 6 - length));
}

// The descriptors that belong to the resolution lists or mark a free slot: a dummy, or a slot of
// zeros, which is empty.
bool IsListDescriptor(const uint8_t* slot) {
    constexpr uint8_t StandardTimings[5] = {0, 0, 0, 0xFA, 0};
    constexpr uint8_t Dummy[5] = {0, 0, 0, DummyTag, 0};
    const bool empty = std::all_of(slot, slot + SlotSize, [](uint8_t b) { return b == 0; });
    return slot[0] != 0 || slot[1] != 0 || empty || std::memcmp(slot, StandardTimings, 5) == 0 ||
           std::memcmp(slot, Dummy, 5) == 0;
}

// The line of a display descriptor that the properties do not edit.
struct OtherCaption {
    uint8_t Tag;
    const char* Caption;
    bool WithText;
};
constexpr OtherCaption OtherCaptions[] = {
    {0xFF, "Serial number", true}, {0xFE, "Text", true},
    {0xFD, "Range limits", false}, {0xFC, "Name", true},
    {0xFB, "White points", false}, {0xF9, "Colour management", false},
    {0xF8, "CVT codes", false},    {0xF7, "Established resolutions III", false},
};

bool FormatOther(const uint8_t* descriptor, bool dropped, char* out, int32_t outSize) {
    const char* suffix = dropped ? " (dropped on save)" : "";
    const uint8_t tag = descriptor[3];
    for (const OtherCaption& caption : OtherCaptions) {
        if (caption.Tag != tag) continue;
        if (!caption.WithText) return FormatText(out, outSize, "%s%s", caption.Caption, suffix);
        char text[PropertiesClass::TextLength + 1];
        CopyText(text, descriptor + 5, PropertiesClass::TextLength);
        return FormatText(out, outSize, "%s: %s%s", caption.Caption, text, suffix);
    }
    const char* kind = tag <= 0x0F ? "Manufacturer data" : "Descriptor";
    return FormatText(out, outSize, "%s (%02X)%s", kind, tag, suffix);
}

}  // namespace

void PropertiesClass::SetProductID(const char* id) { CopyString(ProductID, id, true); }

void PropertiesClass::SetDefaultProductID(const char* deviceName) {
    const bool defaultMonitor = deviceName != nullptr && std::strcmp(deviceName, DefaultMonitorDevice) == 0;
    CopyString(DefaultProductID, defaultMonitor ? DefaultMonitorProductID : deviceName, true);
}

void PropertiesClass::ResetProductID() { std::memcpy(ProductID, DefaultProductID, sizeof ProductID); }

bool PropertiesClass::IsProductIDChanged() const { return std::strcmp(ProductID, DefaultProductID) != 0; }

void PropertiesClass::SetName(const char* name) { CopyString(Name, name, false); }

void PropertiesClass::SetSerialNumber(const char* serialNumber) {
    CopyString(SerialNumber, serialNumber, false);
}

const char* PropertiesClass::GetText(int32_t kind) const {
    switch (kind) {
        case NameDescriptor:
            return Name;
        case SerialNumberDescriptor:
            return SerialNumber;
        default:
            return "";
    }
}

void PropertiesClass::SetText(int32_t kind, const uint8_t* text, int32_t size) {
    if (kind == NameDescriptor) CopyText(Name, text, size);
    if (kind == SerialNumberDescriptor) CopyText(SerialNumber, text, size);
}

int32_t PropertiesClass::GetTextLength(int32_t kind) const {
    const char* text = GetText(kind);
    return IsTextValid(text) ? WrittenLength(text) : 0;
}

bool PropertiesClass::GetInclude(int32_t kind) const {
    const bool include[DescriptorCount] = {IncludeRangeLimits, IncludeName, IncludeSerialNumber};
    return kind >= 0 && kind < DescriptorCount && include[kind];
}

void PropertiesClass::SetInclude(int32_t kind, bool include) {
    bool* const flags[DescriptorCount] = {&IncludeRangeLimits, &IncludeName, &IncludeSerialNumber};
    if (kind >= 0 && kind < DescriptorCount) *flags[kind] = include;
}

// The name takes the slot after the range limits.
bool PropertiesClass::IsNameLeftOut(int32_t freeSlots) const {
    const int32_t rangeSlots = WillWrite(RangeLimitsDescriptor) ? 1 : 0;
    return IsNameValid() && Name[0] != 0 && (!IncludeName || rangeSlots >= freeSlots);
}

bool PropertiesClass::IsProductIDValid() const {
    if (std::strlen(ProductID) != ProductIDLength) return false;
    for (int32_t i = 0; i < 3; i++) {
        if (ProductID[i] < 64 || ProductID[i] > 95) return false;
    }
    return AreHexDigits(ProductID, 3, ProductIDLength);
}

bool PropertiesClass::IsSerialIDValid() const { return SerialID >= 0 && SerialID <= 4294967295; }

bool PropertiesClass::IsNameValid() const { return IsTextValid(Name); }

bool PropertiesClass::IsSerialNumberValid() const { return IsTextValid(SerialNumber); }

// A rate pairs with the other rate of its kind: MinVRate with MaxVRate, MinHRate with MaxHRate.
bool PropertiesClass::IsRateValid(int32_t rate, int32_t rateExtension) const {
    const int32_t highest = MaxRate + rateExtension;
    const int32_t value = Range[rate];
    const int32_t partner = Range[rate ^ 1];
    if (value < 1 || value > highest) return false;
    if (partner < 1 || partner > highest) return true;
    const bool isMinimum = rate % 2 == 0;
    return isMinimum ? value <= partner : partner <= value;
}

bool PropertiesClass::IsRangeValueValid(RangeValue value) const {
    if (value < MinVRate || value > MaxPClock) return false;
    if (value != MaxPClock) return IsRateValid(value, RateExtension);
    const int32_t clock = Range[MaxPClock];
    return clock >= 10 && clock <= 2550 && clock % 10 == 0;
}

bool PropertiesClass::IsRangeLimitsBlank() const {
    for (int32_t value : Range) {
        if (value != Blank) return false;
    }
    return true;
}

bool PropertiesClass::AreRangeLimitsAcceptable(int32_t rateExtension) const {
    if (IsRangeLimitsBlank()) return true;
    for (int32_t rate = MinVRate; rate <= MaxHRate; rate++) {
        if (!IsRateValid(rate, rateExtension)) return false;
    }
    return IsRangeValueValid(MaxPClock);
}

bool PropertiesClass::IsRangeLimitsAcceptable() const { return AreRangeLimitsAcceptable(RateExtension); }

bool PropertiesClass::IsValid() const {
    return IsProductIDValid() && IsSerialIDValid() && IsNameValid() && IsSerialNumberValid() &&
           IsRangeLimitsAcceptable();
}

bool PropertiesClass::IsRangeEqual(const PropertiesClass& other) const {
    return std::memcmp(Range, other.Range, sizeof Range) == 0;
}

void PropertiesClass::SetRangeBlank() {
    for (int32_t& value : Range) value = Blank;
}

void PropertiesClass::SetRangeValues(const int32_t (&values)[RangeValueCount]) {
    std::memcpy(Range, values, sizeof Range);
    if (!AreRangeLimitsAcceptable(WidestRateExtension)) SetRangeBlank();
}

bool PropertiesClass::WillWrite(int32_t kind) const {
    switch (kind) {
        case RangeLimitsDescriptor:
            return IncludeRangeLimits && IsRangeLimitsAcceptable() && !IsRangeLimitsBlank();
        case NameDescriptor:
            return WillWriteText(Name, IncludeName, IsUnchanged(kind));
        case SerialNumberDescriptor:
            return WillWriteText(SerialNumber, IncludeSerialNumber, IsUnchanged(kind));
        default:
            return false;
    }
}

bool PropertiesClass::IsPresent(int32_t kind) const {
    const bool present[DescriptorCount] = {RangeLimitsPresent, NamePresent, SerialNumberPresent};
    return present[kind];
}

void PropertiesClass::DecodeProductID(const uint8_t* block) {
    const int32_t letters = block[8] << 8 | block[9];
    for (int32_t i = 0; i < 3; i++) ProductID[i] = static_cast<char>(64 + ((letters >> (10 - 5 * i)) & 31));
    const uint8_t code[2] = {block[11], block[10]};
    for (int32_t i = 0; i < 2; i++) {
        ProductID[3 + 2 * i] = HexDigits[code[i] >> 4];
        ProductID[4 + 2 * i] = HexDigits[code[i] & 15];
    }
    ProductID[ProductIDLength] = 0;
}

void PropertiesClass::EncodeProductID(uint8_t* block) const {
    if (!IsProductIDValid()) return;
    int32_t letters = 0;
    for (int32_t i = 0; i < 3; i++) letters = letters << 5 | ((ProductID[i] - 64) & 31);
    block[8] = static_cast<uint8_t>(letters >> 8);
    block[9] = static_cast<uint8_t>(letters & 0xFF);
    block[11] = HexByte(ProductID + 3);
    block[10] = HexByte(ProductID + 5);
}

// Rates beyond 255 Hz or kHz are read with the offset flags of byte 4 whatever the EDID version;
// they are editable on EDID 1.4 or when the monitor's own descriptor sets them.
void PropertiesClass::DecodeRangeLimits(const uint8_t* block, bool fromOverride) {
    const int32_t offset = FindDescriptor(block, RangeLimitsTag);
    const bool version14 = block[18] == 1 && block[19] == 4;
    const bool offsets = offset >= 0 && (block[offset + 4] & 0x0F) != 0;
    Version14 = version14;
    RateExtension = version14 || offsets ? WidestRateExtension : 0;
    int32_t setAside[RangeValueCount];
    std::memcpy(setAside, Range, sizeof Range);
    if (offset >= 0) {
        const uint8_t* slot = block + offset;
        for (int32_t rate = MinVRate; rate <= MaxHRate; rate++) {
            Range[rate] = slot[5 + rate] + ((slot[4] >> rate) & 1) * MaxRate;
        }
        Range[MaxPClock] = slot[9] * 10;
        if (IsRangeLimitsAcceptable()) {
            RangeLimitsPresent = true;
            const bool extendedContinuous = version14 && (block[FeatureByte] & RateExtensionFeature) != 0 &&
                                            Range[MinHRate] == Range[MaxHRate] && slot[10] == 1;
            if (fromOverride || extendedContinuous) IncludeRangeLimits = true;
            return;
        }
        std::memcpy(Range, setAside, sizeof Range);
    }
    if (!IsRangeLimitsAcceptable()) SetRangeBlank();
    RangeLimitsPresent = false;
}

// Bit 0 of the feature byte follows the descriptor: as read while it is written as read or none
// was read, set for EDID 1.4 (continuous frequencies) when one is written anew, cleared when the one
// read is left out. Before 1.4 the bit says that GTF is supported, and stays as read; byte 10 then
// says that no secondary GTF curve follows, as "range limits only" is not defined there.
void PropertiesClass::EncodeRangeLimits(uint8_t* block) const {
    const uint8_t others = block[FeatureByte] & static_cast<uint8_t>(~RateExtensionFeature);
    block[FeatureByte] = RangeLimitsPresent ? others : static_cast<uint8_t>(others | AsRead.Feature);
    if (!WillWrite(RangeLimitsDescriptor)) return;
    const int32_t offset = FindDescriptor(block, DummyTag);
    if (offset < 0) return;
    uint8_t* slot = block + offset;
    if (IsUnchanged(RangeLimitsDescriptor)) {
        std::memcpy(slot, AsRead.Descriptors[RangeLimitsDescriptor], SlotSize);
        block[FeatureByte] = static_cast<uint8_t>(others | AsRead.Feature);
        return;
    }
    block[FeatureByte] |= Version14 ? RateExtensionFeature : AsRead.Feature;
    slot[3] = RangeLimitsTag;
    slot[4] = 0;
    for (int32_t rate = MinVRate; rate <= MaxHRate; rate++) {
        slot[5 + rate] = static_cast<uint8_t>((Range[rate] - 1) % MaxRate + 1);
        if (Range[rate] > MaxRate) slot[4] |= static_cast<uint8_t>(1 << rate);
    }
    slot[9] = static_cast<uint8_t>(Range[MaxPClock] / 10);
    slot[10] = Version14 ? 1 : 0;
    slot[11] = LineFeed;
    std::memset(slot + 12, Space, SlotSize - 12);
}

// A descriptor that was read, with the value it holds still the same.
bool PropertiesClass::IsUnchanged(int32_t kind) const {
    switch (kind) {
        case RangeLimitsDescriptor:
            return RangeLimitsPresent && std::memcmp(Range, AsRead.Range, sizeof Range) == 0;
        case NameDescriptor:
            return NamePresent && std::strcmp(Name, AsRead.Name) == 0;
        case SerialNumberDescriptor:
            return SerialNumberPresent && std::strcmp(SerialNumber, AsRead.SerialNumber) == 0;
        default:
            return false;
    }
}

// Every display descriptor of the slots that neither the lists nor the properties read.
void PropertiesClass::DecodeOthers(const uint8_t* block) {
    const int32_t read[DescriptorCount] = {FindReadDescriptor(block, RangeLimitsTag, RangeLimitsPresent),
                                           FindReadDescriptor(block, NameTag, NamePresent),
                                           FindReadDescriptor(block, SerialNumberTag, SerialNumberPresent)};
    for (int32_t kind = 0; kind < DescriptorCount; kind++)
        KeepSlot(block, read[kind], AsRead.Descriptors[kind]);
    OtherCount = 0;
    for (int32_t offset : SlotOffsets) {
        const uint8_t* slot = block + offset;
        if (IsListDescriptor(slot) ||
            std::find(read, read + DescriptorCount, offset) != read + DescriptorCount)
            continue;
        std::memcpy(Others[OtherCount++], slot, SlotSize);
    }
}

// A second name, serial number or range limits descriptor only while that value is as read and the
// user has not left the first one out.
bool PropertiesClass::IsOtherWritten(const uint8_t* descriptor) const {
    switch (descriptor[3]) {
        case NameTag:
            return IncludeName && std::strcmp(Name, AsRead.Name) == 0;
        case SerialNumberTag:
            return IncludeSerialNumber && std::strcmp(SerialNumber, AsRead.SerialNumber) == 0;
        case RangeLimitsTag:
            return (IncludeRangeLimits || !RangeLimitsPresent) &&
                   std::memcmp(Range, AsRead.Range, sizeof Range) == 0;
        default:
            return true;
    }
}

void PropertiesClass::EncodeOthers(uint8_t* block) const {
    for (int32_t i = 0; i < OtherCount; i++) {
        if (!IsOtherWritten(Others[i])) continue;
        const int32_t offset = FindDescriptor(block, DummyTag);
        if (offset < 0) return;
        std::memcpy(block + offset, Others[i], SlotSize);
    }
}

bool PropertiesClass::IsOtherDropped(int32_t index, int32_t freeSlots) const {
    if (index < 0 || index >= OtherCount) return false;
    int32_t slot = GetUsedSlots();
    for (int32_t i = 0; i < index; i++) slot += IsOtherWritten(Others[i]) ? 1 : 0;
    return !IsOtherWritten(Others[index]) || slot >= freeSlots;
}

bool PropertiesClass::GetOtherDescription(int32_t index, int32_t freeSlots, char* out,
                                          int32_t outSize) const {
    if (index < 0 || index >= OtherCount) return false;
    return FormatOther(Others[index], IsOtherDropped(index, freeSlots), out, outSize);
}

bool PropertiesClass::Decode(const uint8_t* block, bool fromOverride) {
    if (block == nullptr) return false;
    DecodeProductID(block);
    SerialID =
        static_cast<int64_t>(static_cast<uint32_t>(block[12]) | static_cast<uint32_t>(block[13]) << 8 |
                             static_cast<uint32_t>(block[14]) << 16 | static_cast<uint32_t>(block[15]) << 24);
    DecodeText(block, NameTag, fromOverride, Name, NamePresent, IncludeName);
    DecodeText(block, SerialNumberTag, fromOverride, SerialNumber, SerialNumberPresent, IncludeSerialNumber);
    DecodeRangeLimits(block, fromOverride);
    AsRead.Feature = block[FeatureByte] & RateExtensionFeature;
    std::memcpy(AsRead.Name, Name, sizeof Name);
    std::memcpy(AsRead.SerialNumber, SerialNumber, sizeof SerialNumber);
    std::memcpy(AsRead.Range, Range, sizeof Range);
    DecodeOthers(block);
    if (ExtensionCount == Blank) ExtensionCount = block[EDIDLayout::ExtensionCountByte];
    return true;
}

bool PropertiesClass::Encode(uint8_t* block) const {
    if (block == nullptr) return false;
    EncodeProductID(block);
    if (IsSerialIDValid()) {
        for (int32_t i = 0; i < 4; i++) block[12 + i] = static_cast<uint8_t>(SerialID >> (8 * i));
    }
    EncodeRangeLimits(block);
    auto asRead = [this](int32_t kind) { return IsUnchanged(kind) ? AsRead.Descriptors[kind] : nullptr; };
    EncodeText(block, NameTag, Name, IncludeName, asRead(NameDescriptor));
    EncodeText(block, SerialNumberTag, SerialNumber, IncludeSerialNumber, asRead(SerialNumberDescriptor));
    EncodeOthers(block);
    return true;
}

int32_t PropertiesClass::GetUsedSlots() const {
    int32_t used = 0;
    for (int32_t kind = 0; kind < DescriptorCount; kind++) used += WillWrite(kind) ? 1 : 0;
    return used;
}

bool PropertiesClass::GetDescription(int32_t kind, char* out, int32_t outSize) const {
    if (!WillWrite(kind)) return false;
    if (kind == RangeLimitsDescriptor)
        return FormatText(out, outSize, "Range limits: %d-%d Hz, %d-%d kHz, %d MHz", Range[MinVRate],
                          Range[MaxVRate], Range[MinHRate], Range[MaxHRate], Range[MaxPClock]);
    if (kind == NameDescriptor) return FormatText(out, outSize, "Name: %s", Name);
    return FormatText(out, outSize, "Serial number: %s", SerialNumber);
}

void PropertiesClass::TrimIncludeFlags(int32_t freeSlots) {
    int32_t used = 0;
    for (int32_t kind = 0; kind < DescriptorCount && used < freeSlots; kind++) {
        if (!WillWrite(kind)) continue;
        if (!IsPresent(kind)) {
            IncludePresentOnly();
            return;
        }
        used++;
    }
}

bool PropertiesClass::Equals(const PropertiesClass& other) const {
    return std::strcmp(ProductID, other.ProductID) == 0 && SerialID == other.SerialID &&
           std::strcmp(Name, other.Name) == 0 && IncludeName == other.IncludeName &&
           std::strcmp(SerialNumber, other.SerialNumber) == 0 &&
           IncludeSerialNumber == other.IncludeSerialNumber && RateExtension == other.RateExtension &&
           IsRangeEqual(other) && IncludeRangeLimits == other.IncludeRangeLimits;
}

void PropertiesClass::Paste(const PropertiesClass& source) {
    IncludeName = source.IncludeName;
    IncludeSerialNumber = source.IncludeSerialNumber;
    if (!source.AreRangeLimitsAcceptable(RateExtension)) {
        IncludeRangeLimits = false;
        return;
    }
    IncludeRangeLimits = source.IncludeRangeLimits;
    if (IncludeRangeLimits) std::memcpy(Range, source.Range, sizeof Range);
}

bool PropertiesClass::PasteDiffers(const PropertiesClass& source) const {
    PropertiesClass pasted = *this;
    pasted.Paste(source);
    return !pasted.Equals(*this);
}

bool PropertiesClass::CopyDiffers(const PropertiesClass& source) const {
    return IncludeName != source.IncludeName || IncludeSerialNumber != source.IncludeSerialNumber ||
           (source.IncludeRangeLimits && !IsRangeEqual(source)) ||
           IncludeRangeLimits != source.IncludeRangeLimits;
}

void PropertiesClass::IncludePresentOnly() {
    IncludeName = NamePresent;
    IncludeSerialNumber = SerialNumberPresent;
    IncludeRangeLimits = RangeLimitsPresent;
}
