#pragma once

#include <cstdint>

#include "RegistryKeyClass.h"
#include "model/PropertiesClass.h"

// The values of an override key that keep the descriptors of a PropertiesClass when the EDID has no
// slot for them: the key's default value (the name, while the EDID leaves it out), VLT_Name and
// VLT_Serial_Number (the include flag, then the characters a descriptor would hold),
// VLT_Range_Limits (the include flag, then the five range values as big-endian 16-bit numbers) and
// VLT_Extensions (the extension count). It does not own the key.
class PropertiesValuesClass {
public:
    explicit PropertiesValuesClass(RegistryKeyClass& key) : Key(key) {}

    // Reads the values into properties; false when one could not be read for a reason other than
    // its absence. Missing or unreadable values leave their fields unchanged.
    bool Read(PropertiesClass& properties);
    // Writes every value for an EDID with freeSlots free descriptor slots; false when one of them
    // failed, after the others were written.
    bool Write(const PropertiesClass& properties, int32_t freeSlots);

private:
    static constexpr int32_t ValueSize = 256;  // the buffer for reading one value

    bool ReadValue(const char* name, uint8_t (&data)[ValueSize], uint32_t& size, bool& ok);
    bool WriteDefaultValue(const PropertiesClass& properties, int32_t freeSlots);
    bool WriteTextValue(const char* name, const PropertiesClass& properties, int32_t kind);
    bool WriteRangeValue(const PropertiesClass& properties);
    bool SetBinary(const char* name, const uint8_t* data, int32_t size);

    RegistryKeyClass& Key;
};
