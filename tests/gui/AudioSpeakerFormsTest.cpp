/*
 * Drives the audio format and speaker setup dialogs as a user would and checks the data block
 * bytes they leave behind. Each test opens a dialog through its own BlockHostClass, runs tables of
 * driver steps against it, accepts it and compares the resulting blocks as hex text. The steps of
 * a table build on each other, because a check sees the state left by the clicks and typing before
 * it. RunSteps gives an empty string when every step held, so a failure shows its text in the test
 * output.
 */
#include <gtest/gtest.h>

#include "BlockHostClass.h"
#include "ui/DataBlockDialogIds.h"

namespace {

using namespace AudioFormatIds;
using namespace AudioFormatListIds;
using enum DriverAction;

// An item is one less than the code stored from bit 3 of a descriptor's first byte: AC-3 is code 2
// and item 1, DSD is code 9 and item 8.
constexpr int32_t AC3 = 1;  // format items: code - 1
constexpr int32_t DSD = 8;
// The item number is also what the low three bits of the first byte hold, so six channels are
// stored as 5.
constexpr int32_t Stereo = 1;  // channel items: count - 1
constexpr int32_t SixChannels = 5;

// Which of the three third-byte groups the dialog shows.
DriverStep ShownGroup(int32_t group, bool shown) { return {ExpectVisible, group, "", shown ? 1 : 0}; }

// Adds three descriptors whose third byte means different things: bit depths for LPCM, a bit rate
// for AC-3 and flags for DSD. Rows are compared with tabs between their cells, and an LPCM row
// ends in an empty fourth cell.
TEST(AudioFormatForms, EachFormatEditsItsThirdByteAndTheListShowsFourCells) {
    BlockHostClass host;
    HWND list = host.Open("audio", "add", "00", {});
    ASSERT_NE(list, nullptr);
    // An empty list can still be accepted, although there is nothing to edit or delete.
    const DriverStep empty[] = {
        {ExpectText, AudioGroupBox, " Audio formats (10 slots left) "},
        {ExpectRowText, AudioListBox, "No audio formats", 0},
        {ExpectEnabled, AudioEditButton, "", 0},
        {ExpectEnabled, AudioDeleteAllButton, "", 0},
        {ExpectEnabled, IDOK, "", 1},
    };
    EXPECT_EQ(host.Driver.RunSteps(list, empty), "");

    HWND dialog = host.Driver.ClickToOpen(list, AudioAddButton);
    ASSERT_NE(dialog, nullptr);
    // The bit rate is stored divided by 8, so 640 and 448 are accepted, while 650 turns red and
    // disables OK until it is replaced. The last click clears the highest sample rate, which
    // leaves 3F of the default 7F.
    const DriverStep ac3[] = {
        // A new descriptor: LPCM, 8 channels, every sample rate and bit depth.
        {ExpectItemCount, FormatComboBox, "", 15},
        {ExpectItemText, FormatComboBox, "Extension", 14},
        {ExpectItem, FormatComboBox, "", 0},
        {ExpectItemText, ChannelsComboBox, "8 (7.1)", 7},
        {ExpectItem, ChannelsComboBox, "", 7},
        {ExpectChecked, SampleRateCheckBox0 + 6, "", 1},
        {ExpectChecked, BitDepthCheckBox0 + 2, "", 1},
        ShownGroup(BitDepthsGroupBox, true),
        ShownGroup(BitRateGroupBox, false),
        ShownGroup(FlagsGroupBox, false),
        {SelectItem, FormatComboBox, "", AC3},
        ShownGroup(BitDepthsGroupBox, false),
        ShownGroup(BitDepthCheckBox0, false),
        ShownGroup(BitRateGroupBox, true),
        ShownGroup(BitRate, true),
        {ExpectText, BitRate, "640"},
        {ExpectColour, BitRate, "", Normal},
        {Type, BitRate, "650"},
        {ExpectColour, BitRate, "", Red},
        {ExpectEnabled, IDOK, "", 0},
        {Type, BitRate, "448"},
        {ExpectEnabled, IDOK, "", 1},
        {SelectItem, ChannelsComboBox, "", SixChannels},
        {Click, SampleRateCheckBox0 + 6},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, ac3), "");
    // The screenshot needs the dialog still open, so OK is clicked after it and not as the last
    // step.
    EXPECT_TRUE(host.Driver.Screenshot(dialog, "audio-format"));
    ASSERT_TRUE(host.Driver.Click(dialog, IDOK));
    EXPECT_TRUE(host.Driver.WaitForClose(dialog));
    EXPECT_EQ(host.Driver.GetRowText(list, AudioListBox, 0), "AC-3\t6\t channels\tMax: 448 kbit/s");

