/*
 * Checks a data block that carries a lowest and a highest refresh rate, one byte each, by reading
 * hex text, comparing the getters and writing the block back. Bytes the class does not interpret
 * must survive that round trip, including a tail behind the rates. The later tests build blocks
 * through the setters and show that an invalid rate does not stop the write but becomes 0.
 */
#include "model/FreeSyncRangeClass.h"

#include <gtest/gtest.h>

#include "DataBlockBytes.h"
#include "model/Blank.h"

using namespace DataBlockBytes;

TEST(FreeSyncRangeClass, ReadsAndWritesBlocks) {
    // The rates are bytes 6 and 7 taken as they are: 30 4B gives 48 and 75. The low five bits of
    // the first byte hold the length behind it, so 6B announces 11 bytes and brings a tail of
    // three.
    struct Case : ReadWriteCase {
        int32_t Min, Max;
    } cases[] = {
        {{"48 to 75 Hz", "68 1A 00 00 01 00 30 4B 00", -1, "68 1A 00 00 01 00 30 4B 00"}, 48, 75},
        {{"kept bytes and tail", "6B 1A 00 00 03 E5 28 90 01 AA BB CC", -1,
          "6B 1A 00 00 03 E5 28 90 01 AA BB CC"},
         40,
         144},
        {{"one rate", "68 1A 00 00 01 01 3C 3C 00", -1, "68 1A 00 00 01 01 3C 3C 00"}, 60, 60},
        {{"extreme rates", "68 1A 00 00 01 01 01 FF 00", -1, "68 1A 00 00 01 01 01 FF 00"}, 1, 255},
    };
    ExpectReadsAndWrites<FreeSyncRangeClass>(cases, [](const FreeSyncRangeClass& block, const Case& c) {
        EXPECT_EQ(block.GetMinRefresh(), c.Min);
        EXPECT_EQ(block.GetMaxRefresh(), c.Max);
        EXPECT_TRUE(block.IsValid());
    });
}

// A rate byte of 0 does not make Read fail. It only leaves that rate Blank and invalid, and the
// other rate is judged on its own.
TEST(FreeSyncRangeClass, MissingRatesReadAsBlankAndWriteAsZero) {
    FreeSyncRangeClass block;
    ASSERT_TRUE(ReadInRoom(block, "68 1A 00 00 01 00 00 4B 00"));
    EXPECT_EQ(block.GetMinRefresh(), Blank);
    EXPECT_FALSE(block.IsMinValid());
    EXPECT_TRUE(block.IsMaxValid());
    EXPECT_EQ(WrittenBlock(block), "68 1A 00 00 01 00 00 4B 00");
}

TEST(FreeSyncRangeClass, RefusesOtherBlocks) {
    // The number is the room offered to Read, and nullptr stands for a refused block. A length of
    // 8 needs 9 bytes with the header, so a room of 8 is one short.
    ExpectReadsAndWrites<FreeSyncRangeClass>({
        {"length 7", "67 1A 00 00 01 00 30 4B", -1, nullptr},
        {"room of 8", "68 1A 00 00 01 00 30 4B 00", 8, nullptr},
        {"header beyond the room", "6B 1A 00 00 01 00 30 4B 00 AA BB CC", 10, nullptr},
        {"other identifier", "68 1A 00 01 01 00 30 4B 00", -1, nullptr},
        {"other tag code", "48 1A 00 00 01 00 30 4B 00", -1, nullptr},
    });
    FreeSyncRangeClass block;
    EXPECT_FALSE(block.Read(nullptr, 9));
}

TEST(FreeSyncRangeClass, NewBlockAndRoom) {
    FreeSyncRangeClass block;
    EXPECT_EQ(block.GetMinRefresh(), Blank);
    EXPECT_EQ(block.GetMaxRefresh(), Blank);
    EXPECT_FALSE(block.IsValid());
    EXPECT_EQ(WrittenBlock(block), "68 1A 00 00 01 01 00 00 00");
    block.SetMinRefresh(48);
    block.SetMaxRefresh(75);
    EXPECT_EQ(WrittenBlock(block), "68 1A 00 00 01 01 30 4B 00");
    ExpectWritesOnlyIntoItsRoom(block, "68 1A 00 00 01 01 30 4B 00", 11);

    // Reading into a block already in use replaces its earlier content: byte 5 goes from 01 to 00
    // here.
    ASSERT_TRUE(ReadInRoom(block, "6B 1A 00 00 01 00 30 4B 00 AA BB CC"));
    // The tail is refused rather than cut.
    ExpectWritesOnlyIntoItsRoom(block, "6B 1A 00 00 01 00 30 4B 00 AA BB CC", 12);
}

// An invalid rate is written as 0, so an out-of-order range loses both rates.
TEST(FreeSyncRangeClass, RangeValidity) {
    // Order is compared only between two rates that are each within 1 to 255. With 256 to 48 the
    // minimum is already invalid, so 48 stays valid and is written as 30, while 75 to 48
    // invalidates both.
    struct Case {
        int32_t Min, Max;
        bool MinValid, MaxValid;
        const char* Rates;  // bytes 6 and 7 as written
    } cases[] = {
        {48, 75, true, true, "30 4B"},   {60, 60, true, true, "3C 3C"},
        {75, 48, false, false, "00 00"}, {Blank, 75, false, true, "00 4B"},
        {0, 75, false, true, "00 4B"},   {48, Blank, true, false, "30 00"},
        {48, 256, true, false, "30 00"}, {256, 48, false, true, "00 30"},
        {-1, 48, false, true, "00 30"},  {Blank, Blank, false, false, "00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Min << " to " << c.Max);
        FreeSyncRangeClass block;
        block.SetMinRefresh(c.Min);
        block.SetMaxRefresh(c.Max);
        EXPECT_EQ(block.IsMinValid(), c.MinValid);
        EXPECT_EQ(block.IsMaxValid(), c.MaxValid);
        EXPECT_EQ(block.IsValid(), c.MinValid && c.MaxValid);
        EXPECT_EQ(WrittenBlock(block), std::string("68 1A 00 00 01 01 ") + c.Rates + " 00");
    }
}
