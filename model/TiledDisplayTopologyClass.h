#pragma once

#include <cstdint>

#include "ItemClass.h"

// One DisplayID tiled display topology data block (tag 0x12, 25 bytes).
class TiledDisplayTopologyClass : public ItemClass {
public:
    // The integer fields, in block order; each has its own valid range.
    enum Field : int32_t {
        SingleEnclosure,
        SingleTileBehavior,
        MultipleTileBehavior,
        HTiles,
        VTiles,
        HLocation,
        VLocation,
        HSize,
        VSize,
        PixelMultiplier,
        TopBezelSize,
        BottomBezelSize,
        RightBezelSize,
        LeftBezelSize,
        FieldCount
    };

    static constexpr int32_t BlockSize = 25;
    static constexpr int32_t ProductIDLength = 7;

    TiledDisplayTopologyClass();

    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    // Plain access to the integer fields; a field outside the enum reads as 0 and is not set.
    int32_t Get(Field field) const;
    void Set(Field field, int32_t value);
    // The field lies in its valid range.
    bool IsValid(Field field) const;

    const char* GetProductID() const { return ProductID; }
    // Takes at most 7 characters; null sets an empty text.
    void SetProductID(const char* text);
    const char* GetDefaultProductID() const { return DefaultProductID; }
    void SetDefaultProductID(const char* text);
    int64_t GetSerialID() const { return SerialID; }
    void SetSerialID(int64_t value) { SerialID = value; }

    void ResetProductID();
    bool IsProductIDChanged() const;
    bool IsProductIDValid() const;
    bool IsSerialIDValid() const;
    // Every field in range and a valid topology ID.
    bool IsValid() const;

private:
    static bool IsKnownField(Field field) { return field >= 0 && field < FieldCount; }
    void ReadTopologyID(const uint8_t* block);
    void WriteTopologyID(uint8_t* block) const;

    int32_t Fields[FieldCount];
    char ProductID[ProductIDLength + 1];
    char DefaultProductID[ProductIDLength + 1];
    int64_t SerialID;
};
