/*
 * Tests how an EDID extension block is read into editable lists, written back as 128 bytes and
 * described. Blocks are put together byte by byte, usually read through Decoded, changed through
 * the lists or the kind, and compared with the bytes written. One object serves all kinds: reading
 * a block empties the lists of the other kinds, while changing the kind keeps them as long as they
 * fit. Copy and Paste share one clipboard across the process, so tests that depend on its first
 * state must reset it.
 */
#include "model/ExtensionBlockClass.h"

#include <gtest/gtest.h>

#include <string>

#include "DataBlockBytes.h"
#include "ExtensionBlockTestSupport.h"
#include "model/Blank.h"

namespace {

using E = ExtensionBlockClass;

// Uses EXPECT_TRUE because a fatal assertion cannot return from a constructor. A failed read is
// therefore reported, but the test goes on with the object.
struct Decoded {
    explicit Decoded(const Block& block) { EXPECT_TRUE(Extension.Read(block.data(), EDIDLayout::BlockSize)); }
    E Extension;
};

// The first byte of a data block holds its tag in the top three bits and the number of bytes that
// follow in the low five: 0x23 is tag 1 with 3 bytes. Changing the length of one of these vectors
// means changing that byte too.
const std::vector<uint8_t> Audio = {0x23, 0x09, 0x7F, 0x07};
const std::vector<uint8_t> HDMI = {0x65, 0x03, 0x0C, 0x00, 0x10, 0x00};
const std::vector<uint8_t> HDMI2 = {0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x00, 0x00};
const std::vector<uint8_t> Speaker = {0x83, 0x01, 0x00, 0x00};
const std::vector<uint8_t> Underscan = {0xE2, 0x00, 0x08};
// A serial number display descriptor, as a CEA-861 block may hold among its timings.
const std::vector<uint8_t> SerialDescriptor = {0x00, 0x00, 0x00, 0xFF, 0x00, 'S',  'N',  '1',  '2',
                                               '3',  0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};

// A CEA-861 block of the given revision and flags with data blocks and n copies of the descriptor.
Block CEABlock(const std::vector<std::vector<uint8_t>>& dataBlocks, int descriptors, uint8_t flags = 0,
               uint8_t revision = 3) {
    Block block = MakeBlock({0x02, revision, 0, flags});
    size_t p = 4;
    for (const auto& data : dataBlocks) {
        Put(block, p, data);
        p += data.size();
    }
    // The offset is known only after the data blocks are placed: Audio and HDMI take 4 + 6 bytes,
    // so it is 14, and the descriptors go to bytes 14, 32 and so on. Without descriptors it still
    // marks the end of the data blocks.
    block[2] = static_cast<uint8_t>(p);
    for (int i = 0; i < descriptors; i++, p += 18) Put(block, p, NormalDescriptor());
    return block;
}

std::vector<uint8_t> DataBytes(size_t size) {
    // One vendor-specific block of size bytes (at most 32).
    std::vector<uint8_t> block(size, 0x11);
    // The length field leaves out the header byte itself, so 32 bytes give 0x7F and 1 byte gives
    // 0x60. Size must be at least 1.
    block[0] = static_cast<uint8_t>(0x60 | (size - 1));
    return block;
}

}  // namespace

TEST(ExtensionBlockClass, ANewBlockIsAnEmptyCEA861Block) {
    E extension;
    EXPECT_EQ(Written(extension), MakeBlock({0x02, 0x03, 0x04, 0x00}));
    EXPECT_EQ(Description(extension), "CEA-861: 0 detailed resolutions, 0 data blocks");
    EXPECT_EQ(extension.GetKind(), E::CEA861);
    // Bytes 4 to 126 are free: 123 bytes between the four header bytes and the checksum byte.
    EXPECT_EQ(extension.GetFreeBytes(), 123);
    EXPECT_FALSE(extension.CanReset());
}

TEST(ExtensionBlockClass, ReadAndWriteNeedAWholeBlock) {
    E extension;
    Block block = MakeBlock({0x70});
    EXPECT_FALSE(extension.Read(nullptr, 128));
    // A null pointer or a size one byte short is refused before anything changes: the kind stays
    // CEA-861 although the block's tag is 0x70, and the failed writes below leave the buffer as it
    // was.
    EXPECT_FALSE(extension.Read(block.data(), 127));
    EXPECT_EQ(extension.GetKind(), E::CEA861);
    EXPECT_FALSE(extension.Write(nullptr, 128));
    EXPECT_FALSE(extension.Write(block.data(), 127));
    EXPECT_EQ(block, MakeBlock({0x70}));
}

