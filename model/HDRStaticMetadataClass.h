#pragma once

#include <cstdint>

#include "Blank.h"
#include "ItemClass.h"

// The HDR Static Metadata Data Block (extended tag code 6): transfer functions, static metadata
// types and up to three luminance code values, as many as the room holds.
class HDRStaticMetadataClass : public ItemClass {
public:
    static constexpr int32_t LuminanceCount = 3;

    // maxLength: the payload bytes the block may occupy (its room less the header).
    explicit HDRStaticMetadataClass(int32_t maxLength);

    // Read and Write take the whole block, header included. Read takes MaxLength from the room,
    // even when the bytes are then refused. Write refuses an invalid item.
    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    // Transfer function bits 0 to 3 and metadata type bit 0; others read false and cannot be set.
    bool GetEOTF(int32_t bit) const;
    bool SetEOTF(int32_t bit, bool flag);
    bool GetMetadataType(int32_t bit) const;
    bool SetMetadataType(int32_t bit, bool flag);

    // Luminance 0 (maximum), 1 (maximum frame-average) and 2 (minimum): a code value 1 to 255, or
    // Blank when absent. Outside 0 to 2 Get gives Blank and Set fails; Set stores without checking.
    bool IsLuminanceAvailable(int32_t index) const;
    int32_t GetLuminance(int32_t index) const;
    bool SetLuminance(int32_t index, int32_t value);
    bool IsLuminanceValid(int32_t index) const;
    bool IsValid() const;

    // The luminance group's caption, telling how many of the values fit.
    bool GetLuminanceCaption(char* buffer, int32_t size) const;

private:
    static bool IsIndex(int32_t index) { return index >= 0 && index < LuminanceCount; }

    int32_t MaxLength;
    uint8_t EOTFFlags = 0;
    uint8_t MetadataTypes = 0;
    int32_t Luminance[LuminanceCount] = {Blank, Blank, Blank};
};
