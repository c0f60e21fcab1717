/*
 * Checks that a newly constructed DefaultDisplayClass is already loaded and holds the generic
 * monitor's EDID, without extensions.
 */
#include "files/DefaultDisplayClass.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(DefaultDisplayClass, LoadsTheDefaultEdidOfTheGenericMonitor) {
    DefaultDisplayClass display;
    ASSERT_TRUE(display.IsLoaded());
    char line[DisplayClass::TextSize];
    display.GetDisplay().GetText(line, sizeof line, false);
    EXPECT_STREQ(line, "PNP09FF - Generic Non-PnP Monitor");
    // After the eight header bytes, 0x41 0xD0 packs the letters PNP at five bits each, and 0xFF
    // 0x09 is product code 09FF, low byte first.
    const uint8_t identity[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x41, 0xD0, 0xFF, 0x09};
    EXPECT_EQ(std::memcmp(display.GetDisplay().GetEditEDID().data(), identity, sizeof identity), 0);
    EXPECT_EQ(display.GetDisplay().GetEditEDID()[126], 0);
}

}  // namespace