TEST(ExtensionBlockClass, CEA861LayoutAndDerivedFlags) {
    // Revision 3; the flags as read, although they disagree with the data blocks and the timings.
    Block expected = CEABlock({Audio, HDMI}, 2, 0x3F);
    // Read with revision 1 but expected back with revision 3. The flags 0x3F lack the 0x40 that
    // the audio block would call for, and they still come back unchanged.
    const Decoded decoded(CEABlock({Audio, HDMI}, 2, 0x3F, 1));
    EXPECT_EQ(Written(decoded.Extension), expected);
    EXPECT_EQ(decoded.Extension.GetBlock(), expected);  // normalised right after reading
    EXPECT_EQ(Description(decoded.Extension), "CEA-861: 2 detailed resolutions, 2 data blocks (HDMI)");
    EXPECT_EQ(Decoded(expected).Extension.GetBlock(), expected);
}

TEST(ExtensionBlockClass, CEA861FlagsAreDerivedFromTheDataBlocks) {
    struct Case {
        const char* Name;
        std::vector<std::vector<uint8_t>> Data;
        uint8_t FlagsRead, FlagsDerived;
        const char* Suffix;
    };
    // The derived flags add up from 0x40 for audio or speaker blocks, 0x80 for underscan, and 0x20
    // and 0x10 for the YCbCr formats, which count only beside an HDMI block. The last row gives
    // 0x80 + 0x40 + 0x30 = 0xF0. An HDMI 2.0 block alone brings neither the formats nor the
    // suffix.
    const Case cases[] = {
        {"nothing to derive from", {}, 0xFF, 0x00, ""},
        {"audio", {Audio}, 0x00, 0x40, ""},
        {"speaker setup", {Speaker}, 0x00, 0x40, ""},
        {"underscan", {Underscan}, 0x00, 0x80, ""},
        {"HDMI keeps 4:4:4 only", {HDMI}, 0x2F, 0x20, " (HDMI)"},
        {"HDMI keeps 4:2:2 only", {HDMI}, 0x10, 0x10, " (HDMI)"},
        {"HDMI 2.0 without HDMI", {HDMI2}, 0x30, 0x00, ""},
        {"HDMI and HDMI 2.0", {HDMI, HDMI2, Audio, Underscan}, 0x30, 0xF0, " (HDMI 2.0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A block as read keeps its flags.
        const Decoded decoded(CEABlock(c.Data, 0, c.FlagsRead, 2));
        const Block out = Written(decoded.Extension);
        EXPECT_EQ(out[1], 3);
        EXPECT_EQ(out[3], c.FlagsRead);
        EXPECT_EQ(Description(decoded.Extension), "CEA-861: 0 detailed resolutions, " +
                                                      std::to_string(c.Data.size()) + " data block" +
                                                      (c.Data.size() == 1 ? "" : "s") + c.Suffix);
        // A block that was not read derives them from its data blocks and colour formats.
        E fresh;
        for (const auto& data : c.Data)
            ASSERT_TRUE(fresh.GetCEADataList().Add(DataBlockBytes::RawItem(data)));
        // The colour formats are filled from the same byte as above, so the two results differ
        // only by whether the flags were read with a block or derived.
        fresh.GetColorFormats().ReadFlags(c.FlagsRead);
        EXPECT_EQ(Written(fresh)[3], c.FlagsDerived);
    }
}

TEST(ExtensionBlockClass, YCbCrFlagsGoWithTheHDMISupportBlock) {
    Decoded decoded(CEABlock({Audio, HDMI}, 0, 0x60));
    CEADataListClass& data = decoded.Extension.GetCEADataList();
    EXPECT_TRUE(decoded.Extension.GetColorFormats().GetYCbCr444());
    EXPECT_FALSE(decoded.Extension.GetColorFormats().GetYCbCr422());
    // Index 1 is the HDMI block. Removing it drops 0x20 from 0x60, although the colour formats had
    // been read as 4:4:4.
    ASSERT_TRUE(data.Delete(1));
    EXPECT_EQ(Written(decoded.Extension)[3], 0x40);  // basic audio as read, no YCbCr without HDMI

    // Without an HDMI support block the flags are not read into the colour formats, but kept; an
    // HDMI support block added derives them from the (empty) colour formats.
    Decoded plain(CEABlock({Audio}, 0, 0x30));
    EXPECT_EQ(plain.Extension.GetBlock()[3], 0x30);
    EXPECT_FALSE(plain.Extension.GetColorFormats().GetYCbCr444());
    ASSERT_TRUE(plain.Extension.GetCEADataList().Add(DataBlockBytes::RawItem(HDMI)));
    EXPECT_EQ(Written(plain.Extension)[3], 0x00);
}

TEST(ExtensionBlockClass, CEA861OffsetByte) {
    struct Case {
        const char* Name;
        Block Input;
        int32_t Detailed, DataBlocks;
        uint8_t Offset;
    };
    Block noOffset = CEABlock({Audio}, 2);
    noOffset[2] = 0;
    Block smallOffset = CEABlock({Audio}, 2);
    smallOffset[2] = 3;
    // Past the block: all of bytes 4 to 126 are data blocks, the last one at byte 124.
    Block pastTheEnd = MakeBlock({0x02, 0x03, 200, 0x00});
    // Audio fills bytes 4 to 7 and the last block bytes 124 to 126, with zeros between them. Both
    // are found, and writing closes the gap, so the new offset is 4 + 4 + 3 = 11. The offsets 0
    // and 3 instead yield neither data blocks nor timings.
    Put(pastTheEnd, 4, Audio);
    Put(pastTheEnd, 124, {0x42, 0x10, 0x04});
    Block offset127 = pastTheEnd;
    offset127[2] = 127;
    Block descriptorsOnly = CEABlock({}, 6);
    const Case cases[] = {
        {"offset 0", noOffset, 0, 0, 4},        {"offset 3", smallOffset, 0, 0, 4},
        {"offset 200", pastTheEnd, 0, 2, 11},   {"offset 127", offset127, 0, 2, 11},
        {"offset 4", descriptorsOnly, 6, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Decoded decoded(c.Input);
        EXPECT_EQ(decoded.Extension.GetDetailedList().GetCount(), c.Detailed);
        EXPECT_EQ(decoded.Extension.GetCEADataList().GetCount(), c.DataBlocks);
        EXPECT_EQ(Written(decoded.Extension)[2], c.Offset);
    }
}

TEST(ExtensionBlockClass, NothingIsCarriedOverFromAnEarlierBlock) {
    E extension;
    Block full = CEABlock({Audio, HDMI}, 3, 0x70);
    // The serial number goes into the fourth slot, at byte 14 + 54 = 68. It has to survive the
    // first round trip and be gone after the empty block is read.
    Put(full, full[2] + 3 * 18, SerialDescriptor);
    ASSERT_TRUE(extension.Read(full.data(), 128));
    ASSERT_EQ(Written(extension), full);
    Block empty = MakeBlock({0x02, 0x03, 0x00, 0x00});
    ASSERT_TRUE(extension.Read(empty.data(), 128));
    EXPECT_EQ(Written(extension), MakeBlock({0x02, 0x03, 0x04, 0x00}));
    EXPECT_FALSE(extension.GetColorFormats().GetYCbCr444());

    // The lists of other kinds are emptied as well.
    const Block displayID = MakeBlock({0x70, 0x12, 0x00});
    ASSERT_TRUE(extension.Read(full.data(), 128));
    ASSERT_TRUE(extension.Read(displayID.data(), 128));
    ASSERT_TRUE(extension.SetKind(E::CEA861));
    EXPECT_EQ(Written(extension), MakeBlock({0x02, 0x03, 0x04, 0x00}));
}

// Whichever way the lists of an earlier block's kind are reached after a block of another kind was
// read, by their getters, a kind change, Paste or Reset, they and their saved states are empty.
TEST(ExtensionBlockClass, ListsOfAnEarlierKindAreEmptyHoweverTheyAreReached) {
    // The section checksum at byte 10 is left at 0, which does not match, and Read is still
    // expected to accept the block.
    const Block displayID = MakeBlock({0x70, 0x12, 0x05, 0x00, 0x00, 0x0C, 0x00, 0x02, 'A', 'B'});
    const Block cea = CEABlock({Audio, HDMI}, 2, 0x30);
    const Block vtb = MakeBlock({0x10, 0x01, 0x00, 0x00, 0x02, 0xD1, 0xC0, 0x81, 0x80});
    // List is a plain function pointer, so the lambdas below must not capture anything. They name
    // ListClass& as their return type because the getters give different list classes.
    struct Case {
        const Block* Earlier;
        const Block* Later;
        ListClass& (*List)(E& extension);
    };
    const Case cases[] = {
        {&displayID, &cea, [](E& e) -> ListClass& { return e.GetDIDDataList(); }},
        {&cea, &vtb, [](E& e) -> ListClass& { return e.GetCEADataList(); }},
        {&vtb, &displayID, [](E& e) -> ListClass& { return e.GetStandardList(); }},
        {&cea, &displayID, [](E& e) -> ListClass& { return e.GetDetailedList(); }},
    };
    for (const Case& c : cases) {
        E extension;
        ASSERT_TRUE(extension.Read(c.Earlier->data(), 128));
        ASSERT_TRUE(extension.Read(c.Later->data(), 128));
        EXPECT_EQ(c.List(extension).GetCount(), 0);
        // An empty list is not enough: if its saved state still held the earlier block's entries,
        // the Reset below would bring them back.
        EXPECT_FALSE(c.List(extension).CanReset());
        ASSERT_TRUE(c.List(extension).Reset());
        EXPECT_EQ(c.List(extension).GetCount(), 0);
    }

    E extension;
    ASSERT_TRUE(extension.Read(cea.data(), 128));
    ASSERT_TRUE(extension.Read(vtb.data(), 128));
    EXPECT_FALSE(extension.GetColorFormats().GetYCbCr444());
    EXPECT_FALSE(extension.GetColorFormats().CanReset());
    ASSERT_TRUE(extension.SetKind(E::CEA861));
    EXPECT_EQ(Written(extension), MakeBlock({0x02, 0x03, 0x04, 0x00}));
}

TEST(ExtensionBlockClass, PasteAndResetIntoAnEarlierKindKeepItsEmptySavedState) {
    const Block earlier = MakeBlock({0x70, 0x12, 0x05, 0x00, 0x00, 0x0C, 0x00, 0x02, 'A', 'B'});
    const Block pasted = MakeBlock({0x70, 0x12, 0x05, 0x00, 0x00, 0x0D, 0x00, 0x02, 'C', 'D'});
    const Block cea = CEABlock({Audio}, 1);
    E extension;
    ASSERT_TRUE(extension.Read(earlier.data(), 128));
    ASSERT_TRUE(extension.Read(cea.data(), 128));
    Decoded source(pasted);
    ASSERT_TRUE(source.Extension.Copy());
    // Paste switches the kind from CEA-861 to DisplayID and fills a list whose saved state has to
    // stay empty. Neither the earlier block's data nor the pasted data may become what that list
    // resets to.
    ASSERT_TRUE(extension.Paste());
    ASSERT_EQ(extension.GetKind(), E::DisplayID);
    EXPECT_EQ(Written(extension), Written(source.Extension));
    // The list's Reset returns to the state the block was read with: no data blocks.
    ASSERT_TRUE(extension.GetDIDDataList().Reset());
    EXPECT_EQ(extension.GetDIDDataList().GetCount(), 0);

    // The block's Reset goes back to the CEA-861 block; its lists were never stale.
    ASSERT_TRUE(extension.Reset());
    EXPECT_EQ(Written(extension), Written(Decoded(cea).Extension));
    EXPECT_FALSE(extension.GetCEADataList().CanReset());
}

TEST(ExtensionBlockClass, VTBEXTLayout) {
    const std::vector<uint8_t> d = NormalDescriptor();
    const std::vector<uint8_t> codes = {0xD1, 0xC0, 0x81, 0x80, 0xA9, 0x40, 0xB3, 0x00};
    // Bytes 2 to 4 count the timings, the coordinated codes and the standard codes, which follow
    // in that order with 18, 3 and 2 bytes per entry. Two timings fill bytes 5 to 40, three
    // coordinated codes bytes 41 to 49, and four standard codes start at byte 50.
    Block input = MakeBlock({0x10, 0x01, 2, 3, 4});
    Put(input, 5, d);
    Put(input, 23, d);
    Put(input, 41, {0xAA, 0xBB, 0xCC, 0xAA, 0xBB, 0xCC, 0xAA, 0xBB, 0xCC});
    Put(input, 50, codes);
    // The coordinated timing codes come back as read, between the timings and the standard codes.
    Decoded decoded(input);
    EXPECT_EQ(Written(decoded.Extension), input);
    EXPECT_EQ(Description(decoded.Extension), "VTB-EXT: 2 detailed resolutions, 4 standard resolutions");
    // 122 is the room from byte 5 to byte 126. The 9 bytes of coordinated codes are not
    // subtracted, since they give way to new entries.
    EXPECT_EQ(decoded.Extension.GetFreeBytes(), 122 - 36 - 8);
    // Timings added into the room that the codes take make them yield.
    DetailedResolutionClass timing;
    ASSERT_TRUE(timing.Read(d.data(), 18));
    Decoded grown(input);
    // Six timings and four standard codes need 108 + 8 = 116 of the 122 bytes. The 6 left cannot
    // hold the 9 bytes of coordinated codes, so their count becomes 0 and the standard codes move
    // up to byte 113.
    for (int i = 0; i < 4; i++) ASSERT_TRUE(grown.Extension.GetDetailedList().Add(timing));
    EXPECT_EQ(Written(grown.Extension)[3], 0);
    EXPECT_EQ(Written(grown.Extension)[5 + 6 * 18], codes[0]);

    // Counts that reach past byte 126 are cut.
    Block overfull = MakeBlock({0x10, 0x01, 7, 0, 61});
    for (int i = 0; i < 6; i++) Put(overfull, 5 + 18 * i, d);  // a seventh would not fit
    Decoded cut(overfull);
    EXPECT_EQ(cut.Extension.GetDetailedList().GetCount(), 6);
    EXPECT_EQ(cut.Extension.GetStandardList().GetCount(), 0);
    EXPECT_EQ(Written(cut.Extension)[2], 6);

    // Coordinated timings that end at byte 124 leave one code at bytes 125 and 126; one more leaves none.
    for (const auto& [coordinated, codesRead] : {std::pair{40, 1}, std::pair{41, 0}}) {
        // The count asks for two standard codes in both rounds, so it is the end of the block that
        // limits what is read.
        Block late = MakeBlock({0x10, 0x01, 0, static_cast<uint8_t>(coordinated), 2});
        Put(late, 125, {0xD1, 0xC0});
        EXPECT_EQ(Decoded(late).Extension.GetStandardList().GetCount(), codesRead) << coordinated;
    }
}

TEST(ExtensionBlockClass, DisplayIDSection) {
    // The version and product type as read; the extension count 0.
    Block expectedEmpty = MakeBlock({0x70, 0x13, 0x00, 0x05, 0x00, 0xE8});
    // The input's checksum 0x33 is wrong and its extension count is 1. Reading accepts both,
    // clears the count and makes the checksum anew: 0x13 + 0x05 = 0x18 gives 0xE8.
    EXPECT_EQ(Decoded(MakeBlock({0x70, 0x13, 0x00, 0x05, 0x01, 0x33})).Extension.GetBlock(), expectedEmpty);

    Block input = MakeBlock({0x70, 0x20, 9, 0x03, 0x01});
    // The section length of 9 covers a block of 3 + 1 bytes and one of 3 + 2. The 0x99 lies behind
    // them in the checksum's place, so it must be replaced, not read as data.
    Put(input, 5, {0x7F, 0x00, 0x01, 0xAA, 0x0B, 0x00, 0x02, 0x41, 0x42, 0x99});
    Decoded decoded(input);
    const Block out = Written(decoded.Extension);
    EXPECT_EQ(
        std::vector<uint8_t>(out.begin(), out.begin() + 14),
        (std::vector<uint8_t>{0x70, 0x20, 9, 0x03, 0, 0x7F, 0x00, 0x01, 0xAA, 0x0B, 0x00, 0x02, 0x41, 0x42}));
    uint8_t sum = 0;
    for (int i = 1; i <= 14; i++) sum = static_cast<uint8_t>(sum + out[i]);
    EXPECT_EQ(sum, 0);
    // Everything behind the section is zero, byte 127 included: the written block does not carry
    // its own block checksum.
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 15, out.end()), std::vector<uint8_t>(113, 0));
    EXPECT_EQ(Description(decoded.Extension), "DisplayID: 2 data blocks");
    EXPECT_EQ(decoded.Extension.GetFreeBytes(), 112);
    EXPECT_EQ(decoded.Extension.GetDIDDataList().GetMaxBytes(), 121);

    // A length above 121 reads 121 bytes: the last block is cut at byte 125.
    Block long_ = MakeBlock({0x70, 0x12, 200});
    // The data block claims 128 bytes. A section can hold 121, from byte 5 to byte 125, and 3 of
    // them are the header, which leaves 118.
    Put(long_, 5, {0x7F, 0x00, 0x80});
    const Decoded cut(long_);
    EXPECT_EQ(cut.Extension.GetBlock()[2], 121);
    EXPECT_EQ(cut.Extension.GetBlock()[7], 118);
}

