/*
 * Tests how PropertiesClass moves the product ID, serial ID, text descriptors and range limits
 * between its own fields and a 128-byte EDID base block. The tests patch a block with the Put
 * helpers or fill the object through setters, run Decode or Encode, and compare raw bytes,
 * presence flags and include flags. The EDID revision in the block and the override argument both
 * steer Decode. Values and flags from one Decode last into the next on the same object, so the
 * order of Decode, setters and Encode matters. The closing test runs the same round trip over
 * blocks from the corpus.
 */
#include "model/PropertiesClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "model/EDIDLayout.h"
#include "support/TestCorpus.h"
#include "tests/model/PropertiesTestBlocks.h"

namespace {

using Block = std::array<uint8_t, 128>;
using Bytes = std::vector<uint8_t>;

// Tag of a dummy descriptor, which Encode treats as a free slot. Reading it back after Encode
// shows that nothing was written there.
constexpr uint8_t kDummy = 0x10;

// Descriptor slots are 18 bytes long and start at byte 54, so slot 3 covers bytes 108 to 125, just
// before the extension count in byte 126. There is no bounds check: slot must be 0 to 3.
uint8_t* Slot(Block& block, int slot) { return block.data() + 54 + 18 * slot; }

// Descriptor bytes 3 to 17 of a slot.
Bytes DescriptorBytes(const Block& block, int slot) {
    // Bytes 0 to 2 are left out, so a test that cares about them has to compare them with zero
    // itself.
    const uint8_t* start = block.data() + 54 + 18 * slot;
    return Bytes(start + 3, start + 18);
}

// In a detailed timing this byte is timing data, not a tag. PutTiming leaves it zero, so a timing
// shows up as 0x00 in the expected tags.
uint8_t Tag(const Block& block, int slot) { return block[54 + 18 * slot + 3]; }

// A detailed timing: a non-zero pixel clock in bytes 0 and 1.
void PutTiming(Block& block, int slot) {
    // Clearing first removes a tag left in byte 3 by an earlier descriptor.
    std::memset(Slot(block, slot), 0, 18);
    // The pixel clock is little-endian, here 0x1D01 = 7425. Being non-zero is what tells a timing
    // from a display descriptor.
    Slot(block, slot)[0] = 0x01;
    Slot(block, slot)[1] = 0x1D;
}

// A display descriptor with bytes 3 onwards as given.
void PutDescriptor(Block& block, int slot, const Bytes& fromByte3) {
    // Zeroing gives bytes 0 to 2 the zeros that mark a display descriptor and pads a short list:
    // {kDummy} yields 0x10 in byte 3 and zeros elsewhere. The list may hold at most 15 bytes, or
    // the copy runs beyond the slot.
    std::memset(Slot(block, slot), 0, 18);
    std::memcpy(Slot(block, slot) + 3, fromByte3.data(), fromByte3.size());
}

// Bytes 3 to 17 of a name (FC) or serial number (FF) descriptor.
Bytes TextDescriptor(uint8_t tag, const std::string& text) {
    // Starting from spaces gives the padding behind the line feed. "SN42" fills indexes 2 to 5,
    // the line feed goes to index 6, and indexes 7 to 14 stay spaces.
    Bytes bytes(15, ' ');
    bytes[0] = tag;
    bytes[1] = 0;
    for (size_t i = 0; i < text.size() && i < 13; i++) bytes[2 + i] = static_cast<uint8_t>(text[i]);
    // A text of 13 characters fills the field, so there is no room for a line feed and index 15
    // would be out of bounds.
    if (text.size() < 13) bytes[2 + text.size()] = 0x0A;
    return bytes;
}

// Range limits 56-76 Hz, 30-83 kHz, 170 MHz with default GTF.
const Bytes kRangeLimits = {0xFD, 0x00, 0x38, 0x4C, 0x1E, 0x53, 0x11, 0x00,
                            0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};

// Properties as decoded from an EDID 1.<revision> base block, with range limits set.
PropertiesClass WithRange(uint8_t revision, int32_t minV, int32_t maxV, int32_t minH, int32_t maxH,
                          int32_t clock) {
    // Decode must come before SetRange. It takes the rate extension from the revision, and a block
    // without range limits makes it drop values that are not acceptable, so a clock of 165 set
    // earlier would be lost before a test could look at it.
    PropertiesClass properties;
    Block block = BaseBlock(revision);
    properties.Decode(block.data(), false);
    SetRange(properties, minV, maxV, minH, maxH, clock);
    return properties;
}

// Decodes what properties encode into a block of EDID 1.<revision> with three extension blocks.
void DecodeOwnEncoding(PropertiesClass& properties, uint8_t revision) {
    // The extension count of 3 differs from the Blank of an object that has not decoded yet, so
    // this changes state that Equals has to ignore.
    Block block = BaseBlock(revision);
    block[126] = 3;
    properties.Encode(block.data());
    properties.Decode(block.data(), false);
}

std::string Description(const PropertiesClass& properties, int32_t kind, int32_t size = 256) {
    // The marker text shows whether a refused call wrote to the buffer: "false:unchanged" means it
    // returned false and left the buffer alone. The size passed on must not exceed the 256 bytes
    // here.
    char out[256] = "unchanged";
    if (!properties.GetDescription(kind, out, size)) return "false:" + std::string(out);
    return out;
}

}  // namespace

// A new object includes the name but neither the serial number nor the range limits, and nothing
// counts as present before a Decode.
TEST(PropertiesClass, InitialState) {
    const PropertiesClass properties;
    EXPECT_STREQ(properties.GetProductID(), "");
    EXPECT_STREQ(properties.GetDefaultProductID(), "");
    // The serial ID is held in 64 bits, so Blank is widened to compare equal types.
    EXPECT_EQ(properties.GetSerialID(), static_cast<int64_t>(Blank));
    EXPECT_STREQ(properties.GetName(), "");
    EXPECT_TRUE(properties.GetIncludeName());
    EXPECT_FALSE(properties.GetIncludeSerialNumber());
    EXPECT_FALSE(properties.GetIncludeRangeLimits());
    EXPECT_FALSE(properties.GetNamePresent() || properties.GetSerialNumberPresent() ||
                 properties.GetRangeLimitsPresent());
    EXPECT_EQ(properties.GetRateExtension(), 0);
    EXPECT_TRUE(properties.IsRangeLimitsBlank());
    EXPECT_EQ(properties.GetExtensionCount(), Blank);
}

