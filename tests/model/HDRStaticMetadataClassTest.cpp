/*
 * Checks the HDR static metadata block, which has transfer function bits, metadata type bits and
 * up to three optional luminance bytes. Blocks are read from hex text, compared through the
 * getters and written back. The space Read is given decides which luminances count as available
 * and what the caption says. Write has its own room, leaves out luminances that do not fit, and
 * refuses values outside the valid range.
 */
#include "model/HDRStaticMetadataClass.h"

#include <gtest/gtest.h>

#include <string>

#include "DataBlockBytes.h"
#include "model/Blank.h"

using namespace DataBlockBytes;

namespace {

// The check is an EXPECT because GoogleTest's ASSERT macros return without a value and so cannot
// be used in a function that returns a string.
std::string Caption(const HDRStaticMetadataClass& block) {
    char out[64];
    EXPECT_TRUE(block.GetLuminanceCaption(out, sizeof out));
    return out;
}

}  // namespace

TEST(HDRStaticMetadataClass, ReadsAndWritesBlocks) {
    // The luminances are bytes 4 to 6. A byte of 0 reads as Blank. On writing, a Blank at the end
    // is dropped, but one before a present value keeps its place as 0, so 00 3C 00 becomes 00 3C.
    struct Case : ReadWriteCase {
        int32_t Luminance[3];
    } cases[] = {
        {{"three luminances", "E6 06 05 01 5A 3C 28", 32, "E6 06 05 01 5A 3C 28"}, {90, 60, 40}},
        {{"no luminance", "E3 06 05 01", 32, "E3 06 05 01"}, {Blank, Blank, Blank}},
        {{"zero reads as absent", "E6 06 05 01 00 3C 00", 32, "E5 06 05 01 00 3C"}, {Blank, 60, Blank}},
        {{"bytes after byte 6 dropped", "E8 06 05 01 5A 3C 28 11 22", 32, "E6 06 05 01 5A 3C 28"},
         {90, 60, 40}},
        {{"fixed bits kept", "E3 06 F5 FF", 32, "E3 06 F5 FF"}, {Blank, Blank, Blank}},
    };
    const auto check = [](const HDRStaticMetadataClass& block, const Case& c) {
        for (int32_t i = 0; i < 3; i++) EXPECT_EQ(block.GetLuminance(i), c.Luminance[i]) << i;
    };
    // The class takes a maximum length when it is built, so a ready block is handed to the helper.
    ExpectReadsAndWrites(cases, check, HDRStaticMetadataClass(31));
}