    dialog = host.Driver.ClickToOpen(list, AudioAddButton);
    ASSERT_NE(dialog, nullptr);
    // All three bit depths start ticked, so this click clears the middle one and leaves bits 0 and
    // 2, which is 05.
    const DriverStep lpcm[] = {
        {SelectItem, ChannelsComboBox, "", Stereo},
        {Click, BitDepthCheckBox0 + 1},
        {Click, IDOK},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, lpcm), "");
    EXPECT_TRUE(host.Driver.WaitForClose(dialog));

    dialog = host.Driver.ClickToOpen(list, AudioAddButton);
    ASSERT_NE(dialog, nullptr);
    // The flags take the whole third byte, so 256 is the first value that no longer fits.
    const DriverStep dsd[] = {
        {SelectItem, FormatComboBox, "", DSD},
        ShownGroup(BitDepthsGroupBox, false),
        ShownGroup(BitRateGroupBox, false),
        ShownGroup(FlagsGroupBox, true),
        {ExpectText, Flags, "0"},
        {ExpectText, FlagsLabel, "(0-255)"},
        {Type, Flags, "256"},
        {ExpectColour, Flags, "", Red},
        {ExpectEnabled, IDOK, "", 0},
        {Type, Flags, "3"},
        {ExpectColour, Flags, "", Normal},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, dsd), "");
    EXPECT_TRUE(host.Driver.Screenshot(dialog, "audio-format-flags"));
    ASSERT_TRUE(host.Driver.Click(dialog, IDOK));
    EXPECT_TRUE(host.Driver.WaitForClose(dialog));

    // Three descriptors use three of the 10 slots. The last one added is selected at row 2, and
    // moving it up to row 1 puts DSD ahead of LPCM in the stored block.
    const DriverStep listed[] = {
        {ExpectText, AudioGroupBox, " Audio formats (7 slots left) "},
        {ExpectRowText, AudioListBox, "LPCM\t2\t channels\t", 1},
        {ExpectRowText, AudioListBox, "DSD\t8\t channels\tFlags: 3", 2},
        {ExpectSelection, AudioListBox, "", 2},
        {Click, AudioUpButton},
        {ExpectRowText, AudioListBox, "DSD\t8\t channels\tFlags: 3", 1},
    };
    EXPECT_EQ(host.Driver.RunSteps(list, listed), "");
    EXPECT_TRUE(host.Driver.Screenshot(list, "audio-format-list"));
    // The header 29 is tag 1 with a length of 9, three bytes for each descriptor. AC-3 starts with
    // 15, code 2 times 8 plus 5 for six channels, and ends with 38, which is 56 times 8 or 448
    // kbit/s.
    ASSERT_EQ(host.Accept(list), 0);
    // AC-3 with 6 channels, 32 to 176.4 kHz, 448 kbit/s; DSD with 8 channels, flags 3; LPCM stereo,
    // 16 and 24 bits.
    EXPECT_EQ(host.GetDataBlocks(), "29153F384F7F03097F05");
}