// Bytes 8 and 9 hold three 5-bit letters, big-endian, with 1 standing for A; bytes 10 and 11 hold
// the code, little-endian. 0x0443 splits into 1, 2, 3 and gives ABC, while 34 12 gives 1234.
TEST(PropertiesClass, ProductIDDecodesFromLettersAndCode) {
    struct Case {
        Bytes Input;  // bytes 8 to 11
        const char* ProductID;
        Bytes Encoded;
    };
    // The extremes matter: letter value 0 becomes '@' (64 + 0) and 31 becomes '_' (64 + 31). Both
    // must survive the round trip, although neither is a letter of the alphabet.
    const Case cases[] = {
        {{0x04, 0x43, 0x34, 0x12}, "ABC1234", {0x04, 0x43, 0x34, 0x12}},
        {{0x41, 0xD0, 0xFF, 0x09}, "PNP09FF", {0x41, 0xD0, 0xFF, 0x09}},
        {{0x00, 0x00, 0x00, 0x00}, "@@@0000", {0x00, 0x00, 0x00, 0x00}},
        {{0x7F, 0xFF, 0xCD, 0xAB}, "___ABCD", {0x7F, 0xFF, 0xCD, 0xAB}},
        {{0x84, 0x43, 0x00, 0x01}, "ABC0100", {0x04, 0x43, 0x00, 0x01}},  // reserved bit 15 dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ProductID);
        // No checksum is recomputed after the patch, and Decode still has to return true.
        Block block = BaseBlock();
        std::memcpy(block.data() + 8, c.Input.data(), 4);
        PropertiesClass properties;
        ASSERT_TRUE(properties.Decode(block.data(), false));
        EXPECT_STREQ(properties.GetProductID(), c.ProductID);
        EXPECT_TRUE(properties.IsProductIDValid());
        // Encoding goes into a fresh block, so the compared bytes come from Encode and not from
        // the patched input.
        Block encoded = BaseBlock();
        ASSERT_TRUE(properties.Encode(encoded.data()));
        EXPECT_EQ(Bytes(encoded.begin() + 8, encoded.begin() + 12), c.Encoded);
    }
}

