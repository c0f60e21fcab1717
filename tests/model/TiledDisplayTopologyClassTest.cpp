/*
 * Checks a tiled display topology block: 25 bytes with flags, tile counts and locations, tile
 * size, bezel sizes and a topology ID made of a product ID and a serial number. Tests start from
 * ValidTopology, change one thing, and look at the encoded bytes, at the object read back from
 * them, or at IsValid. Setters store numbers as given, so range checks belong to IsValid, and
 * Write can meet values that do not fit their bits.
 */
#include "model/TiledDisplayTopologyClass.h"

#include <gtest/gtest.h>

#include "DataBlockBytes.h"
#include "model/Blank.h"

using namespace DataBlockBytes;

namespace {

using T = TiledDisplayTopologyClass;

// A valid topology: 2 x 1 tiles of 1920 x 2160, the right one, topology ID ABC12EF serial 258.
T ValidTopology() {
    // A new object has blank sizes and a blank serial and is not valid, so these need setting;
    // fields left out here keep their constructed values, such as one vertical tile.
    T t;
    t.Set(T::HTiles, 2);
    t.Set(T::HLocation, 2);
    t.Set(T::HSize, 1920);
    t.Set(T::VSize, 2160);
    t.SetProductID("ABC12EF");
    t.SetSerialID(258);
    return t;
}

// The block written into a room of its own size.
Bytes Encoded(const T& t) { return WrittenRoom(t, T::BlockSize); }

T ReadBack(const Bytes& block) {
    T t;
    EXPECT_TRUE(ReadBytesInRoom(t, block));
    return t;
}

}  // namespace

TEST(TiledDisplayTopologyClass, ConstructedValues) {
    const T t;
    // Listed in the order of the Field enumeration, which the loop uses as an index.
    const int32_t expected[T::FieldCount] = {1, 1, 1, 1, 1, 1, 1, Blank, Blank, 0, 0, 0, 0, 0};
    for (int32_t f = 0; f < T::FieldCount; f++) EXPECT_EQ(t.Get(static_cast<T::Field>(f)), expected[f]) << f;
    EXPECT_STREQ(t.GetProductID(), "");
    EXPECT_STREQ(t.GetDefaultProductID(), "");
    EXPECT_EQ(t.GetSerialID(), static_cast<int64_t>(Blank));
    EXPECT_FALSE(t.IsValid());
    EXPECT_TRUE(ValidTopology().IsValid());
}

TEST(TiledDisplayTopologyClass, WritesEveryField) {
    T t = ValidTopology();
    t.Set(T::SingleEnclosure, 0);
    t.Set(T::SingleTileBehavior, 3);
    t.Set(T::MultipleTileBehavior, 1);
    // Counts and locations are stored less one and split, four low bits in bytes 4 and 5 and two
    // high bits in byte 6. The stored values are 19, 32, 16 and 63: the low parts 3, 0, 0, 15 give
    // 0x30 and 0x0F, and the high parts 1, 2, 1, 3 give 0x67.
    t.Set(T::HTiles, 20);
    t.Set(T::VTiles, 33);
    t.Set(T::HLocation, 17);
    t.Set(T::VLocation, 64);
    t.Set(T::PixelMultiplier, 4);
    t.Set(T::TopBezelSize, 1);
    t.Set(T::BottomBezelSize, 2);
    t.Set(T::RightBezelSize, 3);
    t.Set(T::LeftBezelSize, 255);
    // Byte 3 is 0x4B: 0x40 for the bezel data, 0x08 for the multiple-tile behaviour and 3 for the
    // single-tile one. Sizes are stored less one, low byte first: 1920 becomes 0x077F and 2160
    // becomes 0x086F.
    const Bytes block = {0x12, 0x00, 0x16, 0x4B, 0x30, 0x0F, 0x67, 0x7F, 0x07, 0x6F, 0x08, 0x04, 0x01,
                         0x02, 0x03, 0xFF, 0x41, 0x42, 0x43, 0xEF, 0x12, 0x02, 0x01, 0x00, 0x00};
    EXPECT_EQ(Encoded(t), block);

    const T back = ReadBack(block);
    for (int32_t f = 0; f < T::FieldCount; f++)
        EXPECT_EQ(back.Get(static_cast<T::Field>(f)), t.Get(static_cast<T::Field>(f))) << f;
    EXPECT_STREQ(back.GetProductID(), "ABC12EF");
    EXPECT_EQ(back.GetSerialID(), 258);
}

TEST(TiledDisplayTopologyClass, WriteZeroesTheWholeRoom) {
    // The room of 30 leaves five bytes behind the block.
    ExpectWritesOnlyIntoItsRoom(ValidTopology(), Hex(Encoded(ValidTopology())), 30);
}

