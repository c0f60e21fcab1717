/*
 * Drives the extension block dialog of a separate GUI test program through its real windows and
 * checks both what the controls show and what OK writes. A test hands over an optional 128-byte
 * block as a temporary file, runs tables of driver steps against the dialog, then closes it and
 * checks the exit code and usually the output file. The step tables are sequential: a step relies
 * on the texts, selection and values left by the steps before it. Dialogs opened from the main one
 * are found by waiting for a new window and have to be closed before the main dialog is used
 * again.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ExtensionBlockHelpers.h"
#include "WindowDriverClass.h"
#include "model/DIDDataListClass.h"
#include "model/ExtensionBlockClass.h"
#include "model/TiledDisplayTopologyClass.h"

namespace {

using namespace ExtensionBlockHelpers;
using Step = DriverStep;
using enum DriverAction;

constexpr uint32_t ExitTimeoutMs = 20000;
// The exit codes equal the ids of the buttons that close the dialog: IDOK is 1 and IDCANCEL is 2
// in the Windows headers.
constexpr int32_t OkCode = 1;
constexpr int32_t CancelCode = 2;

// Turns a role into a control id of the DisplayID detailed resolutions dialog by adding it to the
// id of the group box. This holds only while the ids in that dialog follow the same order as the
// roles.
constexpr int32_t DIDDetailedControl(int32_t role) { return DIDDetailed::DetailedGroupBox + role; }

std::string TempPath(const char* name) {
    char folder[MAX_PATH] = "";
    // The path from GetTempPathA ends with a backslash, so the name is appended without a
    // separator.
    GetTempPathA(sizeof(folder), folder);
    return std::string(folder) + name;
}

// A minimal topology for filling blocks. The product ID has seven characters, the length for which
// the topology dialog enables OK.
TiledDisplayTopologyClass Topology() {
    TiledDisplayTopologyClass topology;
    topology.Set(TiledDisplayTopologyClass::HSize, 1920);
    topology.Set(TiledDisplayTopologyClass::VSize, 1080);
    topology.SetProductID("ABC1234");
    topology.SetSerialID(1);
    return topology;
}

// A DisplayID block holding `count` tiled display topology blocks (25 bytes each).
EDIDLayout::BlockBytes DisplayIDBlock(int32_t count) {
    ExtensionBlockClass block;
    block.SetKind(ExtensionBlockClass::DisplayID);
    // EXPECT is used here because the ASSERT macros return without a value and so do not compile
    // in a function that returns one. Four blocks take 100 of the 121 bytes of a DisplayID block;
    // a fifth would need 125.
    for (int32_t i = 0; i < count; i++) EXPECT_TRUE(block.GetDIDDataList().Add(Topology()));
    EDIDLayout::BlockBytes bytes = {};
    EXPECT_TRUE(block.Write(bytes.data(), EDIDLayout::BlockSize));
    return bytes;
}

// The extension block dialog of the test program, opened on a block.
class ExtensionBlockDialog : public testing::Test {
protected:
    // Starts the program with two arguments, the input and the output path, and keeps its main
    // window in Dialog. A null block passes the word "new" instead of a file, which opens the
    // dialog on a fresh block. The return type is void because ASSERT needs it.
    void Open(const EDIDLayout::BlockBytes* block) {
        // A file left by an earlier test would make Output() report bytes after a Cancel, so it
        // goes before the program starts.
        std::remove(OutputPath.c_str());
        std::string input = "new";
        if (block != nullptr) {
            input = TempPath("veltrane-extension-in.bin");
            FILE* file = std::fopen(input.c_str(), "wb");
            ASSERT_NE(file, nullptr);
            std::fwrite(block->data(), 1, block->size(), file);
            // Closing flushes the buffered bytes, so the whole block is in the file before the
            // program is started to read it.
            std::fclose(file);
        }
        ASSERT_TRUE(Driver.Start(WindowDriverClass::ProgramFolder() + "veltrane_gui_extension.exe",
                                 input + " " + OutputPath));
        // "#32770" is the window class Windows gives to standard dialogs. The tests wait for the
        // same class when a further dialog opens, and then pass Dialog as the second argument.
        Dialog = Driver.WaitForWindow("#32770", nullptr);
        ASSERT_NE(Dialog, nullptr);
    }

    // Closes with OK or Cancel and waits for the program's exit code.
    int32_t Close(int32_t button) {
        EXPECT_TRUE(Driver.Click(Dialog, button));
        return Driver.WaitForExit(ExitTimeoutMs);
    }

    // The block that OK wrote; empty when nothing was written.
    std::vector<uint8_t> Output() const {
        std::vector<uint8_t> bytes(EDIDLayout::BlockSize);
        FILE* file = std::fopen(OutputPath.c_str(), "rb");
        if (file == nullptr) return {};
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
        return bytes;
    }

    // Takes a kind constant of ExtensionBlockClass as the row index, so the rows of the type list
    // must stay in the order of those constants.
    void SelectKind(int32_t kind) const {
        EXPECT_TRUE(Driver.SelectItem(Dialog, ExtensionTypeComboBox, kind));
    }

    bool IsShown(int32_t id) const { return Driver.IsVisible(Dialog, id); }

    int32_t ClientHeight() const {
        RECT client = {};
        GetClientRect(Dialog, &client);
        // The left and top of a client rectangle are zero, so bottom is the height.
        return client.bottom;
    }

    // Clicks a button that opens a further dialog and returns its window. A null result is
    // recorded as a failure but still returned, so callers assert on it before using the handle.
    HWND OpenDialog(HWND window, int32_t id) const {
        HWND dialog = Driver.ClickToOpen(window, id);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    WindowDriverClass Driver;
    HWND Dialog = nullptr;
    // The name is the same for every test, as is the input file's, so these tests must not run at
    // the same time on one temporary folder.
    const std::string OutputPath = TempPath("veltrane-extension-out.bin");
};

}  // namespace

// Goes through three kinds in one session. The free bytes are what is left of 128 after the fixed
// parts: CEA-861 has 4 header bytes and a checksum, leaving 123; DisplayID has a tag, a 4-byte
// section header and two checksums, leaving 121.
TEST_F(ExtensionBlockDialog, ANewBlockIsCEA861AndTheTypeChangesTheGroupsAndTheHeight) {
    Open(nullptr);
    const Step fresh[] = {
        {ExpectText, ExtensionTypeComboBox, "CEA-861"},
        {ExpectText, Detailed(GroupBoxRole), " Detailed resolutions (6 slots left) "},
        {ExpectText, CEAData(GroupBoxRole), " Data blocks (123 bytes left) "},
        {ExpectRowText, Detailed(ListBoxRole), "No detailed resolutions", 0},
        {ExpectRowText, CEAData(ListBoxRole), "No data blocks", 0},
        {ExpectEnabled, ExtensionCopyButton, "", 1},
        {ExpectEnabled, ExtensionPasteButton, "", 0},
        {ExpectEnabled, ExtensionResetButton, "", 0},
        // Data block kinds with a dialog can be added.
        {ExpectEnabled, CEAData(AddRole), "", 1},
    };
    EXPECT_EQ(Driver.RunSteps(Dialog, fresh), "");
    EXPECT_TRUE(IsShown(Detailed(ListBoxRole)));
    EXPECT_FALSE(IsShown(DIDData(ListBoxRole)));
    EXPECT_FALSE(IsShown(DefaultOutline));
    // Measured while the CEA-861 groups are shown, as the yardstick for the much lower window of
    // the Default kind further down.
    const int32_t ceaHeight = ClientHeight();
    ASSERT_TRUE(Driver.Screenshot(Dialog, "extension-block-cea861"));

    SelectKind(ExtensionBlockClass::DisplayID);
    EXPECT_EQ(Driver.GetText(Dialog, DIDData(GroupBoxRole)), " Data blocks (121 bytes left) ");
    EXPECT_TRUE(IsShown(DIDData(AddRole)));
    EXPECT_FALSE(IsShown(Detailed(GroupBoxRole)));
    EXPECT_FALSE(IsShown(CEAData(ListBoxRole)));
    // Changing the kind alone makes the block differ from the one the dialog opened with, which is
    // what enables Reset.
    EXPECT_TRUE(Driver.IsEnabled(Dialog, ExtensionResetButton));

    SelectKind(ExtensionBlockClass::Default);
    EXPECT_TRUE(IsShown(DefaultOutline));
    EXPECT_TRUE(IsShown(DefaultLabel));
    EXPECT_FALSE(IsShown(DIDData(GroupBoxRole)));
    EXPECT_LT(ClientHeight(), ceaHeight / 2);
    ASSERT_TRUE(Driver.Screenshot(Dialog, "extension-block-default"));

    EXPECT_EQ(Close(IDOK), OkCode);
    // The last kind selected was Default, and a fresh block of that kind is written as 128 zero
    // bytes.
    EXPECT_EQ(Output(), std::vector<uint8_t>(EDIDLayout::BlockSize, 0));
}

// Data blocks and detailed resolutions share the 123 bytes, and a detailed timing takes 18. With
// 40 bytes of data blocks 83 remain, and 83 / 18 gives 4 slots; once the 32-byte block is gone 115
// remain, enough for 6 slots (108 bytes).
TEST_F(ExtensionBlockDialog, DataBlocksTakeDetailedSlotsAndMoveTheRoomAsTheyAreDeletedAndMoved) {
    // 32 bytes of an unknown extended block and an 8-byte vendor-specific block: 40 bytes.
    const auto block = CEABlock(Join({DataBlock(7, 32, {0x20}), DataBlock(3, 8, {0x56, 0x34, 0x12})}));
    Open(&block);
    // Order matters here: Up moves the vendor-specific block to row 0 and the selection follows
    // it, so row 1 is then the 32-byte block that gets deleted. Deleting clears the selection,
    // shown as -1. Reset of the group brings back both blocks in their first order.
    const Step steps[] = {
        {ExpectText, Detailed(GroupBoxRole), " Detailed resolutions (4 slots left) "},
        {ExpectText, CEAData(GroupBoxRole), " Data blocks (83 bytes left) "},
        {ExpectRowCount, Detailed(ListBoxRole), "", 3},
        {ExpectRowText, Detailed(ListBoxRole), "No detailed resolutions", 0},
        {ExpectRowText, CEAData(ListBoxRole), "Extended (32)", 0},
        {ExpectRowText, CEAData(ListBoxRole), "Vendor-specific data", 1},
        // Blocks without an editor cannot be edited, but delete and move.
        {SelectRow, CEAData(ListBoxRole), "", 1},
        {ExpectEnabled, CEAData(EditRole), "", 0},
        {ExpectEnabled, CEAData(DeleteRole), "", 1},
        {ExpectEnabled, CEAData(DownRole), "", 0},
        {Click, CEAData(UpRole)},
        {ExpectRowText, CEAData(ListBoxRole), "Vendor-specific data", 0},
        {ExpectSelection, CEAData(ListBoxRole), "", 0},
        {ExpectEnabled, CEAData(UpRole), "", 0},
        // Deleting the large block gives the detailed resolutions their slots back.
        {SelectRow, CEAData(ListBoxRole), "", 1},
        {Click, CEAData(DeleteRole)},
        {ExpectSelection, CEAData(ListBoxRole), "", -1},
        {ExpectText, CEAData(GroupBoxRole), " Data blocks (115 bytes left) "},
        {ExpectText, Detailed(GroupBoxRole), " Detailed resolutions (6 slots left) "},
        {ExpectRowCount, Detailed(ListBoxRole), "", 1},
        {ExpectEnabled, CEAData(ResetRole), "", 1},
        {Click, CEAData(ResetRole)},
        {ExpectRowCount, CEAData(ListBoxRole), "", 2},
        {ExpectRowText, CEAData(ListBoxRole), "Extended (32)", 0},
        {ExpectText, Detailed(GroupBoxRole), " Detailed resolutions (4 slots left) "},
    };
    EXPECT_EQ(Driver.RunSteps(Dialog, steps), "");
    EXPECT_EQ(Close(IDCANCEL), CancelCode);
    EXPECT_TRUE(Output().empty());
}

TEST_F(ExtensionBlockDialog, DeletingTheHDMISupportBlockClearsTheYCbCrFlagsAndResetRestoresThem) {
    // Tag 3 marks a vendor-specific block, and 6 bytes is the total with its header byte. The
    // first three payload bytes are the HDMI identifier 00-0C-03, low byte first; this makes the
    // row read "HDMI support" instead of "Vendor-specific data".
    const auto block = CEABlock(DataBlock(3, 6, {0x03, 0x0C, 0x00, 0x10, 0x00}));
    Open(&block);
    const Step steps[] = {
        {ExpectRowText, CEAData(ListBoxRole), "HDMI support", 0},
        {SelectRow, CEAData(ListBoxRole), "", 0},
        {Click, CEAData(DeleteRole)},
        {ExpectRowText, CEAData(ListBoxRole), "No data blocks", 0},
        {Click, CEAData(ResetRole)},
        {ExpectRowText, CEAData(ListBoxRole), "HDMI support", 0},
        {ExpectEnabled, CEAData(ResetRole), "", 0},
    };
    EXPECT_EQ(Driver.RunSteps(Dialog, steps), "");
    // Reset brought the flags back with the block: nothing differs from the block as read.
    EXPECT_FALSE(Driver.IsEnabled(Dialog, ExtensionResetButton));
    // The reset above undid the first deletion, so the block is deleted once more to have the
    // cleared state written by OK.
    const Step deleteAgain[] = {{SelectRow, CEAData(ListBoxRole), "", 0}, {Click, CEAData(DeleteRole)}};
    EXPECT_EQ(Driver.RunSteps(Dialog, deleteAgain), "");
    EXPECT_EQ(Close(IDOK), OkCode);
    const std::vector<uint8_t> output = Output();
    ASSERT_EQ(output.size(), 128u);
    // Bits 0x20 and 0x10 of byte 3 are the YCbCr 4:4:4 and 4:2:2 flags of CEA-861.
    EXPECT_EQ(output[3] & 0x30, 0);
    // Byte 2 is the offset at which detailed timings start. With no data blocks they would follow
    // the 4 header bytes directly, hence 4.
    EXPECT_EQ(output[2], 4);
}

// Copy and Paste depend on comparing the block with the copy, and Reset on comparing it with the
// block as opened. Right after Copy the two are equal, so both Copy and Paste are disabled;
// changing the kind enables Paste and Reset, and pasting makes the block equal to both again.
TEST_F(ExtensionBlockDialog, CopyPasteAndResetOfTheWholeBlock) {
    const auto block = CEABlock(DataBlock(3, 6, {0x03, 0x0C, 0x00, 0x10, 0x00}));
    Open(&block);
    ASSERT_TRUE(Driver.Click(Dialog, ExtensionCopyButton));
    const Step copied[] = {
        {ExpectEnabled, ExtensionCopyButton, "", 0},
        {ExpectEnabled, ExtensionPasteButton, "", 0},
    };
    EXPECT_EQ(Driver.RunSteps(Dialog, copied), "");
    SelectKind(ExtensionBlockClass::DisplayID);
    const Step pasted[] = {
        {ExpectEnabled, ExtensionPasteButton, "", 1},
        {ExpectEnabled, ExtensionResetButton, "", 1},
        {Click, ExtensionPasteButton},
        {ExpectText, ExtensionTypeComboBox, "CEA-861"},
        {ExpectRowText, CEAData(ListBoxRole), "HDMI support", 0},
        {ExpectEnabled, ExtensionPasteButton, "", 0},
        {ExpectEnabled, ExtensionResetButton, "", 0},
        {SelectRow, CEAData(ListBoxRole), "", 0},
        {Click, CEAData(DeleteAllRole)},
        {ExpectRowText, CEAData(ListBoxRole), "No data blocks", 0},
        {Click, ExtensionResetButton},
        {ExpectRowText, CEAData(ListBoxRole), "HDMI support", 0},
    };
    EXPECT_EQ(Driver.RunSteps(Dialog, pasted), "");
    EXPECT_TRUE(IsShown(CEAData(ListBoxRole)));
    EXPECT_EQ(Close(IDOK), OkCode);
    // The block as read (in its normalised form), with the YCbCr flags that Delete all had cleared.
    ExtensionBlockClass read;
    ASSERT_TRUE(read.Read(block.data(), EDIDLayout::BlockSize));
    std::vector<uint8_t> expected(EDIDLayout::BlockSize);
    ASSERT_TRUE(read.Write(expected.data(), EDIDLayout::BlockSize));
    // Makes sure the expected bytes do carry the flags; without this the comparison below could
    // pass with the flags missing on both sides.
    EXPECT_EQ(expected[3], 0x30);
    EXPECT_EQ(Output(), expected);
}

// Follows one data block through the whole chain: the type chooser, the topology dialog, the list
// of the main dialog, the written file, and back through ExtensionBlockClass.
TEST_F(ExtensionBlockDialog, ATiledDisplayTopologyAddedToADisplayIDBlockIsStoredOnOK) {
    Open(nullptr);
    SelectKind(ExtensionBlockClass::DisplayID);
    HWND add = OpenDialog(Dialog, DIDData(AddRole));
    ASSERT_NE(add, nullptr);
    const Step choose[] = {
        {ExpectText, AddType(0), "Detailed resolutions"},
        {ExpectText, AddType(1), "Tiled display topology"},
        {ExpectEnabled, AddType(0), "", 1},
        {ExpectEnabled, AddType(1), "", 1},
        {ExpectChecked, AddType(0), "", 1},
        {Click, AddType(1)},
        {ExpectChecked, AddType(1), "", 1},
        {ExpectChecked, AddType(0), "", 0},
    };
    EXPECT_EQ(Driver.RunSteps(add, choose), "");
    ASSERT_TRUE(Driver.Screenshot(add, "add-displayid-data-block"));
    ASSERT_TRUE(Driver.ClickToClose(add, IDOK));
    // OK in the chooser does not add anything by itself; it leads to the editor of the chosen
    // type, which is a new window to wait for.
    HWND tiled = Driver.WaitForWindow("#32770", Dialog);
    ASSERT_NE(tiled, nullptr);
    using namespace ExtensionDialogIds::TiledTopology;
    // Each radio button id is the id of button 0 plus the value it stands for, so these three
    // expect the value 1. Clicking button 3 below is read back at the end as the value 3.
    const Step opened[] = {
        {ExpectChecked, PhysicalEnclosuresRadioButton0 + 1, "", 1},
        {ExpectChecked, SingleTileBehaviorRadioButton0 + 1, "", 1},
        {ExpectChecked, MultipleTileBehaviorRadioButton0 + 1, "", 1},
        {ExpectText, HTiles, "1"},
        {ExpectText, VTiles, "1"},
        {ExpectText, HLocation, "1"},
        {ExpectText, VLocation, "1"},
        {ExpectText, HSize, "1920"},
        {ExpectText, VSize, "1080"},
        {ExpectText, PixelMultiplier, "0"},
        {ExpectText, LeftBezelSize, "0"},
        {ExpectText, ProductID, "ABC1234"},
        {ExpectEnabled, ProductIDResetButton, "", 0},
        {ExpectText, SerialID, "12345"},
        {ExpectEnabled, IDOK, "", 1},
    };
    EXPECT_EQ(Driver.RunSteps(tiled, opened), "");
    ASSERT_TRUE(Driver.Screenshot(tiled, "tiled-display-topology"));
    // Every bad value is followed by a good one for the same field before the next field is tried,
    // so a disabled OK can be put down to a single field. The limits are tried at their edges:
    // 65536 is accepted as a size, 65 is refused as a tile count, six characters are too few for
    // the product ID, and the serial ID stops at 4294967295, the largest 32-bit number. Location 4
    // is accepted with 3 tiles.
    const Step edits[] = {
        {Type, HSize, ""},
        {ExpectEnabled, IDOK, "", 0},
        {Type, HSize, "0"},
        {ExpectEnabled, IDOK, "", 0},
        {Type, HSize, "65536"},
        {ExpectEnabled, IDOK, "", 1},
        {Type, HTiles, "65"},
        {ExpectEnabled, IDOK, "", 0},
        {Type, HTiles, "3"},
        {Type, HLocation, "4"},
        {ExpectEnabled, IDOK, "", 1},
        {Type, ProductID, "ABC123"},
        {ExpectEnabled, IDOK, "", 0},
        {Type, ProductID, "XYZ9876"},
        {ExpectEnabled, IDOK, "", 1},
        {ExpectEnabled, ProductIDResetButton, "", 1},
        {Click, ProductIDResetButton},
        {ExpectText, ProductID, "ABC1234"},
        {ExpectEnabled, ProductIDResetButton, "", 0},
        {Type, SerialID, "4294967296"},
        {ExpectEnabled, IDOK, "", 0},
        {Type, SerialID, ""},
        {ExpectEnabled, IDOK, "", 0},
        {Type, SerialID, "4294967295"},
        {ExpectEnabled, IDOK, "", 1},
        {Click, SingleTileBehaviorRadioButton0 + 3},
        {ExpectChecked, SingleTileBehaviorRadioButton0 + 1, "", 0},
    };
    EXPECT_EQ(Driver.RunSteps(tiled, edits), "");
    // A letter typed without Shift comes out upper case.
    ASSERT_TRUE(Driver.Focus(tiled, ProductID));
    ASSERT_TRUE(Driver.Type(tiled, ProductID, "ABC123"));
    // An empty selection at position 6 puts the caret behind the sixth character, so the posted
    // letter is appended and replaces nothing.
    SendMessageA(GetDlgItem(tiled, ProductID), EM_SETSEL, 6, 6);
    PostMessageA(GetDlgItem(tiled, ProductID), WM_CHAR, 'f', 1);
    // PostMessage returns before the character is handled, so the text is polled for up to 50 x 20
    // ms, about one second. If it never changes, the next check fails.
    for (int32_t i = 0; i < 50 && Driver.GetText(tiled, ProductID) == "ABC123"; i++) Sleep(20);
    EXPECT_EQ(Driver.GetText(tiled, ProductID), "ABC123F");
    EXPECT_TRUE(Driver.IsEnabled(tiled, IDOK));
    ASSERT_TRUE(Driver.Focus(tiled, IDCANCEL));
    Accept(Driver, tiled);
    // The new block is selected on its own, and its 25 bytes reduce the room from 121 to 96.
    const Step added[] = {
        {ExpectRowText, DIDData(ListBoxRole), "Tiled display topology", 0},
        {ExpectSelection, DIDData(ListBoxRole), "", 0},
        {ExpectText, DIDData(GroupBoxRole), " Data blocks (96 bytes left) "},
        {ExpectEnabled, DIDData(EditRole), "", 1},
    };
    EXPECT_EQ(Driver.RunSteps(Dialog, added), "");
    ASSERT_TRUE(Driver.Screenshot(Dialog, "extension-block-displayid"));
    EXPECT_EQ(Close(IDOK), OkCode);

    const std::vector<uint8_t> output = Output();
    ASSERT_EQ(output.size(), 128u);
    // Byte 0 is the extension tag, and 0x70 stands for DisplayID.
    EXPECT_EQ(output[0], 0x70);
    EXPECT_EQ(output[5], 0x12);  // the data block's tag behind the section header
    ExtensionBlockClass stored;
    ASSERT_TRUE(stored.Read(output.data(), EDIDLayout::BlockSize));
    ASSERT_EQ(stored.GetKind(), ExtensionBlockClass::DisplayID);
    ASSERT_EQ(stored.GetDIDDataList().GetCount(), 1);
    TiledDisplayTopologyClass topology;
    ASSERT_TRUE(stored.GetDIDDataList().Get(0, topology));
    EXPECT_EQ(topology.Get(TiledDisplayTopologyClass::SingleTileBehavior), 3);
    EXPECT_EQ(topology.Get(TiledDisplayTopologyClass::HTiles), 3);
    EXPECT_EQ(topology.Get(TiledDisplayTopologyClass::HLocation), 4);
    // 65536 does not fit in 16 bits as it stands, so this also shows that the largest size
    // survives being written and read.
    EXPECT_EQ(topology.Get(TiledDisplayTopologyClass::HSize), 65536);
    EXPECT_EQ(topology.Get(TiledDisplayTopologyClass::VSize), 1080);
    EXPECT_STREQ(topology.GetProductID(), "ABC123F");
    EXPECT_EQ(topology.GetSerialID(), 4294967295);
}

TEST_F(ExtensionBlockDialog, DisplayIDDetailedResolutionsGetTheBudgetOfTheFreeBytes) {
    // 100 bytes of data blocks leave 21: no room for a tiled display topology, nor for a timing.
    const auto block = DisplayIDBlock(4);
    Open(&block);
    EXPECT_EQ(Driver.GetText(Dialog, DIDData(GroupBoxRole)), " Data blocks (21 bytes left) ");
    HWND add = OpenDialog(Dialog, DIDData(AddRole));
    ASSERT_NE(add, nullptr);
    // The tiled display topology needs 25 bytes and only 21 are free. Detailed resolutions stay
    // available because a block of them without timings takes just 3 bytes.
    const Step choose[] = {
        {ExpectEnabled, AddType(0), "", 1},
        {ExpectEnabled, AddType(1), "", 0},
        {ExpectEnabled, IDOK, "", 1},
    };
    EXPECT_EQ(Driver.RunSteps(add, choose), "");
    ASSERT_TRUE(Driver.ClickToClose(add, IDOK));
    HWND list = Driver.WaitForWindow("#32770", Dialog);
    ASSERT_NE(list, nullptr);
    // Of the 21 free bytes 3 go to the header of the data block itself, and the remaining 18 are
    // less than the 20 of one timing. OK stays enabled, so an empty block can be accepted.
    const Step empty[] = {
        {ExpectText, DIDDetailedControl(GroupBoxRole), " Detailed resolutions (no space left) "},
        {ExpectRowText, DIDDetailedControl(ListBoxRole), "No detailed resolutions", 0},
        {ExpectEnabled, DIDDetailedControl(ListBoxRole), "", 0},
        {ExpectEnabled, DIDDetailedControl(AddRole), "", 0},
        {ExpectEnabled, IDOK, "", 1},
    };
    EXPECT_EQ(Driver.RunSteps(list, empty), "");
    ASSERT_TRUE(Driver.Screenshot(list, "displayid-detailed-resolutions"));
    Accept(Driver, list);
    const Step added[] = {
        {ExpectRowCount, DIDData(ListBoxRole), "", 5},
        {ExpectRowText, DIDData(ListBoxRole), "Detailed resolutions", 4},
        {ExpectSelection, DIDData(ListBoxRole), "", 4},
        {ExpectText, DIDData(GroupBoxRole), " Data blocks (18 bytes left) "},
        // Moving the new block up and cancelling leaves the block as it was.
        {Click, DIDData(UpRole)},
        {ExpectRowText, DIDData(ListBoxRole), "Detailed resolutions", 3},
    };
    EXPECT_EQ(Driver.RunSteps(Dialog, added), "");
    EXPECT_EQ(Close(IDCANCEL), CancelCode);
    EXPECT_TRUE(Output().empty());
}

// An empty block has 121 bytes, and the header of the data block takes 3. The other 118 hold five
// timings of 20 bytes, with 18 left over.
TEST_F(ExtensionBlockDialog, ANewDisplayIDDetailedResolutionsBlockHasRoomForFiveTimings) {
    Open(nullptr);
    SelectKind(ExtensionBlockClass::DisplayID);
    HWND add = OpenDialog(Dialog, DIDData(AddRole));
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(Driver.ClickToClose(add, IDOK));
    HWND list = Driver.WaitForWindow("#32770", Dialog);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Driver.GetText(list, DIDDetailedControl(GroupBoxRole)),
              " Detailed resolutions (5 slots left) ");
    EXPECT_TRUE(Driver.IsEnabled(list, DIDDetailedControl(ListBoxRole)));
    ASSERT_TRUE(Driver.Click(list, IDCANCEL));
    EXPECT_TRUE(Driver.WaitForClose(list));
    // Cancelling the editor after OK in the chooser must leave the list untouched, so the
    // placeholder row is still there.
    EXPECT_EQ(Driver.GetRowText(Dialog, DIDData(ListBoxRole), 0), "No data blocks");
    EXPECT_EQ(Close(IDCANCEL), CancelCode);
}

TEST_F(ExtensionBlockDialog, EveryKindRepaintsWhatItShowsHidesAndMovesAndResetPassesTheFocusOn) {
    Open(nullptr);
    // From the type list; Paste, Reset and the buttons of the empty lists are disabled.
    const std::vector<int32_t> walk = {ExtensionCopyButton,
                                       Detailed(ListBoxRole),
                                       Detailed(AddRole),
                                       CEAData(ListBoxRole),
                                       CEAData(AddRole),
                                       IDOK,
                                       IDCANCEL,
                                       ExtensionTypeComboBox};
    // One Tab press for each entry; the last one has to come back to the type list, which proves
    // that the walk closes into a circle and skips nothing.
    EXPECT_EQ(Driver.WalkTabs(Dialog, static_cast<int32_t>(walk.size())), walk);
    // The dialog opens as CEA-861, so that kind comes last and each selection is a real change. It
    // also leaves the dialog on a kind other than VTBEXT, which the reset steps below need.
    for (int32_t kind : {ExtensionBlockClass::VTBEXT, ExtensionBlockClass::DisplayID,
                         ExtensionBlockClass::Default, ExtensionBlockClass::CEA861}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const Step steps[] = {{SelectItem, ExtensionTypeComboBox, "", kind},
                              {ExpectRedrawn, ExtensionTypeComboBox}};
        EXPECT_EQ(Driver.RunSteps(Dialog, steps), "");
    }
    // Reset brings back the kind and disables itself; the focus goes on and Escape still cancels.
    const Step reset[] = {
        {SelectItem, ExtensionTypeComboBox, "", ExtensionBlockClass::VTBEXT},
        {Click, ExtensionResetButton},
        {ExpectEnabled, ExtensionResetButton, "", 0},
        {ExpectFocusUsable, 0},
        {ExpectDefault, ExtensionResetButton, "", 0},
    };
    EXPECT_EQ(Driver.RunSteps(Dialog, reset), "");
    EXPECT_TRUE(Driver.PressKeyOnFocus(Dialog, VK_ESCAPE));
    // Escape itself closes the dialog, so the exit code is awaited directly instead of through
    // Close(), which would click a button.
    EXPECT_EQ(Driver.WaitForExit(ExitTimeoutMs), CancelCode);
}

// In a standard dialog Enter presses the default button, which could close the window. The list
// has to take the key itself and open the editor of the selected row.
TEST_F(ExtensionBlockDialog, EnterOnADataBlockRowEditsItAndKeepsTheDialogOpen) {
    const auto block = CEABlock(DataBlock(3, 6, {0x03, 0x0C, 0x00, 0x10, 0x00}));
    Open(&block);
    ASSERT_TRUE(Driver.Focus(Dialog, CEAData(ListBoxRole)));
    ASSERT_TRUE(Driver.SelectRow(Dialog, CEAData(ListBoxRole), 0));
    ASSERT_TRUE(Driver.PressKey(Dialog, CEAData(ListBoxRole), VK_RETURN));
    HWND support = Driver.WaitForWindow("#32770", Dialog);
    ASSERT_NE(support, nullptr);
    ASSERT_TRUE(Driver.ClickToClose(support, IDCANCEL));
    // Lets the dialog work off its pending messages first; a close still waiting in the queue
    // would otherwise go unnoticed by the next check.
    ASSERT_TRUE(Driver.WaitForIdle(Dialog));
    EXPECT_TRUE(IsWindow(Dialog));
    EXPECT_EQ(Close(IDCANCEL), CancelCode);
    EXPECT_TRUE(Output().empty());
}
