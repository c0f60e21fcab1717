#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "displays/DisplayClass.h"
#include "displays/DisplayRowsClass.h"
#include "model/DetailedResolutionClass.h"
#include "tests/displays/DisplayFixture.h"

namespace {

using Group = DisplayRowsClass::Group;
using Lines = std::vector<std::string>;

constexpr const char* Minus = "m";
// A display descriptor with the text, ended by a line feed and padded with spaces.
Bytes Descriptor(uint8_t tag, const char* text) {
    Bytes descriptor = {0x00, 0x00, 0x00, tag, 0x00};
    descriptor.insert(descriptor.end(), text, text + std::strlen(text));
    descriptor.push_back(0x0A);
    descriptor.resize(18, 0x20);
    return descriptor;
}

const Bytes Text = Descriptor(0xFE, "Hello");
const Bytes Serial = Descriptor(0xFF, "42");
const Bytes Manufacturer = Descriptor(0x0F, "");
const Bytes EstablishedIII = Descriptor(0xF7, "");
// Eight standard resolutions for bytes 38 to 53 and a ninth in a descriptor.
const Bytes EightStandardCodes = {0x31, 0x40, 0x32, 0x40, 0x33, 0x40, 0x34, 0x40,
                                  0x35, 0x40, 0x36, 0x40, 0x37, 0x40, 0x38, 0x40};
const Bytes StandardTimings = {0x00, 0x00, 0x00, 0xFA, 0x00, 0x39, 0x40, 0x01, 0x01,
                               0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x0A};

// The test EDID with its four descriptor slots replaced; a slot that is empty keeps the test EDID's.
Bytes WithSlots(Bytes image, const std::vector<Bytes>& slots) {
    for (size_t slot = 0; slot < slots.size(); slot++)
        if (!slots[slot].empty()) image = With(image, 54 + 18 * slot, slots[slot]);
    return image;
}

// The rows as show prints them: grey ones begin with "~ ".
Lines RowsOf(const DisplayRowsClass& rows) {
    Lines lines;
    for (const DisplayRowsClass::Row& row : rows.GetRows())
        lines.push_back((row.Normal ? "" : "~ ") + std::string(row.Text));
    return lines;
}

class DisplayRows : public DisplayFixture {
protected:
    // The default display with the image imported as a complete EDID.
    DisplayClass& Imported(const Bytes& image) {
        Display = LoadWithEDID(TestEDID());
        EXPECT_NE(Display, nullptr);
        EXPECT_TRUE(Display->Import(image.data(), image.size(), true));
        return *Display;
    }

    Lines Read(Group group) {
        DisplayRowsClass rows;
        rows.Read(group, *Display, Minus);
        return RowsOf(rows);
    }

    std::string Caption(Group group) {
        char text[DisplayRowsClass::TextSize];
        DisplayRowsClass::GetCaption(group, *Display, text, sizeof text);
        return text;
    }

    std::unique_ptr<DisplayClass> Display;
};

// The detailed group: the resolutions, the taken slots, the properties' descriptors and the others
// as read, descriptors only while there are fewer than four rows, except those a save would drop.
TEST_F(DisplayRows, DetailedRowsEndWithTheDescriptorsWithinFourRows) {
    struct Case {
        const char* Name;
        Bytes Image;
        int32_t AddedTimings;
        Lines Rows;
    };
    const Case cases[] = {
        {"a resolution with negative syncs, then range limits and name",
         With(TestEDID(), 71, {0x18}),
         0,
         {"1920x1080 @ 60.000 Hz (148.50 MHz) [m/m]", "~ Range limits: 56-76 Hz, 30-83 kHz, 170 MHz",
          "~ Name: Office"}},
        {"no resolutions: its row counts, a fifth descriptor is not shown",
         WithSlots(TestEDID(), {Text, {}, Manufacturer, EstablishedIII}),
         0,
         {"~ No detailed resolutions", "~ Name: Office", "~ Text: Hello", "~ Manufacturer data (0F)"}},
        {"no row for no resolutions when the properties and standard resolutions fill the slots",
         WithSlots(With(TestEDID(), 38, EightStandardCodes), {Serial, {}, {}, StandardTimings}),
         0,
         {"~ Standard resolutions (1 resolution)", "~ Range limits: 56-76 Hz, 30-83 kHz, 170 MHz",
          "~ Name: Office", "~ Serial number: 42"}},
        {"others that the resolutions push out are shown past four rows",
         WithSlots(TestEDID(), {{}, Text, Manufacturer, EstablishedIII}),
         2,
         {"1920x1080 @ 60.000 Hz (148.50 MHz) [+/+]", "1920x1080 @ 60.000 Hz (148.50 MHz) [+/+]",
          "1920x1080 @ 60.000 Hz (148.50 MHz) [+/+]", "~ Text: Hello",
          "~ Manufacturer data (0F) (dropped on save)", "~ Established resolutions III (dropped on save)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DisplayClass& display = Imported(c.Image);
        DetailedResolutionClass resolution;
        ASSERT_TRUE(display.PrepareDetailedResolution(resolution));
        for (int32_t i = 0; i < c.AddedTimings; i++)
            ASSERT_TRUE(display.GetDetailedResolutions().Add(resolution));
        EXPECT_EQ(Read(Group::Detailed), c.Rows);
    }
}

// Grey: a standard resolution of no common mode, an extension block of a kind without a dialog and
// the row of an empty list.
TEST_F(DisplayRows, StandardAndExtensionRowsAreGreyForWhatIsNotCommon) {
    Imported(With(With(TestEDID(2), 256, {0x50}), 38, {0x32, 0x40}));
    EXPECT_EQ(Read(Group::Standard), (Lines{"~ 648x486 (4:3) @ 60 Hz", "1680x1050 (16:10) @ 60 Hz"}));
    EXPECT_EQ(Read(Group::Extension),
              (Lines{"CEA-861: 0 detailed resolutions, 0 data blocks", "~ LS-EXT: Localized String"}));

    Bytes bare = TestEDID();
    std::fill(bare.begin() + 38, bare.begin() + 54, 0x01);
    SetChecksums(bare);
    Imported(bare);
    EXPECT_EQ(Read(Group::Standard), (Lines{"~ No standard resolutions"}));
    EXPECT_EQ(Read(Group::Extension), (Lines{"~ No extension blocks"}));
}

TEST_F(DisplayRows, CaptionsCountFreeSlotsAndADeletedDisplayShowsNoRows) {
    Imported(TestEDID());
    EXPECT_EQ(Caption(Group::Detailed), " Detailed resolutions (3 slots left) ");
    EXPECT_EQ(Caption(Group::Standard), " Standard resolutions (24 slots left) ");
    EXPECT_EQ(Caption(Group::Extension), " Extension blocks (3 slots left) ");

    Display->MarkDeleted();
    for (Group group : {Group::Detailed, Group::Standard, Group::Extension}) EXPECT_EQ(Read(group), Lines{});
    EXPECT_EQ(Caption(Group::Detailed), DisplayRowsClass::DetailedCaption);
    EXPECT_EQ(Caption(Group::Standard), DisplayRowsClass::StandardCaption);
    EXPECT_EQ(Caption(Group::Extension), DisplayRowsClass::ExtensionCaption);
}

}  // namespace
