// What a user did not change comes back as it was read: one small fixture per kind of bytes that
// the model keeps, and the change after which it writes them anew.

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/DetailedResolutionClass.h"
#include "model/ExtensionBlockClass.h"
#include "model/PropertiesClass.h"
#include "tests/displays/DisplayFixture.h"
#include "tests/model/DataBlockBytes.h"
#include "tests/model/PropertiesTestBlocks.h"
#include "tests/model/TimingFixtures.h"

namespace {

using Block = EDIDLayout::BlockBytes;

Bytes Join(std::initializer_list<Bytes> pieces) {
    Bytes joined;
    for (const Bytes& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

// A 128-byte block of the pieces one after the other, the rest zero.
Block BlockOf(std::initializer_list<Bytes> pieces) {
    const Bytes bytes = Join(pieces);
    Block block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

Bytes Changed(Bytes bytes, std::initializer_list<std::pair<int, uint8_t>> changes) {
    for (const auto& [offset, value] : changes) bytes[offset] = value;
    return bytes;
}

// A display descriptor whose text (at most 13 characters) ends in a line feed and spaces.
Bytes TextDescriptor(uint8_t tag, const std::string& text) {
    Bytes bytes = {0x00, 0x00, 0x00, tag, 0x00};
    bytes.insert(bytes.end(), text.begin(), text.end());
    if (bytes.size() < 18) bytes.push_back(0x0A);
    bytes.resize(18, 0x20);
    return bytes;
}

const Bytes Timing1080(Hd1080Descriptor.begin(), Hd1080Descriptor.end());
// 1280x720 at 60 Hz, 74.25 MHz, 320x180 mm.
const Bytes Timing720 = {0x01, 0x1D, 0x00, 0x72, 0x51, 0xD0, 0x1E, 0x20, 0x6E,
                         0x28, 0x55, 0x00, 0x40, 0xB4, 0x10, 0x00, 0x00, 0x1E};
const Bytes Dummy = {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
const Bytes Serial = TextDescriptor(0xFF, "SN42");
const Bytes Audio = {0x23, 0x09, 0x7F, 0x07};

// Range limits 56-76 Hz, 30-83 kHz, 170 MHz with a secondary GTF curve in bytes 10 to 17.
const Bytes SecondaryGTF = {0x00, 0x00, 0x00, 0xFD, 0x00, 0x38, 0x4C, 0x1E, 0x53,
                            0x11, 0x02, 0x00, 0x28, 0x50, 0x58, 0x02, 0x80, 0x28};
// The same limits after a change: default GTF, line feed and spaces.
const Bytes DefaultGTF = {0x00, 0x00, 0x00, 0xFD, 0x00, 0x38, 0x4C, 0x1E, 0x53,
                          0x12, 0x00, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
// 56-300 Hz through the offset flag of byte 4, which EDID 1.4 defines and 1.3 monitors use too.
const Bytes OffsetLimits = {0x00, 0x00, 0x00, 0xFD, 0x02, 0x38, 0x2D, 0x1E, 0x53,
                            0x11, 0x00, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
const Bytes ExtraText = TextDescriptor(0xFE, "Hello");
const Bytes Manufacturer = {0x00, 0x00, 0x00, 0x0F, 0x00, 0x11, 0x22, 0x33, 0x44,
                            0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD};
const Bytes EstablishedIII = {0x00, 0x00, 0x00, 0xF7, 0x00, 0x0A, 0xF0, 0x0F, 0x00,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// A base block of EDID 1.3 with the four descriptor slots given.
Block BaseWith(const Bytes& s0, const Bytes& s1, const Bytes& s2, const Bytes& s3) {
    Block block = BaseBlock(3);
    block[24] = 0x0A;
    const Bytes slots = Join({s0, s1, s2, s3});
    std::copy(slots.begin(), slots.end(), block.begin() + 54);
    return block;
}

bool IsListSlot(const uint8_t* s) {
    // A slot of zeros is empty, as a dummy is.
    if (std::all_of(s, s + 18, [](uint8_t b) { return b == 0; })) return true;
    return s[0] != 0 || s[1] != 0 || (s[2] == 0 && s[4] == 0 && (s[3] == 0xFA || s[3] == 0x10));
}

}  // namespace

TEST(KeptBytes, DetailedTimings) {
    struct Case {
        const char* Name;
        Bytes Input;
        void (*Edit)(DetailedResolutionClass&);
        Bytes Written;
    };
    const Bytes analog =
        Changed(Timing1080, {{15, 0x03}, {16, 0x04}, {17, 0x06}});                // borders, analog composite
    const Bytes zeroPorchAndSync = Changed(Timing1080, {{8, 0x00}, {10, 0x40}});  // H front 0, V sync 0
    const Case cases[] = {
        {"image size, borders and analog sync as read", analog, nullptr, analog},
        {"changed: image size and sync type as read, no borders", analog,
         [](DetailedResolutionClass& r) { ASSERT_TRUE(r.SetPClock(14835)); },
         Changed(analog, {{0, 0xF3}, {1, 0x39}, {15, 0x00}, {16, 0x00}})},
        {"front porch and sync width 0", zeroPorchAndSync, nullptr, zeroPorchAndSync},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DetailedResolutionClass record;
        ASSERT_TRUE(record.Read(c.Input.data(), 18));
        if (c.Edit != nullptr) c.Edit(record);
        EXPECT_TRUE(record.IsValid());
        EXPECT_TRUE(record.IsCalculable());
        Bytes out(18, 0xAA);
        ASSERT_TRUE(record.Write(out.data(), 18));
        EXPECT_EQ(out, c.Written);
    }
}

// The properties are decoded from an override and encoded into the block with its display descriptor
// slots as dummies, as the resolution lists leave it; Edit may change either.
TEST(KeptBytes, BaseBlockDescriptors) {
    struct Case {
        const char* Name;
        Block Input;
        void (*Edit)(PropertiesClass&, Block& target);
        Block Written;
        std::vector<std::string> Others;  // the lines of the descriptors the properties do not edit
    };
    const Block range = BaseWith(Timing1080, SecondaryGTF, Dummy, Dummy);
    const Block offsets = BaseWith(Timing1080, OffsetLimits, Dummy, Dummy);
    const Block others = BaseWith(Timing1080, ExtraText, Manufacturer, EstablishedIII);
    const Block names =
        BaseWith(Timing1080, TextDescriptor(0xFC, "Office"), TextDescriptor(0xFC, "Second"), Dummy);
    const Case cases[] = {
        {"range limits with bytes 10 to 17 as read", range, nullptr, range, {}},
        {"range limits written anew once a value changes",
         range,
         [](PropertiesClass& p, Block&) { p.SetMaxPClock(180); },
         BaseWith(Timing1080, DefaultGTF, Dummy, Dummy),
         {}},
        {"range limits with offset flags in EDID 1.3",
         offsets,
         [](PropertiesClass& p, Block&) { EXPECT_EQ(p.GetMaxVRate(), 300); },
         offsets,
         {}},
        {"offset limits of EDID 1.3 written anew: no 1.4 byte 10, the GTF bit as read",
         offsets,
         [](PropertiesClass& p, Block&) { p.SetMinVRate(50); },
         BaseWith(Timing1080,
                  {0x00, 0x00, 0x00, 0xFD, 0x02, 0x32, 0x2D, 0x1E, 0x53, 0x11, 0x00, 0x0A, 0x20, 0x20, 0x20,
                   0x20, 0x20, 0x20},
                  Dummy, Dummy),
         {}},
        {"a second serial number left out with the first",
         BaseWith(Timing1080, TextDescriptor(0xFF, "First"), TextDescriptor(0xFF, "Second"), Dummy),
         [](PropertiesClass& p, Block&) { p.SetIncludeSerialNumber(false); },
         BaseWith(Timing1080, Dummy, Dummy, Dummy),
         {"Serial number: Second (dropped on save)"}},
        {"other descriptors in their order",
         others,
         nullptr,
         others,
         {"Text: Hello", "Manufacturer data (0F)", "Established resolutions III"}},
        {"other descriptors yield to a detailed resolution",
         others,
         [](PropertiesClass&, Block& target) {
             std::copy(Timing720.begin(), Timing720.end(), target.begin() + 72);
         },
         BaseWith(Timing1080, Timing720, ExtraText, Manufacturer),
         {"Text: Hello", "Manufacturer data (0F)", "Established resolutions III (dropped on save)"}},
        {"a second name while the name is unchanged", names, nullptr, names, {"Name: Second"}},
        {"no second name once the name changes",
         names,
         [](PropertiesClass& p, Block&) { p.SetName("Desk"); },
         BaseWith(Timing1080, TextDescriptor(0xFC, "Desk"), Dummy, Dummy),
         {"Name: Second (dropped on save)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PropertiesClass properties;
        ASSERT_TRUE(properties.Decode(c.Input.data(), true));
        Block target = c.Input;
        for (int32_t offset = 54; offset < 126; offset += 18)
            if (!IsListSlot(target.data() + offset))
                std::copy(Dummy.begin(), Dummy.end(), target.begin() + offset);
        if (c.Edit != nullptr) c.Edit(properties, target);
        int32_t freeSlots = 0;
        for (int32_t offset = 54; offset < 126; offset += 18) freeSlots += target[offset + 3] == 0x10;
        ASSERT_TRUE(properties.Encode(target.data()));
        EXPECT_EQ(target, c.Written);
        std::vector<std::string> lines;
        char line[64];
        for (int32_t i = 0; properties.GetOtherDescription(i, freeSlots, line, sizeof line); i++)
            lines.push_back(line);
        EXPECT_EQ(lines, c.Others);
    }
}

TEST(KeptBytes, ExtensionBlockHeaders) {
    struct Case {
        const char* Name;
        Block Input;
        void (*Edit)(ExtensionBlockClass&);
        Block Written;
    };
    // Underscan without a video capability block, YCbCr without an HDMI support block, one native timing.
    const Block flags = BlockOf({{0x02, 0x03, 0x04, 0xB1}, Timing1080});
    const Block descriptor = BlockOf({{0x02, 0x03, 0x04, 0x00}, Timing1080, Serial});
    const Block version20 = BlockOf({{0x70, 0x20, 0x00, 0x03, 0x00, 0xDD}});
    const Block version13 = BlockOf({{0x70, 0x13, 0x00, 0x05, 0x00, 0xE8}});
    const Case cases[] = {
        {"CEA-861 flags as read", flags, nullptr, flags},
        {"basic audio derived once an audio block is added", flags,
         [](ExtensionBlockClass& e) { ASSERT_TRUE(e.GetCEADataList().Add(DataBlockBytes::RawItem(Audio))); },
         BlockOf({{0x02, 0x03, 0x08, 0xF1}, Audio, Timing1080})},
        {"a display descriptor after the timings", descriptor, nullptr, descriptor},
        {"the display descriptor follows the timings that remain",
         BlockOf({{0x02, 0x03, 0x04, 0x01}, Timing1080, Timing720, Serial}),
         [](ExtensionBlockClass& e) { ASSERT_TRUE(e.GetDetailedList().Delete(0)); },
         BlockOf({{0x02, 0x03, 0x04, 0x00}, Timing720, Serial})},
        {"DisplayID 2.0 and its product type", version20, nullptr, version20},
        {"DisplayID 1.3 and its product type", version13, nullptr, version13},
        {"a new DisplayID section is 1.2 of product type 0", descriptor,
         [](ExtensionBlockClass& e) { ASSERT_TRUE(e.SetKind(ExtensionBlockClass::DisplayID)); },
         BlockOf({{0x70, 0x12, 0x00, 0x00, 0x00, 0xEE}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExtensionBlockClass extension;
        ASSERT_TRUE(extension.Read(c.Input.data(), 128));
        if (c.Edit != nullptr) c.Edit(extension);
        Block out;
        out.fill(0xCC);
        ASSERT_TRUE(extension.Write(out.data(), 128));
        EXPECT_EQ(out, c.Written);
    }
}

// A display without an override writes back the range limits and serial number descriptors its
// EDID has, each as read (the properties' descriptors in their writing order: range limits, name,
// serial number).
using KeptBytesDisplay = DisplayFixture;

TEST_F(KeptBytesDisplay, RangeLimitsAndSerialNumberOfADisplayWithoutOverride) {
    const Bytes edid = With(TestEDID(), 108, Serial);
    const auto display = LoadWithEDID(edid);
    ASSERT_NE(display, nullptr);
    ASSERT_FALSE(display->GetHasOverride());
    const DisplayClass::Image& image = display->EncodeEDID();
    EXPECT_EQ(Bytes(image.begin() + 72, image.begin() + 90), Bytes(edid.begin() + 90, edid.begin() + 108));
    EXPECT_EQ(Bytes(image.begin() + 90, image.begin() + 108), Bytes(edid.begin() + 72, edid.begin() + 90));
    EXPECT_EQ(Bytes(image.begin() + 108, image.begin() + 126), Serial);
}
