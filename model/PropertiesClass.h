#pragma once

#include <cstdint>

#include "Blank.h"

// What a base block says about the product: its identification, its serial ID, and the range
// limits, name and serial number descriptors with their "Include if slot available" flags. The
// three descriptors are also stored beside the override, so that they survive when there is no
// slot for them. A plain value, copied by assignment.
class PropertiesClass {
public:
    static constexpr int32_t ProductIDLength = 7;
    static constexpr int32_t TextLength = 13;  // of the name and the serial number

    // The optional descriptors, in writing order; the kinds of GetDescription.
    static constexpr int32_t RangeLimitsDescriptor = 0;
    static constexpr int32_t NameDescriptor = 1;
    static constexpr int32_t SerialNumberDescriptor = 2;
    static constexpr int32_t DescriptorCount = 3;

    static constexpr int32_t SlotCount = 4;
    static constexpr int32_t SlotSize = 18;

    // The range values, in the order in which they are stored.
    enum RangeValue : int32_t { MinVRate, MaxVRate, MinHRate, MaxHRate, MaxPClock, RangeValueCount };

    const char* GetProductID() const { return ProductID; }
    // Copies at most 7 characters, in upper case.
    void SetProductID(const char* id);
    const char* GetDefaultProductID() const { return DefaultProductID; }
    // From the name of the display's device key.
    void SetDefaultProductID(const char* deviceName);
    void ResetProductID();
    bool IsProductIDChanged() const;

    int64_t GetSerialID() const { return SerialID; }
    void SetSerialID(int64_t id) { SerialID = id; }

    const char* GetName() const { return Name; }
    // Copies at most 13 characters.
    void SetName(const char* name);
    bool GetIncludeName() const { return IncludeName; }
    void SetIncludeName(bool include) { IncludeName = include; }
    bool GetNamePresent() const { return NamePresent; }

    const char* GetSerialNumber() const { return SerialNumber; }
    // Copies at most 13 characters.
    void SetSerialNumber(const char* serialNumber);
    bool GetIncludeSerialNumber() const { return IncludeSerialNumber; }
    void SetIncludeSerialNumber(bool include) { IncludeSerialNumber = include; }
    bool GetSerialNumberPresent() const { return SerialNumberPresent; }

    int32_t GetRateExtension() const { return RateExtension; }
    int32_t GetMinVRate() const { return Range[MinVRate]; }
    void SetMinVRate(int32_t rate) { Range[MinVRate] = rate; }
    int32_t GetMaxVRate() const { return Range[MaxVRate]; }
    void SetMaxVRate(int32_t rate) { Range[MaxVRate] = rate; }
    int32_t GetMinHRate() const { return Range[MinHRate]; }
    void SetMinHRate(int32_t rate) { Range[MinHRate] = rate; }
    int32_t GetMaxHRate() const { return Range[MaxHRate]; }
    void SetMaxHRate(int32_t rate) { Range[MaxHRate] = rate; }
    int32_t GetMaxPClock() const { return Range[MaxPClock]; }
    void SetMaxPClock(int32_t clock) { Range[MaxPClock] = clock; }
    bool GetIncludeRangeLimits() const { return IncludeRangeLimits; }
    void SetIncludeRangeLimits(bool include) { IncludeRangeLimits = include; }
    bool GetRangeLimitsPresent() const { return RangeLimitsPresent; }

    // The text of the name or the serial number (kind); "" for the range limits.
    const char* GetText(int32_t kind) const;
    // Sets the text to what size bytes hold, read as a descriptor's: at most 13 characters, up to
    // the first zero byte or line feed.
    void SetText(int32_t kind, const uint8_t* text, int32_t size);
    // The number of the text's characters that a descriptor holds: none when it is not valid.
    int32_t GetTextLength(int32_t kind) const;
    // The include flag of a descriptor kind.
    bool GetInclude(int32_t kind) const;
    void SetInclude(int32_t kind, bool include);
    // A valid, non-empty name that the EDID would not hold: not included, or the range limits take
    // every free slot.
    bool IsNameLeftOut(int32_t freeSlots) const;

    int32_t GetRangeValue(RangeValue value) const { return Range[value]; }
    // Sets the five range values, or blanks them all when they are not acceptable with the widest
    // rates: the EDID version is not known before Decode, which judges them again with it.
    void SetRangeValues(const int32_t (&values)[RangeValueCount]);

