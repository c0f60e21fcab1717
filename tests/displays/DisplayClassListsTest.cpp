/*
 * Tests the detailed and standard resolution lists of a loaded display and the clipboard that
 * carries them to another display. The EDIDs are built with a chosen number of timings and
 * standard codes, because both kinds compete for the same four 18-byte descriptor slots and so
 * limit each other's maximum. The clipboard belongs to the process and not to a display, so it is
 * reset before each test. Its tests compare encoded images, which means the lists have to be
 * encoded before the bytes are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "displays/DisplayClass.h"
#include "files/EDIDFilesClass.h"
#include "model/DetailedResolutionClass.h"
#include "tests/displays/DisplayFixture.h"

namespace {

// The test EDID with `timings` copies of its 1920x1080 timing in the first descriptor slots and
// `codes` standard resolutions: eight in bytes 38 to 53, the rest six to a standard-timing
// descriptor in the slots after the timings; the other slots are dummies.
Bytes WithResolutions(int32_t timings, int32_t codes) {
    Bytes image = TestEDID();
    // Copied before the loop below overwrites the descriptor slots, since the first slot is the
    // source of the timings written back later.
    const Bytes timing(image.begin() + 54, image.begin() + 72);
    Bytes dummy(18, 0);
    dummy[3] = 0x10;
    // A pair 01 01 marks a standard timing as unused, so places that get no code below are not
    // counted as resolutions.
    std::fill(image.begin() + 38, image.begin() + 54, 0x01);
    for (int32_t slot = 0; slot < 4; slot++)
        std::copy(dummy.begin(), dummy.end(), image.begin() + 54 + 18 * slot);
    for (int32_t slot = 0; slot < timings; slot++)
        std::copy(timing.begin(), timing.end(), image.begin() + 54 + 18 * slot);
    for (int32_t i = 0; i < codes; i++) {
        size_t at = 38 + 2 * static_cast<size_t>(i);
        if (i >= 8) {
            // With 2 timings, code 8 opens the descriptor at 54 + 18 * 2 = 90 and goes to byte 95;
            // code 14 opens the next one at 108. Timings and code descriptors together must stay
            // within four slots, or the writes reach byte 126 and beyond.
            const size_t descriptor = 54 + 18 * static_cast<size_t>(timings + (i - 8) / 6);
            if ((i - 8) % 6 == 0) {
                // The whole descriptor is set to unused pairs first, then its five header bytes
                // are cleared and the tag FA and the closing 0A are set. This happens once per six
                // codes, before the first of them is stored.
                std::fill_n(image.begin() + static_cast<long>(descriptor), 18, 0x01);
                std::fill_n(image.begin() + static_cast<long>(descriptor), 5, 0x00);
                image[descriptor + 3] = 0xFA;
                image[descriptor + 17] = 0x0A;
            }
            at = descriptor + 5 + 2 * static_cast<size_t>((i - 8) % 6);
        }
        image[at] = static_cast<uint8_t>(0x31 + i);  // 640 + 8 i pixels wide, 4:3, 60 Hz
        image[at + 1] = 0x40;
    }
    SetChecksums(image);
    return image;
}

class DisplayLists : public DisplayFixture {
protected:
    // A copy made by an earlier test would otherwise still be there and change what CanCopy and
    // CanPaste answer.
    void SetUp() override { DisplayClass::ResetClipboard(); }
};

struct SlotCase {
    int32_t Timings;
    int32_t Codes;
    int32_t MaxTimings;
    int32_t MaxCodes;
};

TEST_F(DisplayLists, DetailedAndStandardResolutionsShareTheDescriptorSlots) {
    // The first eight codes need no slot, and each further six or part of six takes one. With 2
    // timings and 10 codes, one slot goes to codes: timings may grow to 4 - 1 = 3, codes to 8 + 2
    // * 6 = 20.
    const SlotCase cases[] = {
        {0, 0, 4, 32},  {0, 8, 4, 32},  {0, 9, 3, 32},  {0, 14, 3, 32}, {0, 15, 2, 32},
        {0, 20, 2, 32}, {0, 21, 1, 32}, {0, 26, 1, 32}, {0, 27, 0, 32}, {0, 32, 0, 32},
        {1, 0, 4, 26},  {2, 0, 4, 20},  {2, 10, 3, 20}, {3, 0, 4, 14},  {4, 8, 4, 8},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Timings) + " timings, " + std::to_string(c.Codes) + " codes");
        const auto display = LoadWithEDID(WithResolutions(c.Timings, c.Codes));
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->GetDetailedResolutions().GetCount(), c.Timings);
        EXPECT_EQ(display->GetStandardResolutions().GetCount(), c.Codes);
        EXPECT_EQ(display->GetDetailedResolutions().GetMaxCount(), c.MaxTimings);
        EXPECT_EQ(display->GetStandardResolutions().GetMaxCount(), c.MaxCodes);
    }
}

struct CaptionCase {
    int32_t Timings;
    int32_t Codes;
    std::vector<std::string> Captions;
};

TEST_F(DisplayLists, SlotsTakenByStandardResolutionsHaveCaptions) {
    // Only codes beyond the eighth appear in captions: 21 codes leave 13, shown as 6, 6 and 1, the
    // last in the singular. With 8 codes no slot is taken and the list of captions is empty.
    const CaptionCase cases[] = {
        {2, 10, {"Standard resolutions (2 resolutions)"}},
        {0, 20, {"Standard resolutions (6 resolutions)", "Standard resolutions (6 resolutions)"}},
        {0,
         21,
         {"Standard resolutions (6 resolutions)", "Standard resolutions (6 resolutions)",
          "Standard resolutions (1 resolution)"}},
        {1, 8, {}},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Timings) + " timings, " + std::to_string(c.Codes) + " codes");
        const auto display = LoadWithEDID(WithResolutions(c.Timings, c.Codes));
        ASSERT_NE(display, nullptr);
        std::vector<std::string> captions;
        char caption[256];
        // The index runs until the call returns false, which is how the number of taken slots is
        // learned.
        for (int32_t i = 0; display->GetTakenSlotCaption(i, caption, sizeof caption); i++)
            captions.push_back(caption);
        EXPECT_EQ(captions, c.Captions);
    }
}

TEST_F(DisplayLists, ANewDetailedResolutionStartsFromTheFirstOneOrTheFirstOneLoaded) {
    auto display = LoadWithEDID(TestEDID());
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->IsDigital());
    DetailedResolutionClass item;
    ASSERT_TRUE(display->PrepareDetailedResolution(item));
    EXPECT_EQ(item.GetHActive(), 1920);
    EXPECT_EQ(item.GetVActive(), 1080);
    // With the current list empty, the next call can get its values only from the list as it was
    // loaded.
    display->GetDetailedResolutions().DeleteAll();
    DetailedResolutionClass fromSaved;
    EXPECT_TRUE(display->PrepareDetailedResolution(fromSaved));
    EXPECT_EQ(fromSaved.GetHActive(), 1920);

    // Bit 7 of byte 20 is clear in 0x0F, which declares an analog input. The EDID has two standard
    // codes but no detailed timing, so neither the current nor the loaded list offers a start.
    const auto analog = LoadWithEDID(With(WithResolutions(0, 2), 20, {0x0F}));
    ASSERT_NE(analog, nullptr);
    EXPECT_FALSE(analog->IsDigital());
    DetailedResolutionClass none;
    EXPECT_FALSE(analog->PrepareDetailedResolution(none));
}

// ---- The display clipboard, shared by all displays of the process

// Bytes 35 to 511 of the display's image as the lists encode them now.
Bytes Carried(DisplayClass& display) {
    display.EncodeLists();
    return Bytes(display.GetEditEDID().begin() + 35, display.GetEditEDID().end());
}

TEST_F(DisplayLists, BeforeTheFirstCopyCopyIsOfferedAndPasteIsNot) {
    auto display = LoadWithEDID(TestEDID(1));
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->CanCopy());
    EXPECT_FALSE(display->CanPaste());
    EXPECT_FALSE(display->Paste());
}

TEST_F(DisplayLists, PasteCarriesTheResolutionsAndExtensionsButNotTheIdentification) {
    auto source = LoadWithEDID(WithResolutions(2, 10));
    Registry.AddDisplay("DEL4001", Instance, false);
    // Bytes 8 to 11 make the ID DEL4001: 10 AC packs the letters D, E and L in five bits each, and
    // 01 40 is the product code 4001, low byte first.
    Registry.PutEDID("DEL4001", Instance, With(TestEDID(), 8, {0x10, 0xAC, 0x01, 0x40}));
    auto target = Load("DEL4001", Instance);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    PropertiesClass sourceProperties;
    source->GetProperties(sourceProperties);
    sourceProperties.SetIncludeSerialNumber(true);
    source->SetProperties(sourceProperties);

    ASSERT_TRUE(source->Copy());
    // The clipboard now equals the source, so copying or pasting there would change nothing and
    // neither is offered; the target still differs.
    EXPECT_FALSE(source->CanCopy());
    EXPECT_FALSE(source->CanPaste());
    EXPECT_TRUE(target->CanPaste());
    const Bytes identification(target->GetEditEDID().begin(), target->GetEditEDID().begin() + 35);
    ASSERT_TRUE(target->Paste());
    EXPECT_FALSE(target->CanPaste());
    EXPECT_EQ(Carried(*target), Carried(*source));
    EXPECT_EQ(Bytes(target->GetEditEDID().begin(), target->GetEditEDID().begin() + 35), identification);
    EXPECT_EQ(target->GetDetailedResolutions().GetCount(), 2);
    EXPECT_EQ(target->GetStandardResolutions().GetCount(), 10);
    PropertiesClass targetProperties;
    target->GetProperties(targetProperties);
    EXPECT_TRUE(targetProperties.GetIncludeSerialNumber());
    EXPECT_STREQ(targetProperties.GetProductID(), "DEL4001");
    // Reset still returns to the loaded lists.
    EXPECT_TRUE(target->GetStandardResolutions().CanReset());

    // A change of either side offers Copy again.
    target->GetStandardResolutions().Delete(0);
    EXPECT_TRUE(target->CanCopy());
    EXPECT_TRUE(target->CanPaste());
    // Only a property changes here and no list, so Copy must compare the copied properties too.
    sourceProperties.SetIncludeSerialNumber(false);
    source->SetProperties(sourceProperties);
    EXPECT_TRUE(source->CanCopy());
}

}  // namespace
