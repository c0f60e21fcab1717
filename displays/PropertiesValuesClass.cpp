/*
 * Moves the name, serial number, range limits and extension count of a PropertiesClass to and from
 * the values of one registry key. Read and Write share the value names and byte layouts, so a
 * change to a layout has to be made on both sides. Both carry on after a failure and report it at
 * the end through one flag, so one bad value does not keep the others from being handled.
 */
#include "PropertiesValuesClass.h"

#include <cstring>

namespace {

constexpr char DefaultValueName[] = "";
constexpr char RangeLimitsValueName[] = "VLT_Range_Limits";
constexpr char ExtensionsValueName[] = "VLT_Extensions";
constexpr int32_t RangeValueCount = PropertiesClass::RangeValueCount;
// The flag byte and two bytes for each value: 1 + 2 * 5 = 11.
constexpr int32_t RangeValueBytes = 1 + 2 * RangeValueCount;

struct TextValue {
    const char* Name;
    int32_t Kind;
};
// Read and Write both walk this table, so an entry added here is read and written alike.
constexpr TextValue TextValues[] = {
    {"VLT_Name", PropertiesClass::NameDescriptor},
    {"VLT_Serial_Number", PropertiesClass::SerialNumberDescriptor},
};

// Byte 0 the include flag, then the range values, or blank values when they are not all there.
void ReadRange(PropertiesClass& properties, const uint8_t* data, uint32_t size) {
    // The blanks stay when fewer than 11 bytes were read, as after WriteRangeValue stored the flag
    // alone. The caller has checked that byte 0 is there.
    int32_t values[RangeValueCount] = {Blank, Blank, Blank, Blank, Blank};
    for (int32_t i = 0; size >= RangeValueBytes && i < RangeValueCount; i++)
        values[i] = data[1 + 2 * i] << 8 | data[2 + 2 * i];
    properties.SetRangeValues(values);
    properties.SetInclude(PropertiesClass::RangeLimitsDescriptor, data[0] != 0);
}

}  // namespace

// Reads value name into data; true when it was read. A failure other than absence clears ok.
bool PropertiesValuesClass::ReadValue(const char* name, uint8_t (&data)[ValueSize], uint32_t& size,
                                      bool& ok) {
    // QueryValue replaces the buffer size with the value's size, so it is set again before each
    // read.
    size = sizeof data;
    const int32_t status = Key.QueryValue(name, data, size);
    const bool read = status == RegistryKeyClass::StatusSuccess && size <= sizeof data;
    // A value longer than the buffer comes back as 234, which is not absence. ok is only ever
    // cleared here, so an earlier failure survives later successes.
    if (!read && !RegistryKeyClass::IsAbsent(status)) ok = false;
    return read;
}

bool PropertiesValuesClass::Read(PropertiesClass& properties) {
    uint8_t data[ValueSize];
    uint32_t size = 0;
    bool ok = true;
    // VLT_Name is read after the default value, so it has the last word on the name.
    if (ReadValue(DefaultValueName, data, size, ok))
        properties.SetText(PropertiesClass::NameDescriptor, data, static_cast<int32_t>(size));
    for (const TextValue& value : TextValues) {
        // An empty value has no flag byte: data[0] would not belong to it, and the text length
        // would be 0 - 1 = -1.
        if (!ReadValue(value.Name, data, size, ok) || size < 1) continue;
        properties.SetInclude(value.Kind, data[0] != 0);
        properties.SetText(value.Kind, data + 1, static_cast<int32_t>(size) - 1);
    }
    if (ReadValue(RangeLimitsValueName, data, size, ok) && size >= 1) ReadRange(properties, data, size);
    if (ReadValue(ExtensionsValueName, data, size, ok) && size >= 1) properties.SetExtensionCount(data[0]);
    return ok;
}

bool PropertiesValuesClass::Write(const PropertiesClass& properties, int32_t freeSlots) {
    bool ok = WriteDefaultValue(properties, freeSlots);
    // The call stands before ok, so the value is written even when an earlier one failed.
    for (const TextValue& value : TextValues) ok = WriteTextValue(value.Name, properties, value.Kind) && ok;
    ok = WriteRangeValue(properties) && ok;
    const uint8_t extensions = static_cast<uint8_t>(properties.GetExtensionCount() & 0xFF);
    ok = SetBinary(ExtensionsValueName, &extensions, 1) && ok;
    return ok;
}

// The name as a string while the EDID leaves it out; otherwise no default value.
bool PropertiesValuesClass::WriteDefaultValue(const PropertiesClass& properties, int32_t freeSlots) {
    // A default value left from an earlier write would otherwise still be read as the name.
    if (!properties.IsNameLeftOut(freeSlots))
        return RegistryKeyClass::IsDoneOrAbsent(Key.DeleteValue(DefaultValueName));
    // The stored size counts the terminating zero: "ABC" takes 4 bytes.
    const char* name = properties.GetName();
    return Key.SetValue(DefaultValueName, RegistryKeyClass::RegSz, reinterpret_cast<const uint8_t*>(name),
                        static_cast<uint32_t>(std::strlen(name) + 1)) == RegistryKeyClass::StatusSuccess;
}

// Byte 0 the include flag, then the characters that a descriptor would hold.
bool PropertiesValuesClass::WriteTextValue(const char* name, const PropertiesClass& properties,
                                           int32_t kind) {
    uint8_t data[1 + PropertiesClass::TextLength];
    data[0] = properties.GetInclude(kind) ? 1 : 0;
    // Must be at most TextLength, the room behind the flag. A length of 0 stores the flag alone,
    // which Read takes as an empty text.
    const int32_t length = properties.GetTextLength(kind);
    std::memcpy(data + 1, properties.GetText(kind), static_cast<size_t>(length));
    return SetBinary(name, data, 1 + length);
}

// Byte 0 the include flag, then the range values while they are acceptable and not blank.
bool PropertiesValuesClass::WriteRangeValue(const PropertiesClass& properties) {
    uint8_t range[RangeValueBytes];
    range[0] = properties.GetInclude(PropertiesClass::RangeLimitsDescriptor) ? 1 : 0;
    // Without usable values only the flag is stored, so the include choice is kept and the
    // unfilled bytes of range are not written.
    const bool withValues = properties.IsRangeLimitsAcceptable() && !properties.IsRangeLimitsBlank();
    for (int32_t i = 0; withValues && i < RangeValueCount; i++) {
        const int32_t value = properties.GetRangeValue(static_cast<PropertiesClass::RangeValue>(i));
        // High byte first, as ReadRange expects: 300 is 0x012C and is stored as 0x01, 0x2C.
        range[1 + 2 * i] = static_cast<uint8_t>(value >> 8);
        range[2 + 2 * i] = static_cast<uint8_t>(value & 0xFF);
    }
    return SetBinary(RangeLimitsValueName, range, withValues ? RangeValueBytes : 1);
}

bool PropertiesValuesClass::SetBinary(const char* name, const uint8_t* data, int32_t size) {
    return Key.SetValue(name, RegistryKeyClass::RegBinary, data, static_cast<uint32_t>(size)) ==
           RegistryKeyClass::StatusSuccess;
}