TEST(ExtensionBlockClass, KindsByTag) {
    struct Case {
        uint8_t Tag;
        int32_t Kind;
        const char* Description;
        bool Data;
    };
    const Case cases[] = {
        {0x00, E::Default, "Default extension block", false},
        {0x20, -1, "EDID 2.0 extension block", false},
        {0x40, -1, "DI-EXT: Display Information", false},
        {0x50, -1, "LS-EXT: Localized String", false},
        {0x60, -1, "DPVL-EXT: Digital Packet Video Link", false},
        {0xF0, -1, "Extension block map", false},
        {0x05, -1, "Other extension block (5)", false},
        {0xFF, -1, "Other extension block (255)", false},
        {0x02, E::CEA861, "CEA-861: 0 detailed resolutions, 0 data blocks", true},
        {0x10, E::VTBEXT, "VTB-EXT: 0 detailed resolutions, 0 standard resolutions", true},
        {0x70, E::DisplayID, "DisplayID: 0 data blocks", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Tag));
        Block input{};
        // A varying fill makes a block kept unchanged distinguishable from one written as zeros.
        for (size_t i = 0; i < input.size(); i++) input[i] = static_cast<uint8_t>(i * 7 + 1);
        input[0] = c.Tag;
        input[2] = 0;  // no data blocks in the known kinds
        input[4] = 0;
        const Decoded decoded(input);
        EXPECT_EQ(decoded.Extension.GetKind(), c.Kind);
        EXPECT_EQ(E::KindOfTag(c.Tag), c.Kind);
        // Default counts as a known kind although it holds no data, so IsKnownKind and IsDataKind
        // differ for it.
        EXPECT_EQ(decoded.Extension.IsKnownKind(), c.Kind >= 0);
        EXPECT_EQ(decoded.Extension.IsDataKind(), c.Data);
        EXPECT_EQ(Description(decoded.Extension), c.Description);
        if (!c.Data) {
            // Default blocks are written as zeros, blocks of no kind unchanged.
            EXPECT_EQ(Written(decoded.Extension), c.Kind < 0 ? input : Block{});
            EXPECT_EQ(decoded.Extension.GetFreeBytes(), 0);
        }
    }
}