// SetProductID stores at most seven characters in upper case, even when the result is not a valid
// ID. Validity is judged separately and decides whether Encode touches bytes 8 to 11.
TEST(PropertiesClass, ProductIDIsSetInUpperCaseAndEncodedOnlyWhenValid) {
    struct Case {
        const char* Input;
        const char* Stored;
        bool Valid;
        Bytes Encoded;  // bytes 8 to 11 of a block that held 11 22 33 44
    };
    // Letters may run from '@' to '_': "_^]" gives 31, 30, 29, packed as 0x7FDD. '1' lies below
    // that range and '`' above it. The last four characters must be hexadecimal digits, so
    // "ABC123G" fails, and so does the six-character "ABC123".
    const Case cases[] = {
        {"ABC1234", "ABC1234", true, {0x04, 0x43, 0x34, 0x12}},
        {"abc1234", "ABC1234", true, {0x04, 0x43, 0x34, 0x12}},
        {"ABC12ab", "ABC12AB", true, {0x04, 0x43, 0xAB, 0x12}},
        {"ABC12345", "ABC1234", true, {0x04, 0x43, 0x34, 0x12}},
        {"_^]FFFF", "_^]FFFF", true, {0x7F, 0xDD, 0xFF, 0xFF}},
        {"`AB1234", "`AB1234", false, {0x11, 0x22, 0x33, 0x44}},  // code 96 is beyond the 5-bit letters
        {"1BC1234", "1BC1234", false, {0x11, 0x22, 0x33, 0x44}},
        {"ABC123G", "ABC123G", false, {0x11, 0x22, 0x33, 0x44}},
        {"ABC123", "ABC123", false, {0x11, 0x22, 0x33, 0x44}},
        {"", "", false, {0x11, 0x22, 0x33, 0x44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        PropertiesClass properties;
        properties.SetProductID(c.Input);
        EXPECT_STREQ(properties.GetProductID(), c.Stored);
        EXPECT_EQ(properties.IsProductIDValid(), c.Valid);
        Block block = BaseBlock();
        // A recognisable pattern, so that an ID left unwritten can be told from one written as
        // zeros.
        const uint8_t before[] = {0x11, 0x22, 0x33, 0x44};
        std::memcpy(block.data() + 8, before, 4);
        properties.Encode(block.data());
        EXPECT_EQ(Bytes(block.begin() + 8, block.begin() + 12), c.Encoded);
    }
}

// The default ID is the first seven characters of the device name in upper case, except that the
// exact name "Default_Monitor" maps to PNP09FF. The match is case-sensitive: "default_monitor" is
// simply cut to DEFAULT.
TEST(PropertiesClass, DefaultProductIDComesFromTheDeviceName) {
    struct Case {
        const char* Device;
        const char* Expected;
    };
    const Case cases[] = {
        {"Default_Monitor", "PNP09FF"}, {"DEL40B7", "DEL40B7"}, {"sam0f9e_extra", "SAM0F9E"},
        {"default_monitor", "DEFAULT"}, {"AB", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Device);
        PropertiesClass properties;
        // The default is stored without a validity check, as "AB" shows.
        properties.SetDefaultProductID(c.Device);
        EXPECT_STREQ(properties.GetDefaultProductID(), c.Expected);
    }

    PropertiesClass properties;
    properties.SetDefaultProductID("Default_Monitor");
    properties.SetProductID("ABC1234");
    EXPECT_TRUE(properties.IsProductIDChanged());
    // Reset copies the default over the current ID, after which the two compare as unchanged.
    properties.ResetProductID();
    EXPECT_STREQ(properties.GetProductID(), "PNP09FF");
    EXPECT_FALSE(properties.IsProductIDChanged());
}

// A 64-bit field lets the largest serial ID, 4294967295, stay distinct from -1, and leaves room
// for values that mean no valid ID.
TEST(PropertiesClass, SerialIDIsUnsigned32BitAndWrittenOnlyWhenValid) {
    Block block = BaseBlock();
    const uint8_t serial[] = {0xFF, 0xFF, 0xFF, 0xFF};
    std::memcpy(block.data() + 12, serial, 4);
    PropertiesClass properties;
    properties.Decode(block.data(), false);
    EXPECT_EQ(properties.GetSerialID(), 4294967295);

    struct Case {
        int64_t SerialID;
        Bytes Encoded;  // bytes 12 to 15 of a block that held AA AA AA AA
    };
    // Bytes are little-endian, so 0x12345678 becomes 78 56 34 12. Zero is a valid serial ID;
    // 4294967296 is one too many for 32 bits and leaves the block as it was.
    const Case cases[] = {
        {0x12345678, {0x78, 0x56, 0x34, 0x12}}, {0, {0, 0, 0, 0}},
        {4294967295, {0xFF, 0xFF, 0xFF, 0xFF}}, {4294967296, {0xAA, 0xAA, 0xAA, 0xAA}},
        {-1, {0xAA, 0xAA, 0xAA, 0xAA}},         {Blank, {0xAA, 0xAA, 0xAA, 0xAA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.SerialID);
        properties.SetSerialID(c.SerialID);
        // The untouched pattern doubles as the expected validity: a row that expects AA AA AA AA
        // is a row with an invalid ID.
        EXPECT_EQ(properties.IsSerialIDValid(), c.Encoded != Bytes(4, 0xAA));
        Block encoded = BaseBlock();
        std::memset(encoded.data() + 12, 0xAA, 4);
        properties.Encode(encoded.data());
        EXPECT_EQ(Bytes(encoded.begin() + 12, encoded.begin() + 16), c.Encoded);
    }
}

// The text field holds 13 characters. Longer names are cut there, and a line feed inside a name
// ends it, so "AB\nCD" is written and read back as "AB".
TEST(PropertiesClass, TextDescriptorsEndInLineFeedAndSpacesWhenShort) {
    struct Case {
        const char* Name;
        Bytes Descriptor;  // bytes 3 to 17
        const char* Decoded;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLM",
         {0xFC, 0, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M'},
         "ABCDEFGHIJKLM"},
        {"Dell5", {0xFC, 0, 'D', 'e', 'l', 'l', '5', 0x0A, ' ', ' ', ' ', ' ', ' ', ' ', ' '}, "Dell5"},
        {"ABCDEFGHIJKLMNOP",
         {0xFC, 0, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M'},
         "ABCDEFGHIJKLM"},
        {"AB\nCD", {0xFC, 0, 'A', 'B', 0x0A, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PropertiesClass properties;
        properties.SetName(c.Name);
        Block block = BaseBlock();
        properties.Encode(block.data());
        EXPECT_EQ(DescriptorBytes(block, 0), c.Descriptor);
        // Bytes 0 to 2 must be zero, or Decode would not accept the slot as a display descriptor.
        EXPECT_EQ(Bytes(Slot(block, 0), Slot(block, 0) + 3), Bytes(3, 0));

        PropertiesClass decoded;
        decoded.Decode(block.data(), false);
        EXPECT_STREQ(decoded.GetName(), c.Decoded);
    }

    PropertiesClass serial;
    serial.SetSerialNumber("SN42");
    // Unlike the name, the serial number is not included by default, so without this flag slot 0
    // would stay a dummy.
    serial.SetIncludeSerialNumber(true);
    Block block = BaseBlock();
    serial.Encode(block.data());
    EXPECT_EQ(DescriptorBytes(block, 0), TextDescriptor(0xFF, "SN42"));
}

// Writing a text takes both the include flag and a non-empty string. GetUsedSlots has to follow
// the same rule, since it reports how many slots Encode wants.
TEST(PropertiesClass, TextDescriptorsAreWrittenOnlyWhenIncludedAndNotEmpty) {
    struct Case {
        const char* Name;
        bool Include;
        bool Written;
    };
    const Case cases[] = {{"Office", true, true}, {"Office", false, false}, {"", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + (c.Include ? " included" : ""));
        PropertiesClass properties;
        properties.SetName(c.Name);
        properties.SetIncludeName(c.Include);
        // The same text serves for both descriptors, so they are written or skipped together: the
        // name in slot 0 and the serial number in slot 1.
        properties.SetSerialNumber(c.Name);
        properties.SetIncludeSerialNumber(c.Include);
        Block block = BaseBlock();
        properties.Encode(block.data());
        EXPECT_EQ(Tag(block, 0), c.Written ? 0xFC : kDummy);
        EXPECT_EQ(Tag(block, 1), c.Written ? 0xFF : kDummy);
        EXPECT_EQ(properties.GetUsedSlots(), c.Written ? 2 : 0);
    }
}

// Finding a descriptor marks it present whatever the source. The include flag says what to write,
// so a text read from the monitor leaves it alone and one read from an override raises it.
TEST(PropertiesClass, TextDecodingSetsPresenceAndOnlyAnOverrideSetsTheIncludeFlag) {
    Block block = BaseBlock();
    PutTiming(block, 0);
    PutDescriptor(block, 1, TextDescriptor(0xFF, "SN0001"));
    PutDescriptor(block, 2, TextDescriptor(0xFC, "First"));
    PutDescriptor(block, 3, TextDescriptor(0xFC, "Second"));

    for (bool fromOverride : {false, true}) {
        SCOPED_TRACE(fromOverride ? "override" : "monitor");
        PropertiesClass properties;
        // The name flag is on by default; lowering it first makes it visible whether Decode raises
        // it.
        properties.SetIncludeName(false);
        properties.Decode(block.data(), fromOverride);
        // With two name descriptors in the block, the first one wins.
        EXPECT_STREQ(properties.GetName(), "First");
        EXPECT_STREQ(properties.GetSerialNumber(), "SN0001");
        EXPECT_TRUE(properties.GetNamePresent());
        EXPECT_TRUE(properties.GetSerialNumberPresent());
        EXPECT_EQ(properties.GetIncludeName(), fromOverride);
        EXPECT_EQ(properties.GetIncludeSerialNumber(), fromOverride);
    }

    // Without the descriptors the texts keep their values and are no longer present.
    PropertiesClass properties;
    properties.Decode(block.data(), false);
    const Block empty = BaseBlock();
    properties.Decode(empty.data(), true);
    EXPECT_STREQ(properties.GetName(), "First");
    EXPECT_FALSE(properties.GetNamePresent());
    EXPECT_FALSE(properties.GetSerialNumberPresent());

    // A descriptor needs bytes 0 to 2 zero; a text of 13 characters needs no line feed.
    Block other = BaseBlock();
    PutDescriptor(other, 0, TextDescriptor(0xFC, "Ignored"));
    // A non-zero byte 2 disqualifies slot 0, so the name has to come from slot 1.
    Slot(other, 0)[2] = 1;
    PutDescriptor(other, 1, {0xFC, 0, 'T', 'h', 'i', 'r', 't', 'e', 'e', 'n', 'C', 'h', 'a', 'r', 's'});
    PropertiesClass thirteen;
    thirteen.Decode(other.data(), false);
    EXPECT_STREQ(thirteen.GetName(), "ThirteenChars");
}

// A rate must be at least 1 and at most 255, or 510 on EDID 1.4, where an offset of 255 can be
// added. The clock must be a multiple of 10 from 10 to 2550, because the descriptor stores it in
// one byte in units of 10 MHz.
TEST(PropertiesClass, RangeValueValidity) {
    struct Case {
        const char* Name;
        uint8_t Revision;
        int32_t MinV, MaxV, MinH, MaxH, Clock;
        bool MinVValid, MaxVValid, ClockValid, Acceptable;
    };
    // Minimum and maximum are compared when both are in range, and then both fail: 80 above 60
    // makes each invalid. With a blank or out-of-range partner, 80 stands alone and stays valid.
    // Five blank values are acceptable as a set although none is valid by itself, since having no
    // range limits is allowed.
    const Case cases[] = {
        {"typical", 3, 56, 76, 30, 83, 170, true, true, true, true},
        {"equal rates", 3, 60, 60, 83, 83, 10, true, true, true, true},
        {"minimum above maximum", 3, 80, 60, 30, 83, 170, false, false, true, false},
        {"partner blank", 3, 80, Blank, 30, 83, 170, true, false, true, false},
        {"partner out of range", 3, 80, 300, 30, 83, 170, true, false, true, false},
        {"rate 0", 3, 0, 76, 30, 83, 170, false, true, true, false},
        {"rate 255", 3, 1, 255, 30, 83, 2550, true, true, true, true},
        {"rate 300 in 1.3", 3, 56, 300, 30, 83, 170, true, false, true, false},
        {"rate 300 in 1.4", 4, 56, 300, 30, 83, 170, true, true, true, true},
        {"rate 510 in 1.4", 4, 56, 510, 30, 83, 170, true, true, true, true},
        {"rate 511 in 1.4", 4, 56, 511, 30, 83, 170, true, false, true, false},
        {"clock 165", 3, 56, 76, 30, 83, 165, true, true, false, false},
        {"clock 2560", 3, 56, 76, 30, 83, 2560, true, true, false, false},
        {"clock 0", 3, 56, 76, 30, 83, 0, true, true, false, false},
        {"all blank", 3, Blank, Blank, Blank, Blank, Blank, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const PropertiesClass properties = WithRange(c.Revision, c.MinV, c.MaxV, c.MinH, c.MaxH, c.Clock);
        EXPECT_EQ(properties.IsRangeValueValid(PropertiesClass::MinVRate), c.MinVValid);
        EXPECT_EQ(properties.IsRangeValueValid(PropertiesClass::MaxVRate), c.MaxVValid);
        EXPECT_EQ(properties.IsRangeValueValid(PropertiesClass::MaxPClock), c.ClockValid);
        EXPECT_EQ(properties.IsRangeLimitsAcceptable(), c.Acceptable);
        // RangeValueCount is one past the last value and must be refused as an index.
        EXPECT_FALSE(properties.IsRangeValueValid(PropertiesClass::RangeValueCount));
    }
}

// Validity needs a valid product ID, a valid serial ID and acceptable range limits together; the
// test breaks and repairs them in turn.
TEST(PropertiesClass, IsValidNeedsEveryPartAcceptable) {
    PropertiesClass properties = WithRange(3, Blank, Blank, Blank, Blank, Blank);
    properties.SetProductID("ABC1234");
    properties.SetSerialID(0);
    EXPECT_TRUE(properties.IsValid());
    // One value among four blanks makes the set incomplete, which is not acceptable, unlike five
    // blanks.
    properties.SetMaxPClock(170);
    EXPECT_FALSE(properties.IsValid());
    SetRange(properties, 56, 76, 30, 83, 170);
    EXPECT_TRUE(properties.IsValid());
    properties.SetSerialID(Blank);
    EXPECT_FALSE(properties.IsValid());
    properties.SetSerialID(1);
    properties.SetProductID("ABC123");
    EXPECT_FALSE(properties.IsValid());
}

// A rate above 255 is stored minus 255 with a flag in byte 4 of the slot: 300 becomes 45 = 0x2D
// with flag 0x02. On 1.3 there is no such offset, so the whole descriptor is left out.
TEST(PropertiesClass, RangeLimitsEncodeWithOffsetFlagsOnlyInVersion14) {
    struct Case {
        const char* Name;
        uint8_t Revision;
        int32_t MaxVRate;
        bool Written;
        Bytes Descriptor;  // bytes 3 to 17 when written
        uint8_t Feature;   // bit 0 of byte 24
    };
    // The switch lies between 255 and 256: 255 is stored as 0xFF without a flag, 256 as 1 with it,
    // and 510 as 0xFF with it. Byte 10 is 0x00 on 1.3 and 0x01 on 1.4.
    const Case cases[] = {
        {"1.3", 3, 76, true, kRangeLimits, 0},
        {"1.3 with 300", 3, 300, false, {}, 0},
        {"1.4 with 300",
         4,
         300,
         true,
         {0xFD, 0x02, 0x38, 0x2D, 0x1E, 0x53, 0x11, 0x01, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
         1},
        {"1.4 with 255",
         4,
         255,
         true,
         {0xFD, 0x00, 0x38, 0xFF, 0x1E, 0x53, 0x11, 0x01, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
         1},
        {"1.4 with 256",
         4,
         256,
         true,
         {0xFD, 0x02, 0x38, 0x01, 0x1E, 0x53, 0x11, 0x01, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
         1},
        {"1.4 with 510",
         4,
         510,
         true,
         {0xFD, 0x02, 0x38, 0xFF, 0x1E, 0x53, 0x11, 0x01, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PropertiesClass properties = WithRange(c.Revision, 56, c.MaxVRate, 30, 83, 170);
        properties.SetIncludeRangeLimits(true);
        properties.SetIncludeName(false);
        Block block = BaseBlock(c.Revision);
        // 0xEB has bit 0 set, so a 1.3 row shows it being cleared, and the other seven bits must
        // come through unchanged.
        block[24] = 0xEB;
        properties.Encode(block.data());
        EXPECT_EQ(block[24], 0xEA | c.Feature);
        if (c.Written) {
            EXPECT_EQ(DescriptorBytes(block, 0), c.Descriptor);
            EXPECT_EQ(Bytes(Slot(block, 0), Slot(block, 0) + 3), Bytes(3, 0));
            // A fresh object has no old values, so the rate it reports must have been rebuilt from
            // the block, offset included.
            PropertiesClass decoded;
            decoded.Decode(block.data(), true);
            EXPECT_EQ(decoded.GetMaxVRate(), c.MaxVRate);
            EXPECT_TRUE(decoded.GetRangeLimitsPresent());
        } else {
            EXPECT_EQ(Tag(block, 0), kDummy);
        }
    }

    // Flags on every rate at once, and an included but blank range writes nothing.
    PropertiesClass high = WithRange(4, 300, 400, 256, 510, 2550);
    high.SetIncludeRangeLimits(true);
    Block block = BaseBlock(4);
    high.Encode(block.data());
    EXPECT_EQ(DescriptorBytes(block, 0), (Bytes{0xFD, 0x0F, 0x2D, 0x91, 0x01, 0xFF, 0xFF, 0x01, 0x0A, 0x20,
                                                0x20, 0x20, 0x20, 0x20, 0x20}));
    // Blank limits are acceptable but not writable, so the include flag alone must not claim a
    // slot.
    PropertiesClass blank = WithRange(4, Blank, Blank, Blank, Blank, Blank);
    blank.SetIncludeRangeLimits(true);
    Block untouched = BaseBlock(4);
    blank.Encode(untouched.data());
    EXPECT_EQ(Tag(untouched, 0), kDummy);
    EXPECT_EQ(blank.GetUsedSlots(), 0);
}

// From an override, range limits that decode raise the include flag. From the monitor they do so
// when four things meet: EDID 1.4, bit 0 of byte 24 set, byte 10 equal to 0x01, and equal
// horizontal rates. The later rows take these conditions away one at a time.
TEST(PropertiesClass, RangeLimitsDecodeAndTheIncludeFlag) {
    struct Case {
        const char* Name;
        uint8_t Revision;
        Bytes Descriptor;  // bytes 3 onwards
        uint8_t Feature;   // byte 24
        bool FromOverride;
        int32_t MaxVRate;  // expected, and the range limits are present unless Blank
        bool Include;
        int32_t RateExtension;  // 255 on EDID 1.4 and where the descriptor sets offset flags
    };
    const Bytes continuous = {0xFD, 0x00, 0x38, 0x4C, 0x1E, 0x1E, 0x11, 0x01, 0x0A};  // MinHRate = MaxHRate
    // 0x2D is 45, and flag 0x02 adds 255 to the maximum vertical rate, giving 300. These flags
    // widen the rate extension to 255 even in a 1.3 block.
    const Bytes offsets = {0xFD, 0x02, 0x38, 0x2D, 0x1E, 0x53, 0x11, 0x01};           // 56-300 Hz
    // clang-format off
    const Case cases[] = {
        {"monitor 1.3",                  3, kRangeLimits, 0x00, false, 76, false, 0},
        {"override 1.3",                 3, kRangeLimits, 0x00, true, 76, true, 0},
        {"1.4 offsets",                  4, offsets, 0x00, true, 300, true, 255},
        {"1.3 offsets",                  3, offsets, 0x00, true, 300, true, 255},
        {"clock 0 refused",              3, {0xFD, 0x00, 0x38, 0x4C, 0x1E, 0x53, 0x00}, 0x00, true, Blank, false, 0},
        {"minimum above maximum",        3, {0xFD, 0x00, 0x4C, 0x38, 0x1E, 0x53, 0x11}, 0x00, true, Blank, false, 0},
        {"1.4 continuous",               4, continuous, 0x01, false, 76, true, 255},
        {"1.4 continuous without bit 0", 4, continuous, 0x00, false, 76, false, 255},
        {"1.3 continuous",               3, continuous, 0x01, false, 76, false, 0},
        {"1.4 continuous, range limits only byte 0",
                                         4, {0xFD, 0x00, 0x38, 0x4C, 0x1E, 0x1E, 0x11, 0x00}, 0x01, false, 76, false, 255},
        {"1.4 unequal horizontal rates", 4, {0xFD, 0x00, 0x38, 0x4C, 0x1E, 0x53, 0x11, 0x01}, 0x01, false, 76, false, 255},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Block block = BaseBlock(c.Revision);
        block[24] = c.Feature;
        // The short lists rely on PutDescriptor padding them with zeros. Slot 2 is used while the
        // slots before it hold no range limits, so Decode must search beyond the first slot.
        PutDescriptor(block, 2, c.Descriptor);
        PropertiesClass properties;
        properties.Decode(block.data(), c.FromOverride);
        EXPECT_EQ(properties.GetRateExtension(), c.RateExtension);
        EXPECT_EQ(properties.GetMaxVRate(), c.MaxVRate);
        // Blank in the table stands for a refused descriptor, which must leave the limits neither
        // present nor filled in part.
        EXPECT_EQ(properties.GetRangeLimitsPresent(), c.MaxVRate != Blank);
        EXPECT_EQ(properties.IsRangeLimitsBlank(), c.MaxVRate == Blank);
        EXPECT_EQ(properties.GetIncludeRangeLimits(), c.Include);
    }
}

// Normalisation writes any version but 1.4 as 1.3, so a later revision must not widen the rates that
// the override then holds.
TEST(PropertiesClass, OnlyEDID14WidensTheRates) {
    for (const uint8_t revision : {3, 4, 5, 19}) {
        PropertiesClass properties;
        // The temporary block lives until the end of this full expression, so the pointer stays
        // valid while Decode runs.
        properties.Decode(BaseBlock(revision).data(), true);
        EXPECT_EQ(properties.GetRateExtension(), revision == 4 ? 255 : 0) << static_cast<int>(revision);
    }
}

// When a block yields no usable range limits, the object keeps the values it had, provided they
// are still acceptable under the revision just decoded.
TEST(PropertiesClass, RangeLimitsThatDoNotDecodeKeepAcceptableValuesAndDropOthers) {
    Block refused = BaseBlock();
    PutDescriptor(refused, 0, {0xFD, 0x00, 0x38, 0x4C, 0x1E, 0x53, 0x00});  // clock 0
    PropertiesClass properties = WithRange(3, 50, 60, 31, 80, 150);
    properties.SetIncludeRangeLimits(true);
    // Decoding as an override does not lower the include flag that was set before, even though the
    // descriptor is refused.
    properties.Decode(refused.data(), true);
    EXPECT_EQ(properties.GetMinVRate(), 50);
    EXPECT_EQ(properties.GetMaxPClock(), 150);
    EXPECT_FALSE(properties.GetRangeLimitsPresent());
    EXPECT_TRUE(properties.GetIncludeRangeLimits());

    // Values acceptable only in EDID 1.4 are dropped by a 1.3 block without range limits.
    PropertiesClass wide = WithRange(4, 50, 300, 31, 80, 150);
    const Block version13 = BaseBlock(3);
    wide.Decode(version13.data(), false);
    EXPECT_TRUE(wide.IsRangeLimitsBlank());
    PropertiesClass kept = WithRange(4, 50, 300, 31, 80, 150);
    const Block version14 = BaseBlock(4);
    kept.Decode(version14.data(), false);
    EXPECT_EQ(kept.GetMaxVRate(), 300);
}

// Encode places range limits, then name, then serial number into the free slots from the front and
// steps over timings. When slots run out, the later descriptors are dropped: with two timings the
// serial number finds no place.
TEST(PropertiesClass, DescriptorsFillTheFreeSlotsInOrder) {
    PropertiesClass properties = WithRange(3, 56, 76, 30, 83, 170);
    properties.SetIncludeRangeLimits(true);
    properties.SetName("Office");
    properties.SetSerialNumber("SN0001");
    properties.SetIncludeSerialNumber(true);
    // This counts the descriptors wanted, whether or not a block has room for them.
    EXPECT_EQ(properties.GetUsedSlots(), 3);

    struct Case {
        const char* Name;
        std::vector<int> Timings;  // slots taken before Encode
        std::vector<uint8_t> Tags;
    };
    const Case cases[] = {
        {"all free", {}, {0xFD, 0xFC, 0xFF, kDummy}},
        {"two timings", {0, 1}, {0x00, 0x00, 0xFD, 0xFC}},
        {"a timing in the middle", {1}, {0xFD, 0x00, 0xFC, 0xFF}},
        {"no slot", {0, 1, 2, 3}, {0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Block block = BaseBlock();
        for (int slot : c.Timings) PutTiming(block, slot);
        // The same object encodes for each row, so Encode must not use up or change what it
        // writes.
        properties.Encode(block.data());
        EXPECT_EQ((Bytes{Tag(block, 0), Tag(block, 1), Tag(block, 2), Tag(block, 3)}), c.Tags);
    }
}

// GetDescription succeeds for a descriptor that Encode would write. Values alone are not enough:
// range limits and serial number are filled here but stay refused until their include flags are
// set.
TEST(PropertiesClass, DescriptionsOfTheDescriptorsThatWouldBeWritten) {
    PropertiesClass properties = WithRange(3, 56, 76, 30, 83, 170);
    properties.SetName("Office");
    properties.SetSerialNumber("SN0001");
    EXPECT_EQ(Description(properties, PropertiesClass::RangeLimitsDescriptor), "false:unchanged");
    EXPECT_EQ(Description(properties, PropertiesClass::NameDescriptor), "Name: Office");
    EXPECT_EQ(Description(properties, PropertiesClass::SerialNumberDescriptor), "false:unchanged");
    // Kinds run from 0 to 2, so 3 and -1 test both sides of the range.
    EXPECT_EQ(Description(properties, 3), "false:unchanged");
    EXPECT_EQ(Description(properties, -1), "false:unchanged");

    properties.SetIncludeRangeLimits(true);
    properties.SetIncludeSerialNumber(true);
    EXPECT_EQ(Description(properties, PropertiesClass::RangeLimitsDescriptor),
              "Range limits: 56-76 Hz, 30-83 kHz, 170 MHz");
    EXPECT_EQ(Description(properties, PropertiesClass::SerialNumberDescriptor), "Serial number: SN0001");
    // The size counts the terminator: 5 leaves room for four characters, and cutting the text is
    // still a success. Size 0 has no room even for the terminator, so the call fails and writes
    // nothing.
    EXPECT_EQ(Description(properties, PropertiesClass::NameDescriptor, 5), "Name");
    EXPECT_EQ(Description(properties, PropertiesClass::NameDescriptor, 0), "false:unchanged");

    // A clock that is not a multiple of 10 makes the limits unwritable, and the description
    // disappears although the include flag is still set.
    properties.SetMaxPClock(165);
    EXPECT_EQ(Description(properties, PropertiesClass::RangeLimitsDescriptor), "false:unchanged");
}

// Trimming goes through the included descriptors in writing order, as far as the free slots reach,
// and lowers the flag of one that the decoded block did not hold.
TEST(PropertiesClass, TrimIncludeFlagsStopsAtTheFirstDescriptorNotDecoded) {
    struct Case {
        const char* Name;
        std::vector<int>
            Present;  // descriptors in the decoded block: 0 range limits, 1 name, 2 serial number
        bool IncludeRange, IncludeSerial;
        int32_t FreeSlots;
        bool ExpectRange, ExpectName, ExpectSerial;
    };
    // With one free slot, the range limits take it and the missing name keeps its flag because it
    // is not reached. With none, or a negative count, no flag changes. Descriptors that are not
    // included take no slot.
    const Case cases[] = {
        {"all present", {0, 1, 2}, true, true, 3, true, true, true},
        {"name missing", {0, 2}, true, true, 3, true, false, true},
        {"name missing beyond the free slot", {0, 2}, true, true, 1, true, true, true},
        {"range missing", {1}, true, false, 2, false, true, false},
        {"no free slot", {}, true, true, 0, true, true, true},
        {"negative free slots", {}, true, true, -1, true, true, true},
        {"excluded descriptors are not visited", {1}, false, false, 3, false, true, false},
        {"serial number present but not included", {1, 2}, false, false, 3, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Block block = BaseBlock();
        // Descriptors are packed from slot 0 on; trimming depends on whether they were found, not
        // on where.
        int slot = 0;
        for (int descriptor : c.Present) {
            if (descriptor == 0) PutDescriptor(block, slot++, kRangeLimits);
            if (descriptor == 1) PutDescriptor(block, slot++, TextDescriptor(0xFC, "Office"));
            if (descriptor == 2) PutDescriptor(block, slot++, TextDescriptor(0xFF, "SN0001"));
        }
        PropertiesClass properties;
        // Filling the values before Decode makes a missing descriptor still writable, so that
        // presence, not an empty text or blank limits, decides the outcome.
        properties.SetName("Name");
        properties.SetSerialNumber("Serial");
        SetRange(properties, 50, 60, 31, 80, 150);
        properties.Decode(block.data(), false);
        // The flags are set after Decode and before the trim, which works on the flags together
        // with the presence found by Decode.
        properties.SetIncludeRangeLimits(c.IncludeRange);
        properties.SetIncludeSerialNumber(c.IncludeSerial);
        properties.TrimIncludeFlags(c.FreeSlots);
        EXPECT_EQ(properties.GetIncludeRangeLimits(), c.ExpectRange);
        EXPECT_EQ(properties.GetIncludeName(), c.ExpectName);
        EXPECT_EQ(properties.GetIncludeSerialNumber(), c.ExpectSerial);
    }
}

// Without an override the name is included by default, while range limits and serial number remain
// readable but excluded, so trimming has nothing to lower.
TEST(PropertiesClass, MonitorWithoutOverrideWritesOnlyItsNameAgain) {
    Block own = BaseBlock();
    PutTiming(own, 0);
    PutDescriptor(own, 1, kRangeLimits);
    PutDescriptor(own, 2, TextDescriptor(0xFC, "Office"));
    PutDescriptor(own, 3, TextDescriptor(0xFF, "SN0001"));
    PropertiesClass properties;
    properties.SetDefaultProductID("ABC1234");
    properties.Decode(own.data(), false);
    properties.TrimIncludeFlags(3);
    EXPECT_TRUE(properties.GetIncludeName());
    EXPECT_FALSE(properties.GetIncludeRangeLimits());
    EXPECT_FALSE(properties.GetIncludeSerialNumber());

    // The display descriptors become dummies and the timing in slot 0 stays. The name then moves
    // from slot 2 to slot 1, the first free one.
    Block prepared = own;
    for (int slot = 1; slot < 4; slot++) PutDescriptor(prepared, slot, {kDummy});
    properties.Encode(prepared.data());
    EXPECT_EQ(DescriptorBytes(prepared, 1), TextDescriptor(0xFC, "Office"));
    EXPECT_EQ(Tag(prepared, 2), kDummy);
    EXPECT_EQ(Tag(prepared, 3), kDummy);
}

// The first Decode fixes the extension count. A later block, such as an override with a count of
// 0, must not replace the 2 already read.
TEST(PropertiesClass, ExtensionCountIsTakenOnce) {
    Block block = BaseBlock();
    block[126] = 2;
    PropertiesClass properties;
    properties.Decode(block.data(), false);
    EXPECT_EQ(properties.GetExtensionCount(), 2);
    block[126] = 0;
    properties.Decode(block.data(), true);
    EXPECT_EQ(properties.GetExtensionCount(), 2);
    // A null block is refused with false by both directions.
    EXPECT_FALSE(properties.Decode(nullptr, true));
    EXPECT_FALSE(properties.Encode(nullptr));
}

// Equals covers what the user can edit plus the rate extension. It ignores the default product ID,
// the presence flags and the extension count, so reading the same settings back does not look like
// a change.
TEST(PropertiesClass, EqualsComparesWhatChangeDetectionNeeds) {
    struct Case {
        const char* Name;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*Change)(PropertiesClass&);
        bool Equal;
    };
    const Case cases[] = {
        {"product ID", [](PropertiesClass& p) { p.SetProductID("ABC1235"); }, false},
        {"serial ID", [](PropertiesClass& p) { p.SetSerialID(8); }, false},
        {"name", [](PropertiesClass& p) { p.SetName("Other"); }, false},
        {"include name", [](PropertiesClass& p) { p.SetIncludeName(false); }, false},
        {"serial number", [](PropertiesClass& p) { p.SetSerialNumber("Other"); }, false},
        {"include serial number", [](PropertiesClass& p) { p.SetIncludeSerialNumber(true); }, false},
        {"rate extension",
         [](PropertiesClass& p) {
             const Block b = BaseBlock(4);
             p.Decode(b.data(), false);
         },
         false},
        {"min V rate", [](PropertiesClass& p) { p.SetMinVRate(51); }, false},
        {"max H rate", [](PropertiesClass& p) { p.SetMaxHRate(81); }, false},
        {"max pixel clock", [](PropertiesClass& p) { p.SetMaxPClock(160); }, false},
        {"include range limits", [](PropertiesClass& p) { p.SetIncludeRangeLimits(true); }, false},
        {"default product ID", [](PropertiesClass& p) { p.SetDefaultProductID("XYZ0000"); }, true},
        {"presence and extension count", [](PropertiesClass& p) { DecodeOwnEncoding(p, 3); }, true},
    };
    // The product ID, serial ID and range limits are all acceptable, so that encoding and decoding
    // them again in the last row brings back equal values. The serial number is not included there
    // and simply keeps its text.
    PropertiesClass base;
    SetRange(base, 50, 60, 31, 80, 150);
    base.SetProductID("ABC1234");
    base.SetSerialID(7);
    base.SetName("Name");
    base.SetSerialNumber("Serial");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Working on a copy keeps one row's change from reaching the next.
        PropertiesClass changed = base;
        c.Change(changed);
        ASSERT_TRUE(changed.Equals(changed));
        EXPECT_EQ(changed.Equals(base), c.Equal);
        // Checked in both directions, since a comparison that looks at one side's flags alone
        // could give different answers.
        EXPECT_EQ(base.Equals(changed), c.Equal);
    }
}

// Paste carries over the include flags and, when the source includes acceptable range limits,
// their values. Name and product ID belong to the target and stay.
TEST(PropertiesClass, PasteTakesFlagsAndAcceptableRangeLimits) {
    struct Case {
        const char* Name;
        uint8_t TargetRevision;
        int32_t SourceMaxVRate;
        bool SourceInclude;
        bool ExpectInclude;
        int32_t ExpectMaxVRate;
    };
    // Acceptable is judged by the target's revision: 300 goes into a 1.4 target but not into a 1.3
    // one, which keeps 60 and ends up with the flag down. A maximum of 40 lies below the minimum
    // of 50 and is refused in the same way.
    const Case cases[] = {
        {"acceptable, included", 3, 75, true, true, 75},
        {"acceptable, not included", 3, 75, false, false, 60},
        {"acceptable only in 1.4, to 1.3", 3, 300, true, false, 60},
        {"acceptable only in 1.4, to 1.4", 4, 300, true, true, 300},
        {"not acceptable", 3, 40, true, false, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PropertiesClass target = WithRange(c.TargetRevision, 50, 60, 31, 80, 150);
        target.SetName("Target");
        target.SetProductID("ABC1234");
        // Starting from the opposite of the expected flag forces Paste to change it.
        target.SetIncludeRangeLimits(!c.ExpectInclude);
        PropertiesClass source = WithRange(4, 50, c.SourceMaxVRate, 30, 83, 170);
        source.SetName("Source");
        source.SetProductID("XYZ9999");
        source.SetIncludeName(false);
        source.SetIncludeSerialNumber(true);
        source.SetIncludeRangeLimits(c.SourceInclude);

        EXPECT_TRUE(target.PasteDiffers(source));
        target.Paste(source);
        EXPECT_FALSE(target.GetIncludeName());
        EXPECT_TRUE(target.GetIncludeSerialNumber());
        EXPECT_EQ(target.GetIncludeRangeLimits(), c.ExpectInclude);
        EXPECT_EQ(target.GetMaxVRate(), c.ExpectMaxVRate);
        EXPECT_STREQ(target.GetName(), "Target");
        EXPECT_STREQ(target.GetProductID(), "ABC1234");
        // Pasting settles the matter even when the limits were refused. PasteDiffers therefore has
        // to compare with what Paste would store, not with the raw source, or it would go on
        // reporting a difference.
        EXPECT_FALSE(target.PasteDiffers(source));
    }
}

// Differing range values count when the limits are included. If both sides exclude them, 75
// against 60 is no difference.
TEST(PropertiesClass, PasteDiffersAndCopyDiffersOnRangeValues) {
    struct Case {
        const char* Name;
        int32_t SourceMaxVRate;
        bool SourceInclude, TargetInclude;
        bool PasteDiffers, CopyDiffers;
    };
    // With the unacceptable maximum of 40 included in both, PasteDiffers is still true, because
    // Paste would lower the target's flag.
    const Case cases[] = {
        {"same", 60, true, true, false, false},
        {"values differ, included", 75, true, true, true, true},
        {"values differ, not included", 75, false, false, false, false},
        {"values not acceptable, included in both", 40, true, true, true, true},
        {"values not acceptable, excluded in both", 40, false, false, false, false},
        {"flags differ", 60, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PropertiesClass target = WithRange(3, 50, 60, 31, 80, 150);
        target.SetIncludeRangeLimits(c.TargetInclude);
        // The source starts as a copy of the target, so a difference can come from nowhere but the
        // maximum rate and the range flag.
        PropertiesClass source = target;
        source.SetMaxVRate(c.SourceMaxVRate);
        source.SetIncludeRangeLimits(c.SourceInclude);
        EXPECT_EQ(target.PasteDiffers(source), c.PasteDiffers);
        EXPECT_EQ(target.CopyDiffers(source), c.CopyDiffers);
    }
    // Two new objects that differ in the name flag alone show that the text flags count as well.
    PropertiesClass target;
    PropertiesClass source;
    source.SetIncludeName(false);
    EXPECT_TRUE(target.PasteDiffers(source));
    EXPECT_TRUE(target.CopyDiffers(source));
}

// The block holds range limits and a serial number but no name, the reverse of the default flags,
// so each of the three flags has to change.
TEST(PropertiesClass, IncludePresentOnlyRaisesAndLowersTheFlags) {
    Block block = BaseBlock();
    PutDescriptor(block, 0, kRangeLimits);
    PutDescriptor(block, 1, TextDescriptor(0xFF, "SN0001"));
    PropertiesClass properties;
    properties.Decode(block.data(), false);
    properties.IncludePresentOnly();
    EXPECT_TRUE(properties.GetIncludeRangeLimits());
    EXPECT_FALSE(properties.GetIncludeName());
    EXPECT_TRUE(properties.GetIncludeSerialNumber());
}

// A detailed timing, the standard timings descriptor or a dummy: a slot the properties leave alone.
bool IsListSlot(const uint8_t* s) {
    // A slot of zeros is empty, as a dummy is.
    if (std::all_of(s, s + 18, [](uint8_t b) { return b == 0; })) return true;
    // Zeros would fail this test, having no clock and no listed tag, which is why they are handled
    // above. Tags 0xFA and 0x10 count when bytes 2 and 4 are zero; with other values there the
    // slot is taken for a display descriptor.
    return s[0] != 0 || s[1] != 0 || (s[2] == 0 && s[4] == 0 && (s[3] == 0xFA || s[3] == kDummy));
}

// The display descriptors of a base block's slots that the properties write, sorted.
std::vector<std::array<uint8_t, 18>> DisplayDescriptors(const Block& block) {
    std::vector<std::array<uint8_t, 18>> descriptors;
    for (int slot = 0; slot < 4; slot++) {
        const uint8_t* s = block.data() + 54 + 18 * slot;
        if (IsListSlot(s)) continue;
        descriptors.emplace_back();
        std::copy_n(s, 18, descriptors.back().begin());
    }
    // Encode writes in its own fixed order, while a real block may hold its descriptors in
    // another. Sorting makes the comparison depend on content and not on slot.
    std::sort(descriptors.begin(), descriptors.end());
    return descriptors;
}

// Decoding a real base block, encoding it into a copy whose display descriptors have become
// dummies, and decoding that again gives the same properties; the descriptors that Encode wants
// to write are found again. Every display descriptor comes back as read, and bit 0 of the feature
// byte with them.
TEST(PropertiesClass, CorpusBaseBlocksSurviveEncodeAndDecode) {
    SKIP_WITHOUT_CORPUS();
    int blocks = 0;
    for (const CorpusEdid& edid : CorpusEdids()) {
        // Decode reads a full base block, so shorter entries are passed over and not counted.
        if (edid.Bytes.size() < 128) continue;
        blocks++;
        Block original;
        std::memcpy(original.data(), edid.Bytes.data(), original.size());
        for (bool fromOverride : {true, false}) {
            SCOPED_TRACE(edid.Name + (fromOverride ? " as override" : " as monitor"));
            PropertiesClass decoded;
            decoded.Decode(original.data(), fromOverride);
            // Decoding as the monitor leaves the include flags mostly as they were. Without this
            // step Encode would leave out a serial number that the block holds, and the
            // descriptors could not match.
            if (!fromOverride) decoded.IncludePresentOnly();  // as a display without an override loads
            // Timings and other list slots stay in the copy, so Encode has just the slots that the
            // display descriptors occupied, plus those that were already free.
            Block copy = original;
            for (int slot = 0; slot < 4; slot++)
                if (!IsListSlot(Slot(copy, slot))) PutDescriptor(copy, slot, {kDummy});
            ASSERT_TRUE(decoded.Encode(copy.data()));
            EXPECT_EQ(DisplayDescriptors(copy), DisplayDescriptors(original));
            EXPECT_EQ(copy[24], original[24]);
            // Starting from a copy keeps the include flags, which a monitor Decode would not
            // restore in a new object.
            PropertiesClass again = decoded;
            ASSERT_TRUE(again.Decode(copy.data(), fromOverride));
            EXPECT_TRUE(again.Equals(decoded));
            // A description is available for a descriptor that Encode wants to write, so its
            // return value predicts what the second Decode must find present.
            char text[256];
            EXPECT_EQ(again.GetRangeLimitsPresent(),
                      decoded.GetDescription(PropertiesClass::RangeLimitsDescriptor, text, sizeof text));
            EXPECT_EQ(again.GetNamePresent(),
                      decoded.GetDescription(PropertiesClass::NameDescriptor, text, sizeof text));
            EXPECT_EQ(again.GetSerialNumberPresent(),
                      decoded.GetDescription(PropertiesClass::SerialNumberDescriptor, text, sizeof text));
        }
    }
    // A corpus without a usable block would otherwise pass without having tested anything.
    EXPECT_GT(blocks, 0);
}