TEST(HDRStaticMetadataClass, RefusesOtherBlocks) {
    struct Case {
        const char* Name;
        const char* Block;
        int32_t Room;       // -1: the block's own length
        // A refused read can still change the maximum length to the room less the header byte. A
        // room of 3 or another tag code is turned away earlier and leaves the 31 from the
        // constructor.
        int32_t MaxLength;  // after the refused read
    } cases[] = {
        {"payload of 2", "E2 06 05", 8, 7},       {"header beyond the room", "E6 06 05 01 5A 3C 28", 5, 4},
        {"colorimetry", "E3 05 05 01", 20, 19},   {"room of 3", "E3 06 05 01", 3, 31},
        {"other tag code", "63 06 05 01", 8, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HDRStaticMetadataClass block(31);
        EXPECT_FALSE(ReadInRoom(block, c.Block, c.Room));
        // Luminance i is byte 4 + i and so needs a maximum length of at least 4 + i. With 4, just
        // the first is available.
        for (int32_t i = 0; i < 3; i++) EXPECT_EQ(block.IsLuminanceAvailable(i), c.MaxLength >= 4 + i) << i;
    }
    HDRStaticMetadataClass block(31);
    EXPECT_FALSE(block.Read(nullptr, 8));
}

TEST(HDRStaticMetadataClass, LuminancesFollowTheRoom) {
    struct Case {
        int32_t MaxLength;
        bool Available[3];
        const char* Caption;
    } cases[] = {
        {3, {false, false, false}, " Luminance (no space left) "},
        {4, {true, false, false}, " Luminance (1 byte left) "},
        {5, {true, true, false}, " Luminance (2 bytes left) "},
        {6, {true, true, true}, " Luminance "},
        {31, {true, true, true}, " Luminance "},
        {-1, {false, false, false}, " Luminance (no space left) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.MaxLength);
        HDRStaticMetadataClass block(c.MaxLength);
        for (int32_t i = 0; i < 3; i++) EXPECT_EQ(block.IsLuminanceAvailable(i), c.Available[i]) << i;
        EXPECT_FALSE(block.IsLuminanceAvailable(3));
        EXPECT_EQ(Caption(block), c.Caption);
    }

    // A block read in a room of 4 has no luminance; in a larger room it stays as it was.
    HDRStaticMetadataClass block(31);
    ASSERT_TRUE(ReadInRoom(block, "E3 06 05 01", 4));
    EXPECT_FALSE(block.IsLuminanceAvailable(0));
    EXPECT_EQ(WrittenBlock(block, 32), "E3 06 05 01");
    // Availability does not block the setter: the value is stored, and Write takes it because its
    // own room of 32 is large enough.
    ASSERT_TRUE(block.SetLuminance(0, 100));
    EXPECT_EQ(WrittenBlock(block, 32), "E4 06 05 01 64");
    ASSERT_TRUE(ReadInRoom(block, "E3 06 05 01", 6));
    EXPECT_EQ(Caption(block), " Luminance (2 bytes left) ");
}

// Write stops at the last present value that fits the room; an absent one before it stays 0.
TEST(HDRStaticMetadataClass, WriteKeepsThePresentLuminancesThatFit) {
    // The length follows the last present value that fits. In a room of 6, the 40 at byte 6 is one
    // byte too far, and the Blanks before it do not count, so only the 4 fixed bytes remain.
    // Leaving values out this way is a success, unlike a room below 4.
    struct Case {
        int32_t Luminance[3];
        int32_t Room;
        const char* Written;
    } cases[] = {
        {{Blank, 60, Blank}, 32, "E5 06 00 00 00 3C"},
        {{90, 60, 40}, 5, "E4 06 00 00 5A"},
        {{90, 60, 40}, 4, "E3 06 00 00"},
        {{Blank, Blank, 40}, 6, "E3 06 00 00"},
        {{Blank, Blank, 1}, 7, "E6 06 00 00 00 00 01"},
        {{255, Blank, Blank}, 32, "E4 06 00 00 FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Written);
        HDRStaticMetadataClass block(31);
        for (int32_t i = 0; i < 3; i++) ASSERT_TRUE(block.SetLuminance(i, c.Luminance[i]));
        EXPECT_EQ(WrittenBlock(block, c.Room), c.Written);
    }
    HDRStaticMetadataClass block(31);
    EXPECT_FALSE(WriteInRoom(block, 3).Ok);
    EXPECT_FALSE(block.Write(nullptr, 4));
}

TEST(HDRStaticMetadataClass, LuminanceValidity) {
    struct Case {
        int32_t Value;
        bool Valid;
    } cases[] = {{Blank, true}, {1, true}, {255, true}, {0, false}, {256, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        for (int32_t i = 0; i < 3; i++) {
            HDRStaticMetadataClass block(31);
            // The setter's result speaks for the index alone. Values such as 256 are stored and
            // returned, and it is IsValid and Write that reject them.
            ASSERT_TRUE(block.SetLuminance(i, c.Value));
            EXPECT_EQ(block.GetLuminance(i), c.Value);
            EXPECT_EQ(block.IsLuminanceValid(i), c.Valid);
            EXPECT_EQ(block.IsValid(), c.Valid);
            EXPECT_EQ(WriteInRoom(block, 32).Ok, c.Valid);
        }
    }
    // An index outside 0 to 2 is refused by the setter, reads as Blank and is never valid.
    HDRStaticMetadataClass block(31);
    EXPECT_FALSE(block.SetLuminance(3, 10));
    EXPECT_FALSE(block.SetLuminance(-1, 10));
    EXPECT_EQ(block.GetLuminance(3), Blank);
    EXPECT_FALSE(block.IsLuminanceValid(3));
}

TEST(HDRStaticMetadataClass, TransferFunctionAndTypeBits) {
    HDRStaticMetadataClass block(31);
    // F5 has bits 0, 2 and 4 to 7 set. Bits 4 to 7 are fixed, so GetEOTF(4) is false although the
    // bit is set, and the same holds for metadata bits 1 to 7 in FE.
    ASSERT_TRUE(ReadInRoom(block, "E3 06 F5 FE"));
    const bool eotf[] = {true, false, true, false, false};
    for (int32_t bit = 0; bit < 5; bit++) EXPECT_EQ(block.GetEOTF(bit), eotf[bit]) << bit;
    EXPECT_FALSE(block.GetMetadataType(0));
    EXPECT_FALSE(block.GetMetadataType(1));
    EXPECT_FALSE(block.SetEOTF(4, false));
    EXPECT_FALSE(block.SetEOTF(-1, true));
    EXPECT_FALSE(block.SetMetadataType(1, false));
    EXPECT_TRUE(block.SetEOTF(0, false));
    EXPECT_TRUE(block.SetEOTF(3, true));
    EXPECT_TRUE(block.SetMetadataType(0, true));
    // Clearing bit 0 and setting bit 3 turns F5 into FC, and setting metadata bit 0 turns FE into
    // FF. The refused calls leave no trace.
    EXPECT_EQ(WrittenBlock(block), "E3 06 FC FF");
}