TEST(ExtensionBlockClass, KindNames) {
    const char* names[] = {"CEA-861", "VTB-EXT", "DisplayID", "Default"};
    char out[32];
    for (int32_t i = 0; i < 4; i++) {
        ASSERT_TRUE(E::GetKindName(i, out, sizeof out));
        EXPECT_STREQ(out, names[i]);
    }
    EXPECT_FALSE(E::GetKindName(-1, out, sizeof out));
    EXPECT_FALSE(E::GetKindName(4, out, sizeof out));
}

TEST(ExtensionBlockClass, CEA861BudgetIsSharedByDetailedResolutionsAndDataBlocks) {
    struct Case {
        size_t DataBytes;
        int32_t MaxDetailed;
    };
    // The maximum is (123 - data bytes) / 18, rounded down, and the rows sit on both sides of its
    // steps: 15 bytes leave 108, enough for 6, while 16 leave 107, enough for 5.
    const Case cases[] = {{0, 6},  {15, 6}, {16, 5},  {33, 5},  {34, 4},
                          {51, 4}, {52, 3}, {105, 1}, {106, 0}, {123, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DataBytes);
        std::vector<std::vector<uint8_t>> data;
        // Splits the total into blocks of at most 32 bytes, the most one header can describe: 123
        // becomes 32, 32, 32 and 27.
        for (size_t left = c.DataBytes; left > 0; left -= std::min<size_t>(left, 32))
            data.push_back(DataBytes(std::min<size_t>(left, 32)));
        Decoded decoded(CEABlock(data, 0));
        EXPECT_EQ(decoded.Extension.GetDetailedList().GetMaxCount(), c.MaxDetailed);
        EXPECT_EQ(decoded.Extension.GetFreeBytes(), 123 - static_cast<int32_t>(c.DataBytes));
    }

    Decoded six(CEABlock({}, 6));
    EXPECT_EQ(six.Extension.GetCEADataList().GetMaxBytes(), 15);
    EXPECT_EQ(six.Extension.GetFreeBytes(), 15);
    // 108 + 15 = 123 fills the block exactly, so after this neither list may accept another entry.
    EXPECT_TRUE(six.Extension.GetCEADataList().Add(DataBlockBytes::RawItem(DataBytes(15))));
    EXPECT_FALSE(six.Extension.GetCEADataList().CanAdd());
    EXPECT_FALSE(six.Extension.GetDetailedList().CanAdd());
}