    int32_t GetExtensionCount() const { return ExtensionCount; }
    void SetExtensionCount(int32_t count) { ExtensionCount = count; }

    bool IsProductIDValid() const;
    bool IsSerialIDValid() const;
    bool IsNameValid() const;
    bool IsSerialNumberValid() const;
    bool IsRangeValueValid(RangeValue value) const;
    bool IsRangeLimitsBlank() const;
    bool IsRangeLimitsAcceptable() const;
    bool IsValid() const;

    // Reads every field from a 128-byte base block; false for a null block.
    bool Decode(const uint8_t* block, bool fromOverride);
    // Writes every field into a 128-byte base block whose free descriptor slots are dummies;
    // false for a null block.
    bool Encode(uint8_t* block) const;
    // The number of descriptor slots that Encode would like to fill.
    int32_t GetUsedSlots() const;
    // The descriptor's line for the list of descriptor slots, cut to outSize; false, with nothing
    // written, when the descriptor would not be written.
    bool GetDescription(int32_t kind, char* out, int32_t outSize) const;
    // The display descriptors that the properties do not edit, kept as read: their number, and the
    // line of the index-th, which says when it would not fit into the slots left after the
    // resolutions (freeSlots) and the properties' own descriptors. False past the last.
    int32_t GetOtherCount() const { return OtherCount; }
    bool GetOtherDescription(int32_t index, int32_t freeSlots, char* out, int32_t outSize) const;
    // Whether the index-th would be left out by the next save.
    bool IsOtherDropped(int32_t index, int32_t freeSlots) const;
    // After loading: when a descriptor that would take one of the free slots was not in the
    // decoded EDID, includes exactly the descriptors that were (IncludePresentOnly).
    void TrimIncludeFlags(int32_t freeSlots);

    bool Equals(const PropertiesClass& other) const;
    // Takes over the include flags and, when acceptable here, the range limits of source.
    void Paste(const PropertiesClass& source);
    bool PasteDiffers(const PropertiesClass& source) const;
    bool CopyDiffers(const PropertiesClass& source) const;
    void IncludePresentOnly();

private:
    bool IsRateValid(int32_t rate, int32_t rateExtension) const;
    bool AreRangeLimitsAcceptable(int32_t rateExtension) const;
    bool IsRangeEqual(const PropertiesClass& other) const;
    void SetRangeBlank();
    bool WillWrite(int32_t kind) const;
    bool IsPresent(int32_t kind) const;
    void DecodeProductID(const uint8_t* block);
    void EncodeProductID(uint8_t* block) const;
    void DecodeRangeLimits(const uint8_t* block, bool fromOverride);
    void EncodeRangeLimits(uint8_t* block) const;
    void DecodeOthers(const uint8_t* block);
    void EncodeOthers(uint8_t* block) const;
    bool IsUnchanged(int32_t kind) const;
    bool IsOtherWritten(const uint8_t* descriptor) const;

    // A descriptor of the properties as read: its bytes, and the feature byte's bit 0 beside it.
    struct AsReadClass {
        uint8_t Descriptors[DescriptorCount][SlotSize] = {};
        uint8_t Feature = 0;
        char Name[TextLength + 1] = {};
        char SerialNumber[TextLength + 1] = {};
        int32_t Range[RangeValueCount] = {Blank, Blank, Blank, Blank, Blank};
    };

    char ProductID[ProductIDLength + 1] = {};
    char DefaultProductID[ProductIDLength + 1] = {};
    int64_t SerialID = Blank;
    char Name[TextLength + 1] = {};
    bool IncludeName = true;
    bool NamePresent = false;
    char SerialNumber[TextLength + 1] = {};
    bool IncludeSerialNumber = false;
    bool SerialNumberPresent = false;
    int32_t RateExtension = 0;
    bool Version14 = false;
    int32_t Range[RangeValueCount] = {Blank, Blank, Blank, Blank, Blank};
    bool IncludeRangeLimits = false;
    bool RangeLimitsPresent = false;
    int32_t ExtensionCount = Blank;
    AsReadClass AsRead;
    uint8_t Others[SlotCount][SlotSize] = {};
    int32_t OtherCount = 0;
};