TEST(TiledDisplayTopologyClass, ReadRefusesWhatIsNotATopologyBlock) {
    const Bytes good = Encoded(ValidTopology());
    T t;
    EXPECT_FALSE(t.Read(nullptr, 25));
    EXPECT_FALSE(ReadBytesInRoom(t, good, 24));
    Bytes otherTag = good;
    otherTag[0] = 0x13;
    EXPECT_FALSE(ReadBytesInRoom(t, otherTag));
    Bytes shortPayload = good;
    // A payload of 22 bytes after the three header bytes is the least that holds the fields; a
    // longer one is accepted.
    shortPayload[2] = 21;
    EXPECT_FALSE(ReadBytesInRoom(t, shortPayload));
    Bytes longPayload = good;
    longPayload[2] = 30;
    EXPECT_TRUE(ReadBytesInRoom(t, longPayload));
}

TEST(TiledDisplayTopologyClass, BehaviourBitsOutOfRangeReadAsOther) {
    struct Case {
        uint8_t Flags;
        int32_t Enclosure, Single, Multiple;
        uint8_t Written;
    };
    // Bits 0 to 2 hold the single-tile behaviour and accept up to 3, so 4, 5 and 7 become 0. Bits
    // 3 and 4 hold the multiple-tile one and accept up to 1, so 0x10 and 0x18 become 0. In 0x60
    // neither bit survives: the bezel flag is worked out anew from the multiplier, which is 0
    // here.
    const Case cases[] = {
        {0x07, 0, 0, 0, 0x00}, {0x05, 0, 0, 0, 0x00}, {0x04, 0, 0, 0, 0x00}, {0x83, 1, 3, 0, 0x83},
        {0x18, 0, 0, 0, 0x00}, {0x10, 0, 0, 0, 0x00}, {0x08, 0, 0, 1, 0x08}, {0x60, 0, 0, 0, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Flags);
        Bytes block = Encoded(ValidTopology());
        block[3] = c.Flags;
        T t = ReadBack(block);
        EXPECT_EQ(t.Get(T::SingleEnclosure), c.Enclosure);
        EXPECT_EQ(t.Get(T::SingleTileBehavior), c.Single);
        EXPECT_EQ(t.Get(T::MultipleTileBehavior), c.Multiple);
        EXPECT_EQ(Encoded(t)[3], c.Written);
    }
}

TEST(TiledDisplayTopologyClass, BezelFlagFollowsTheMultiplier) {
    T t = ValidTopology();
    t.Set(T::TopBezelSize, 9);
    t.Set(T::LeftBezelSize, 7);
    Bytes block = Encoded(t);
    // The sizes are written even while the flag is clear, so they are not lost when the multiplier
    // is 0.
    EXPECT_EQ(block[3] & 0x40, 0);
    EXPECT_EQ(block[12], 9);
    EXPECT_EQ(block[15], 7);
    t.Set(T::PixelMultiplier, 1);
    block = Encoded(t);
    EXPECT_EQ(block[3] & 0x40, 0x40);
}

