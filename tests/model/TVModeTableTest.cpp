/*
 * Pins the grid that maps a TV mode and a format column to a video code. The first test walks the
 * grid through TVResolutionClass and compares the texts and codes with a list written out by hand,
 * so a moved, missing or mislabelled cell shows up as a text difference. The second compares the
 * grid with VICTable and accounts for the codes that have an entry there but no cell.
 */
#include "model/TVModeTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/TVResolutionClass.h"
#include "model/VICTable.h"

namespace {

// One expected grid row; Formats is one string so that a single comparison checks codes, texts and
// column order together.
struct ModeRow {
    const char* ModeText;
    const char* Formats;  // "code: format text" in column order
};

// The position in this array is the mode number given to SetMode, so the order matters: 1920x1080i
// is mode 6. Columns go by aspect ratio and then by rate, not by code, which is why 720x480 starts
// with 3, 49, 57 before 2. A row missing here would leave a null ModeText, and the comparison
// would fail.
constexpr ModeRow ModeRows[TVModeCount] = {
    {"640x480", "1: 60 Hz (4:3)"},
    {"720x480",
     "3: 60 Hz (16:9), 49: 120 Hz (16:9), 57: 240 Hz (16:9), 2: 60 Hz (4:3), 48: 120 Hz (4:3), 56: 240 Hz "
     "(4:3)"},
    {"720x576",
     "18: 50 Hz (16:9), 43: 100 Hz (16:9), 53: 200 Hz (16:9), 17: 50 Hz (4:3), 42: 100 Hz (4:3), 52: 200 Hz "
     "(4:3)"},
    {"1280x720",
     "60: 24 Hz (16:9), 61: 25 Hz (16:9), 62: 30 Hz (16:9), 108: 48 Hz (16:9), 19: 50 Hz (16:9), 4: 60 Hz "
     "(16:9), 41: 100 Hz (16:9), 47: 120 Hz (16:9), 65: 24 Hz (21:9), 66: 25 Hz (21:9), 67: 30 Hz (21:9), "
     "109: 48 Hz (21:9), 68: 50 Hz (21:9), 69: 60 Hz (21:9), 70: 100 Hz (21:9), 71: 120 Hz (21:9)"},
    {"1680x720",
     "79: 24 Hz (21:9), 80: 25 Hz (21:9), 81: 30 Hz (21:9), 110: 48 Hz (21:9), 82: 50 Hz (21:9), 83: 60 Hz "
     "(21:9), 84: 100 Hz (21:9), 85: 120 Hz (21:9)"},
    {"1920x1080",
     "32: 24 Hz (16:9), 33: 25 Hz (16:9), 34: 30 Hz (16:9), 111: 48 Hz (16:9), 31: 50 Hz (16:9), 16: 60 Hz "
     "(16:9), 64: 100 Hz (16:9), 63: 120 Hz (16:9), 72: 24 Hz (21:9), 73: 25 Hz (21:9), 74: 30 Hz (21:9), "
     "112: 48 Hz (21:9), 75: 50 Hz (21:9), 76: 60 Hz (21:9), 77: 100 Hz (21:9), 78: 120 Hz (21:9)"},
    {"1920x1080i",
     "20: 50 Hz (16:9), 5: 60 Hz (16:9), 40: 100 Hz (16:9), 46: 120 Hz (16:9), 39: 50 Hz (1250)"},
    {"2560x1080",
     "86: 24 Hz (21:9), 87: 25 Hz (21:9), 88: 30 Hz (21:9), 113: 48 Hz (21:9), 89: 50 Hz (21:9), 90: 60 Hz "
     "(21:9), 91: 100 Hz (21:9), 92: 120 Hz (21:9)"},
    {"3840x2160",
     "93: 24 Hz (16:9), 94: 25 Hz (16:9), 95: 30 Hz (16:9), 114: 48 Hz (16:9), 96: 50 Hz (16:9), 97: 60 Hz "
     "(16:9), 117: 100 Hz (16:9), 118: 120 Hz (16:9), 103: 24 Hz (21:9), 104: 25 Hz (21:9), 105: 30 Hz "
     "(21:9), 116: 48 Hz (21:9), 106: 50 Hz (21:9), 107: 60 Hz (21:9), 119: 100 Hz (21:9), 120: 120 Hz "
     "(21:9)"},
    {"4096x2160",
     "98: 24 Hz (17:9), 99: 25 Hz (17:9), 100: 30 Hz (17:9), 115: 48 Hz (17:9), 101: 50 Hz (17:9), 102: 60 "
     "Hz (17:9), 218: 100 Hz (17:9), 219: 120 Hz (17:9)"},
    {"5120x2160",
     "121: 24 Hz (21:9), 122: 25 Hz (21:9), 123: 30 Hz (21:9), 124: 48 Hz (21:9), 125: 50 Hz (21:9), 126: 60 "
     "Hz (21:9), 127: 100 Hz (21:9), 193: 120 Hz (21:9)"},
    {"7680x4320",
     "194: 24 Hz (16:9), 195: 25 Hz (16:9), 196: 30 Hz (16:9), 197: 48 Hz (16:9), 198: 50 Hz (16:9), 199: 60 "
     "Hz (16:9), 200: 100 Hz (16:9), 201: 120 Hz (16:9), 202: 24 Hz (21:9), 203: 25 Hz (21:9), 204: 30 Hz "
     "(21:9), 205: 48 Hz (21:9), 206: 50 Hz (21:9), 207: 60 Hz (21:9), 208: 100 Hz (21:9), 209: 120 Hz "
     "(21:9)"},
    {"10240x4320",
     "210: 24 Hz (21:9), 211: 25 Hz (21:9), 212: 30 Hz (21:9), 213: 48 Hz (21:9), 214: 50 Hz (21:9), 215: 60 "
     "Hz (21:9), 216: 100 Hz (21:9), 217: 120 Hz (21:9)"},
    {"Other resolution", ""},
};

// Builds the same string as ModeRow holds by trying columns from 0 until GetFormatText refuses
// one. The item is changed on the way and is left on the last format listed.
std::string ListedFormats(TVResolutionClass& item) {
    std::string listed;
    char text[256];
    for (int32_t column = 0; item.GetFormatText(column, text, sizeof text); column++) {
        // GetCode reports the code of the chosen format, so the column has to be selected before
        // the code is read.
        item.SetFormat(column);
        if (!listed.empty()) listed += ", ";
        listed += std::to_string(item.GetCode()) + ": " + text;
    }
    return listed;
}

}  // namespace