TEST(ExtensionBlockClass, TakenSlotCaptions) {
    struct Case {
        const char* Name;
        Block Input;
        std::vector<std::string> Captions;
    };
    Block vtb = MakeBlock({0x10, 0x01, 0, 0, 10});
    for (int i = 0; i < 10; i++) Put(vtb, 5 + 2 * i, {0xD1, 0xC0});
    // Six slots of 18 bytes leave 15 bytes of a CEA-861 block over, and data blocks take those
    // first. With 40 bytes, 25 spill into slots, as 18 and 7. VTB-EXT has 122 - 108 = 14 bytes
    // over, room for 7 standard resolutions, so 3 of 10 spill. The number of timings present does
    // not change the captions.
    const Case cases[] = {
        {"40 data bytes",
         CEABlock({DataBytes(20), DataBytes(20)}, 0),
         {"Data blocks (18 bytes)", "Data blocks (7 bytes)"}},
        {"40 data bytes and 2 descriptors",
         CEABlock({DataBytes(20), DataBytes(20)}, 2),
         {"Data blocks (18 bytes)", "Data blocks (7 bytes)"}},
        {"15 data bytes", CEABlock({DataBytes(15)}, 0), {}},
        {"16 data bytes", CEABlock({DataBytes(16)}, 0), {"Data blocks (1 byte)"}},
        {"33 data bytes", CEABlock({DataBytes(32), DataBytes(1)}, 0), {"Data blocks (18 bytes)"}},
        {"10 standard resolutions", vtb, {"Standard resolutions (3 resolutions)"}},
        {"DisplayID", MakeBlock({0x70, 0x12}), {}},
        {"Default", MakeBlock({0x00}), {}},
        {"no kind", MakeBlock({0x40}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Decoded decoded(c.Input);
        std::vector<std::string> captions;
        char out[256];
        // The captions are numbered from 0 without gaps, so the first false ends the list.
        for (int32_t i = 0; decoded.Extension.GetTakenSlotCaption(i, out, sizeof out); i++)
            captions.push_back(out);
        EXPECT_EQ(captions, c.Captions);
        EXPECT_FALSE(decoded.Extension.GetTakenSlotCaption(-1, out, sizeof out));
    }
}

TEST(ExtensionBlockClass, SetKindKeepsTheListsOfOtherKinds) {
    std::vector<std::vector<uint8_t>> data = {DataBytes(20), DataBytes(10)};
    Decoded decoded(CEABlock(data, 5));
    E& extension = decoded.Extension;
    const auto items = DataBlockBytes::AllItems(extension.GetCEADataList());

    ASSERT_TRUE(extension.SetKind(E::VTBEXT));
    EXPECT_EQ(extension.GetKind(), E::VTBEXT);
    // CEA-861 and VTB-EXT use the same detailed list, so the five timings carry over. The data
    // blocks are out of sight but kept, and return with the kind.
    EXPECT_EQ(extension.GetDetailedList().GetCount(), 5);
    EXPECT_EQ(extension.GetFreeBytes(), 122 - 90);
    EXPECT_EQ(Written(extension)[0], 0x10);
    EXPECT_EQ(Written(extension)[2], 5);

    ASSERT_TRUE(extension.SetKind(E::CEA861));
    EXPECT_EQ(DataBlockBytes::AllItems(extension.GetCEADataList()), items);
    EXPECT_EQ(Written(extension), CEABlock(data, 5));

    ASSERT_TRUE(extension.SetKind(E::Default));
    EXPECT_EQ(Written(extension), Block{});
    EXPECT_EQ(Description(extension), "Default extension block");
    ASSERT_TRUE(extension.SetKind(E::DisplayID));
    // The kind had no block to take a version from, so it starts with 0x12, and 0x100 - 0x12 =
    // 0xEE is the section checksum.
    EXPECT_EQ(Written(extension), MakeBlock({0x70, 0x12, 0x00, 0x00, 0x00, 0xEE}));

    // A number outside the kinds leaves the bytes as they are.
    ASSERT_TRUE(extension.SetKind(7));
    EXPECT_EQ(extension.GetKind(), -1);
    EXPECT_FALSE(extension.IsKnownKind());
    EXPECT_EQ(Written(extension), extension.GetBlock());
}

TEST(ExtensionBlockClass, SetKindEmptiesTheListThatNoLongerFits) {
    Decoded decoded(CEABlock({DataBytes(20)}, 5));
    E& extension = decoded.Extension;
    // The 20 data bytes do not count while the kind is VTB-EXT, so a sixth timing fits here that
    // CEA-861 would have refused. On the way back the timings stay and the data blocks are dropped
    // as a whole.
    ASSERT_TRUE(extension.SetKind(E::VTBEXT));
    ASSERT_TRUE(extension.GetDetailedList().Add(Hd1080()));
    ASSERT_EQ(extension.GetDetailedList().GetCount(), 6);
    ASSERT_TRUE(extension.SetKind(E::CEA861));  // 108 + 20 > 123
    EXPECT_EQ(extension.GetCEADataList().GetCount(), 0);
    EXPECT_EQ(extension.GetDetailedList().GetCount(), 6);
    EXPECT_EQ(extension.GetFreeBytes(), 15);

    // VTB-EXT: standard resolutions of before that no longer fit.
    Block vtb = MakeBlock({0x10, 0x01, 0, 0, 20});
    // 20 codes take 40 bytes. They fit alone, but not beside the five timings added while the kind
    // is CEA-861.
    for (int i = 0; i < 20; i++) Put(vtb, 5 + 2 * i, {0xD1, 0xC0});
    Decoded standard(vtb);
    ASSERT_TRUE(standard.Extension.SetKind(E::CEA861));
    for (int i = 0; i < 5; i++) ASSERT_TRUE(standard.Extension.GetDetailedList().Add(Hd1080()));
    ASSERT_TRUE(standard.Extension.SetKind(E::VTBEXT));  // 90 + 40 > 122
    EXPECT_EQ(standard.Extension.GetStandardList().GetCount(), 0);
    EXPECT_EQ(standard.Extension.GetDetailedList().GetCount(), 5);
}

class ExtensionBlockClipboard : public ::testing::Test {
protected:
    // Other tests copy blocks too, and the clipboard outlives them. Without this reset, the test
    // of the state before the first Copy would depend on which tests ran earlier.
    void SetUp() override { E::ResetClipboard(); }
};

TEST_F(ExtensionBlockClipboard, CopyAndPasteThroughTheProcessWideClipboard) {
    E first;
    Decoded second(CEABlock({Audio}, 1));
    // Before the first Copy the clipboard does not exist: nothing can be pasted into either block.
    EXPECT_FALSE(first.CanPaste());
    EXPECT_FALSE(second.Extension.CanPaste());
    EXPECT_TRUE(first.CanCopy());
    EXPECT_TRUE(second.Extension.CanCopy());
    EXPECT_FALSE(first.Paste());
    ASSERT_TRUE(second.Extension.Copy());
    // The block just copied equals the clipboard, so copying or pasting it again would change
    // nothing and both are refused. The other block still differs, so both stay open to it.
    EXPECT_FALSE(second.Extension.CanPaste());
    EXPECT_FALSE(second.Extension.CanCopy());
    EXPECT_TRUE(first.CanPaste());
    EXPECT_TRUE(first.CanCopy());

    // The block as copied, its flags (which disagree with its audio block) included.
    ASSERT_TRUE(first.Paste());
    EXPECT_EQ(Written(first), CEABlock({Audio}, 1));
    EXPECT_FALSE(first.CanPaste());
    // A paste is not a new saved state.
    EXPECT_TRUE(first.CanReset());
    EXPECT_TRUE(first.GetCEADataList().CanReset());

    // Pasting a block of another kind changes the kind.
    Decoded displayID(MakeBlock({0x70, 0x12}));
    ASSERT_TRUE(displayID.Extension.Copy());
    ASSERT_TRUE(first.Paste());
    EXPECT_EQ(first.GetKind(), E::DisplayID);
}

TEST(ExtensionBlockClass, ResetReturnsToTheBlockAsRead) {
    Decoded decoded(CEABlock({Audio, HDMI}, 2, 0x30));
    E& extension = decoded.Extension;
    ASSERT_TRUE(extension.GetCEADataList().Delete(0));
    ASSERT_TRUE(extension.GetDetailedList().Delete(0));
    // One Reset has to undo all of this together: two list entries removed, a colour format
    // switched off and the kind changed. The 0x30 expected afterwards shows that 4:2:2 is back as
    // well.
    extension.GetColorFormats().SetYCbCr422(false);
    ASSERT_TRUE(extension.SetKind(E::DisplayID));
    EXPECT_TRUE(extension.CanReset());
    ASSERT_TRUE(extension.Reset());
    EXPECT_FALSE(extension.CanReset());
    EXPECT_EQ(extension.GetKind(), E::CEA861);
    EXPECT_EQ(Written(extension), CEABlock({Audio, HDMI}, 2, 0x30));
    EXPECT_FALSE(extension.GetCEADataList().CanReset());
    EXPECT_TRUE(extension.GetColorFormats().GetYCbCr422());
}