TEST(TiledDisplayTopologyClass, TopologyID) {
    struct Case {
        const char* ProductID;
        Bytes Bytes16To20;
        const char* ReadBack;
    };
    // Three characters are stored as they are, then four hex digits as a 16-bit number, low byte
    // first: 12EF becomes EF 12. Hex digits therefore read back as capitals while the first three
    // characters keep their case. A short ID or a bad digit zeroes all five bytes, which read back
    // as an empty ID.
    const Case cases[] = {
        {"ABC12EF", {0x41, 0x42, 0x43, 0xEF, 0x12}, "ABC12EF"},
        {"abc12ef", {0x61, 0x62, 0x63, 0xEF, 0x12}, "abc12EF"},
        {"@#!0000", {0x40, 0x23, 0x21, 0x00, 0x00}, "@#!0000"},
        {"ABC12", {0, 0, 0, 0, 0}, ""},
        {"ABC12EFG", {0x41, 0x42, 0x43, 0xEF, 0x12}, "ABC12EF"},  // the setter keeps 7 characters
        {"ABC12EG", {0, 0, 0, 0, 0}, ""},
        {"", {0, 0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ProductID);
        T t = ValidTopology();
        t.SetProductID(c.ProductID);
        const Bytes block = Encoded(t);
        EXPECT_EQ(Bytes(block.begin() + 16, block.begin() + 21), c.Bytes16To20);
        EXPECT_STREQ(ReadBack(block).GetProductID(), c.ReadBack);
    }
}

TEST(TiledDisplayTopologyClass, ZeroManufacturerByteEndsTheID) {
    Bytes block = Encoded(ValidTopology());
    // The zero stands where the second character belongs, so the text ends after "A" and the hex
    // digits are not appended.
    block[17] = 0;
    const T t = ReadBack(block);
    EXPECT_STREQ(t.GetProductID(), "A");
    EXPECT_FALSE(t.IsProductIDValid());
    EXPECT_FALSE(t.IsValid());
}

TEST(TiledDisplayTopologyClass, SerialID) {
    struct Case {
        // 64 bits wide, so that the largest serial, 4294967295, and values outside the range can
        // both be held.
        int64_t Serial;
        bool Valid;
        Bytes Bytes21To24;
    };
    const Case cases[] = {
        {4294967295, true, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0x12345678, true, {0x78, 0x56, 0x34, 0x12}},
        {0, true, {0, 0, 0, 0}},
        {4294967296, false, {0, 0, 0, 0}},
        {-1, false, {0, 0, 0, 0}},
        {Blank, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Serial);
        T t = ValidTopology();
        t.SetSerialID(c.Serial);
        EXPECT_EQ(t.IsSerialIDValid(), c.Valid);
        EXPECT_EQ(t.IsValid(), c.Valid);
        const Bytes block = Encoded(t);
        EXPECT_EQ(Bytes(block.begin() + 21, block.end()), c.Bytes21To24);
        // A refused serial is written as zeros and would read back as 0, not as its own value.
        if (c.Valid) {
            EXPECT_EQ(ReadBack(block).GetSerialID(), c.Serial);
        }
    }
}

TEST(TiledDisplayTopologyClass, FieldRanges) {
    struct Case {
        T::Field Field;
        int32_t Value;
        bool Valid;
    };
    // Values sit on both sides of the limits: counts and locations 1 to 64, sizes 1 to 65536,
    // multiplier and bezels 0 to 255.
    const Case cases[] = {
        {T::SingleEnclosure, 0, true},
        {T::SingleEnclosure, 2, false},
        {T::SingleTileBehavior, 3, true},
        {T::SingleTileBehavior, 4, false},
        {T::MultipleTileBehavior, 1, true},
        {T::MultipleTileBehavior, 2, false},
        {T::MultipleTileBehavior, -1, false},
        {T::HTiles, 0, false},
        {T::HTiles, 64, true},
        {T::HTiles, 65, false},
        {T::VTiles, 65, false},
        {T::HLocation, 64, true},
        {T::HLocation, 0, false},
        {T::VLocation, 65, false},
        {T::HSize, 65536, true},
        {T::HSize, 0, false},
        {T::VSize, Blank, false},
        {T::VSize, 65537, false},
        {T::PixelMultiplier, 255, true},
        {T::PixelMultiplier, 256, false},
        {T::TopBezelSize, -1, false},
        {T::BottomBezelSize, 256, false},
        {T::RightBezelSize, 0, true},
        {T::LeftBezelSize, 256, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Field << " = " << c.Value);
        T t = ValidTopology();
        t.Set(c.Field, c.Value);
        EXPECT_EQ(t.Get(c.Field), c.Value);  // stored, never clamped
        EXPECT_EQ(t.IsValid(c.Field), c.Valid);
        // The other fields are valid, so the verdict on the whole object must equal that on the
        // changed field.
        EXPECT_EQ(t.IsValid(), c.Valid);
    }
    // A location beyond the tile count is accepted.
    T beyond = ValidTopology();
    beyond.Set(T::HTiles, 3);
    beyond.Set(T::HLocation, 4);
    EXPECT_TRUE(beyond.IsValid());
}

TEST(TiledDisplayTopologyClass, SizesWrapTheirLowBitsWhenOutOfRange) {
    T t = ValidTopology();
    t.Set(T::HSize, 65536);
    t.Set(T::VSize, Blank);
    t.Set(T::HTiles, 65);
    const Bytes block = Encoded(t);
    // 65536 - 1 = 65535 just fills the two bytes, so this size survives the round trip.
    EXPECT_EQ(block[7], 0xFF);
    EXPECT_EQ(block[8], 0xFF);
    EXPECT_EQ(block[4] >> 4, 0);  // 65 - 1 = 64 has no bits in the six that are written
    EXPECT_EQ(ReadBack(block).Get(T::HSize), 65536);
}

TEST(TiledDisplayTopologyClass, ProductIDResetAndChange) {
    T t = ValidTopology();
    t.SetDefaultProductID("DEL4321");
    EXPECT_TRUE(t.IsProductIDChanged());
    // Copies the default over the current ID, after which the two no longer differ.
    t.ResetProductID();
    EXPECT_STREQ(t.GetProductID(), "DEL4321");
    EXPECT_FALSE(t.IsProductIDChanged());
    // Read keeps the default.
    T read = ReadBack(Encoded(ValidTopology()));
    EXPECT_STREQ(read.GetDefaultProductID(), "");
    read.SetDefaultProductID("DEL4321");
    // Reads into an object that already has a default, since a new one could not show whether Read
    // keeps it.
    EXPECT_TRUE(ReadBytesInRoom(read, Encoded(ValidTopology())));
    EXPECT_STREQ(read.GetDefaultProductID(), "DEL4321");
    // A null ID is taken as an empty one.
    t.SetProductID(nullptr);
    EXPECT_STREQ(t.GetProductID(), "");
}