TEST(TVModeTable, EveryModeOffersItsFormatsInOrder) {
    // One item serves all modes, so SetMode must drop the format that the previous row left
    // selected.
    TVResolutionClass item;
    char text[256];
    for (int32_t row = 0; row < TVModeCount; row++) {
        SCOPED_TRACE("mode " + std::to_string(row));
        ASSERT_TRUE(item.GetModeText(row, text, sizeof text));
        EXPECT_STREQ(text, ModeRows[row].ModeText);
        item.SetMode(row);
        // The last mode has no formats: the loop ends at column 0 and gives the empty string
        // expected for it.
        EXPECT_EQ(ListedFormats(item), ModeRows[row].Formats);
    }
    EXPECT_FALSE(item.GetModeText(-1, text, sizeof text));
    EXPECT_FALSE(item.GetModeText(TVModeCount, text, sizeof text));
}

TEST(TVModeTable, CodesOutsideTheGridAreThePixelRepeatedOnes) {
    std::set<int> inGrid;
    for (const auto& row : TVModeTable)
        for (uint8_t code : row) {
            // Zero marks an unused cell. insert reports false for a value already present, which
            // catches a code placed in two cells.
            if (code != 0) {
                EXPECT_TRUE(inGrid.insert(code).second) << "code " << int(code) << " appears twice";
            }
        }
    int outside = 0;
    for (int code = 1; code < VICCodeCount; code++) {
        const VICEntry& entry = VICTable[static_cast<size_t>(code)];
        // A width of zero means that the table has no format for this code, so it cannot be
        // missing from the grid.
        if (entry.Width == 0 || inGrid.count(code) != 0) continue;
        outside++;
        // A code dropped from the grid by mistake, such as 16 with its width of 1920, fails here.
        EXPECT_TRUE(entry.Width == 1440 || entry.Width == 2880) << "code " << code;
        EXPECT_EQ(entry.Primary, SecondaryCode) << "code " << code;
    }
    // The rows above hold 122 codes, so with these 32 the table has 154 codes in use. Adding a
    // format to VICTable means giving it a cell or changing this number.
    EXPECT_EQ(outside, 32);
}