// Starts from a stored block whose format code has no item in the combo box, and turns it into an
// ordinary LPCM descriptor.
TEST(AudioFormatForms, AnUnknownFormatIsGreyAndEditedByItsFlags) {
    BlockHostClass host;
    // Code 0 with 8 channels and every sample rate.
    HWND list = host.Open("audio", "edit", "00", {"23077F00"});
    ASSERT_NE(list, nullptr);
    const DriverStep listed[] = {
        {ExpectRowText, AudioListBox, "Other (0)\t8\t channels\t", 0},
        {Focus, IDOK},
        {ExpectColour, AudioListBox, "", Grey},
        {SelectRow, AudioListBox, "", 0},
    };
    EXPECT_EQ(host.Driver.RunSteps(list, listed), "");
    HWND dialog = host.Driver.ClickToOpen(list, AudioEditButton);
    ASSERT_NE(dialog, nullptr);
    // Code 0 would be item -1, so nothing is selected, yet OK stays enabled and the descriptor can
    // be kept as it is. Selecting item 0 of both boxes makes it code 1 with one channel.
    const DriverStep other[] = {
        {ExpectItem, FormatComboBox, "", -1}, ShownGroup(FlagsGroupBox, true),
        ShownGroup(BitDepthsGroupBox, false), {ExpectEnabled, IDOK, "", 1},
        {SelectItem, FormatComboBox, "", 0},  {SelectItem, ChannelsComboBox, "", 0},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, other), "");
    ASSERT_TRUE(host.Driver.Click(dialog, IDOK));
    EXPECT_TRUE(host.Driver.WaitForClose(dialog));
    const DriverStep edited[] = {
        {ExpectRowText, AudioListBox, "LPCM\t1\t channel\t", 0},
        {ExpectEnabled, AudioResetButton, "", 1},
        // Pressing the selected row removes the selection.
        {PressRow, AudioListBox, "", 0},
        {ExpectSelection, AudioListBox, "", -1},
        {Focus, IDOK},
        {ExpectColour, AudioListBox, "", Normal},
    };
    EXPECT_EQ(host.Driver.RunSteps(list, edited), "");
    // The first byte goes from 07, code 0 with 8 channels, to 08, code 1 with one channel. The
    // sample rates in 7F are kept.
    ASSERT_EQ(host.Accept(list), 0);
    // A new LPCM third byte keeps the default bit depths.
    EXPECT_EQ(host.GetDataBlocks(), "23087F07");
}

// A preset button is enabled only while the ticked speakers differ from its set, so each check of
// a button also tests the boxes behind it.
TEST(SpeakerSetupForm, PresetsAreDisabledWhileTheyHoldAndResetReturnsToTheStoredBlock) {
    using namespace SpeakerSetupIds;
    BlockHostClass host;
    HWND dialog = host.Open("speaker", "add", "00", {});
    ASSERT_NE(dialog, nullptr);
    // The 7.1 preset ticks box 6 on top of the 5.1 speakers. Clearing that box again therefore
    // leaves bits 0 to 3, and box 19 is then added by hand.
    const DriverStep steps[] = {
        {ExpectText, SpeakerCheckBox0, "Front left/right"},
        {ExpectText, SpeakerCheckBox0 + 19, "Top left/right surround"},
        {ExpectChecked, SpeakerCheckBox0, "", 1},
        {ExpectChecked, SpeakerCheckBox0 + 1, "", 0},
        {ExpectEnabled, Speaker20Button, "", 0},
        {ExpectEnabled, Speaker51Button, "", 1},
        {ExpectEnabled, Speaker71Button, "", 1},
        {ExpectEnabled, SpeakerResetButton, "", 0},
        {Click, Speaker51Button},
        {ExpectEnabled, Speaker51Button, "", 0},
        // The preset disabled itself: the focus went on.
        {ExpectFocusUsable, 0},
        {ExpectDefault, Speaker51Button, "", 0},
        {ExpectEnabled, Speaker20Button, "", 1},
        {ExpectEnabled, SpeakerResetButton, "", 1},
        {ExpectChecked, SpeakerCheckBox0 + 3, "", 1},
        {Click, SpeakerResetButton},
        {ExpectChecked, SpeakerCheckBox0 + 3, "", 0},
        {ExpectFocusUsable, 0},
        {ExpectEnabled, Speaker20Button, "", 0},
        {Click, Speaker71Button},
        {ExpectChecked, SpeakerCheckBox0 + 6, "", 1},
        {Click, SpeakerCheckBox0 + 6},
        {ExpectEnabled, Speaker71Button, "", 1},
        {Click, SpeakerCheckBox0 + 19},
        {ExpectEnabled, IDOK, "", 1},
    };
    EXPECT_EQ(host.Driver.RunSteps(dialog, steps), "");
    EXPECT_TRUE(host.Driver.Screenshot(dialog, "speaker-setup"));
    // The header 83 is tag 4 with a length of 3. Bits 0 to 3 give 0F in the first byte, and bit 19
    // is bit 3 of the third byte, since 19 is 2 times 8 plus 3, which gives 08.
    ASSERT_EQ(host.Accept(dialog), 0);
    // 5.1 (bits 0 to 3) and bit 19, the fourth bit of the last byte.
    EXPECT_EQ(host.GetDataBlocks(), "830F0008");
}

}  // namespace
