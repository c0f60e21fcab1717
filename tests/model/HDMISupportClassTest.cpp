/*
 * Checks the HDMI vendor-specific data block, whose optional parts follow each other and share one
 * limited length. Byte arrays are read, written in a normalised form and read again, which must
 * change nothing more. Further tests set single fields and compare validity with what Write
 * produces. The last group follows the space budget: latency bytes and extra bytes reduce the
 * number of video codes that fit, and Write refuses content that exceeds its room or the 5-bit
 * length.
 */
#include "model/HDMISupportClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataBlockBytes.h"
#include "model/Blank.h"
#include "model/HDMIResolutionClass.h"

using namespace DataBlockBytes;

namespace {

std::string AddressOf(const HDMISupportClass& block) {
    char text[256];
    return block.GetPhysicalAddress(text, sizeof text) ? text : "(fails)";
}

// Block is the input and Normalised is what Write must return for it. The two are equal where
// nothing needs to be dropped or corrected.
struct BlockCase {
    const char* Name;
    Bytes Block;
    Bytes Normalised;
};

// Write drops trailing zero bytes, reserved bits and flags whose bytes are absent, then adjusts
// the length in the first byte. Counts are cut to the payload: 0x64 asks for 3 codes and 4 bytes
// of 3D data, but two bytes follow, so it becomes 0x40. In InterlacedLatencyWithoutLatency the
// bytes 01 02 are skipped as latency, 03 becomes the video byte, and the length byte 04 has no
// payload left and vanishes. Other tests use entry 1 by its index, so it must stay in that place.
const BlockCase BlockCases[] = {
    {"PhysicalAddressOnly", {0x65, 0x03, 0x0C, 0x00, 0x10, 0x00}, {0x65, 0x03, 0x0C, 0x00, 0x10, 0x00}},
    {"EveryPart",
     {0x76, 0x03, 0x0C, 0x00, 0x12, 0x34, 0xF9, 0x44, 0xEF, 0x0B, 0x06, 0x00,
      0xFF, 0x80, 0x45, 0x01, 0x03, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66},
     {0x76, 0x03, 0x0C, 0x00, 0x12, 0x34, 0xF9, 0x44, 0xEF, 0x0B, 0x06, 0x00,
      0xFF, 0x80, 0x45, 0x01, 0x03, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}},
    {"ReservedBitsAndZeroBytesDropped",
     {0x68, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x06, 0x00, 0x10},
     {0x65, 0x03, 0x0C, 0x00, 0x10, 0x00}},
    {"TMDSClockWithoutFlags",
     {0x67, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x44},
     {0x67, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x44}},
    {"LatencyFlagWithoutItsBytes",
     {0x68, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x80},
     {0x65, 0x03, 0x0C, 0x00, 0x10, 0x00}},
    {"LatencyFlagWithOneByte",
     {0x69, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x81, 0x05},
     {0x68, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x01}},
    {"Latency252WritesAs255",
     {0x6A, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x80, 0xFC, 0x01},
     {0x6A, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x01}},
    {"InterlacedLatencyWithoutLatency",
     {0x6C, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x40, 0x01, 0x02, 0x03, 0x04},
     {0x69, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x03}},
    {"VideoByteWithoutItsFlag",
     {0x6A, 0x03, 0x0C, 0x00, 0x12, 0x00, 0x80, 0x2D, 0x0F, 0x08, 0x00},
     {0x69, 0x03, 0x0C, 0x00, 0x12, 0x00, 0x80, 0x2D, 0x2F, 0x08}},
    {"VICCountCutToThePayload",
     {0x6C, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0x64, 0x01, 0x02},
     {0x6C, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0x40, 0x01, 0x02}},
    {"ThreeDLengthCutToThePayload",
     {0x6D, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x80, 0x3F, 0x01, 0xAA, 0xBB},
     {0x6D, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x80, 0x22, 0x01, 0xAA, 0xBB}},
    {"ExtraBytesBehindAnEmptyLengthByte",
     {0x6B, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAB},
     {0x6B, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0xAB}},
    {"SevenVICsAndAnEighthKeptAsExtraData",
     {0x72, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0xE0, 1, 2, 3, 4, 1, 2, 3, 4},
     {0x72, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0xE0, 1, 2, 3, 4, 1, 2, 3, 4}},
};

class HDMISupportBlock : public testing::TestWithParam<BlockCase> {};

}  // namespace

// The second pass reads the written bytes in a room of exactly their size. It proves that the
// normalised form is stable and needs no spare space.
TEST_P(HDMISupportBlock, ReadsAndWritesItsNormalisedForm) {
    const BlockCase& c = GetParam();
    HDMISupportClass block(31);
    // A room of 32 is the header byte plus the longest payload, 31, that five length bits can
    // express.
    ASSERT_TRUE(ReadBytesInRoom(block, c.Block, 32));
    const Bytes normalised = WrittenBytes(block);
    EXPECT_EQ(normalised, c.Normalised);

    HDMISupportClass again(31);
    ASSERT_TRUE(ReadBytesInRoom(again, normalised, static_cast<int32_t>(normalised.size())));
    EXPECT_EQ(WrittenBytes(again), c.Normalised);
}

INSTANTIATE_TEST_SUITE_P(Cases, HDMISupportBlock, testing::ValuesIn(BlockCases),
                         [](const testing::TestParamInfo<BlockCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique, hence names without spaces in the
                             // table.
                             return std::string(info.param.Name);
                         });

TEST(HDMISupportClass, ReadsTheFieldsOfEveryPart) {
    HDMISupportClass block(31);
    ASSERT_TRUE(ReadBytesInRoom(block, BlockCases[1].Block, 32));
    // Read takes the maximum length from the room, not from the block: 32 less the header byte is
    // 31, although this block has a payload of 22.
    EXPECT_EQ(block.GetMaxLength(), 31);
    EXPECT_EQ(AddressOf(block), "1.2.3.4");
    EXPECT_TRUE(block.GetSupportsAI() && block.GetDeepColor48bit() && block.GetDeepColor36bit() &&
                block.GetDeepColor30bit() && block.GetDeepColorYCbCr444() && block.GetDualLinkDVI());
    EXPECT_TRUE(block.GetOverrideTMDSClock());
    // The clock byte counts in steps of 5: 0x44 is 68, which gives 340.
    EXPECT_EQ(block.GetTMDSClock(), 340);
    for (int32_t i = 0; i < 4; i++) EXPECT_TRUE(block.GetContentType(i));
    EXPECT_TRUE(block.GetIncludeLatency());
    // A latency byte n stands for (n - 1) * 2: 0x0B gives 20 and 0x06 gives 10. The interlaced
    // bytes 0x00 and 0xFF show the special cases, supported without a value and not supported.
    EXPECT_EQ(block.GetVideoLatency(), 20);
    EXPECT_EQ(block.GetAudioLatency(), 10);
    EXPECT_TRUE(block.GetIncludeInterlacedLatency());
    EXPECT_TRUE(block.GetInterlacedVideoSupported());
    EXPECT_EQ(block.GetInterlacedVideoLatency(), Blank);
    EXPECT_FALSE(block.GetInterlacedAudioSupported());
    EXPECT_EQ(block.GetHDMIVideoFlags(), 0x80);
    EXPECT_EQ(block.GetHDMIResolutions().GetCount(), 2);
    // The length byte 0x45 splits into 2 codes in its upper three bits and 5 bytes of 3D data in
    // the lower five. The extra bytes hold the 3D data and whatever follows it, so they number 6.
    EXPECT_EQ(block.GetThreeDLength(), 5);
    EXPECT_EQ(block.GetExtraLength(), 6);
    EXPECT_EQ(Bytes(block.GetExtraBytes(), block.GetExtraBytes() + 6),
              (Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
}

TEST(HDMISupportClass, RefusesBlocksOfOtherKindsOrBeyondTheRoom) {
    struct Refused {
        const char* Name;
        Bytes Block;
        int32_t Room;
    };
    // The smallest block is 6 bytes, a header and a payload of five. 0x66 announces 6 bytes and so
    // needs a room of 7.
    const Refused cases[] = {
        {"RoomBelowSix", {0x65, 0x03, 0x0C, 0x00, 0x10, 0x00}, 5},
        {"PayloadBelowFive", {0x64, 0x03, 0x0C, 0x00, 0x10, 0x00}, 6},
        {"LongerThanTheRoom", {0x66, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00}, 6},
        {"OtherTag", {0x45, 0x03, 0x0C, 0x00, 0x10, 0x00}, 6},
        {"OtherIdentifier", {0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x00, 0x00}, 8},
    };
    for (const Refused& c : cases) {
        HDMISupportClass block(31);
        EXPECT_FALSE(ReadBytesInRoom(block, c.Block, c.Room)) << c.Name;
    }
    HDMISupportClass block(31);
    EXPECT_FALSE(block.Read(nullptr, 32));
    EXPECT_FALSE(block.Write(nullptr, 32));
}

TEST(HDMISupportClass, LatencyBytesReadAndWriteBack) {
    struct LatencyCase {
        uint8_t Byte;
        bool Supported;
        int32_t Value;
        uint8_t Written;
    };
    // The largest value is 251, which gives 500. Bytes 252 to 254 read as not supported like 255,
    // and the original byte is not kept: the write returns 255 for each of them.
    const LatencyCase cases[] = {
        {0, true, Blank, 0},      {1, true, 0, 1},          {2, true, 2, 2},          {251, true, 500, 251},
        {252, false, Blank, 255}, {254, false, Blank, 255}, {255, false, Blank, 255},
    };
    for (const LatencyCase& c : cases) {
        SCOPED_TRACE("latency byte " + std::to_string(c.Byte));
        HDMISupportClass block(31);
        ASSERT_TRUE(
            ReadBytesInRoom(block, {0x6A, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x80, c.Byte, 0xFF}, 32));
        EXPECT_EQ(block.GetVideoSupported(), c.Supported);
        EXPECT_EQ(block.GetVideoLatency(), c.Value);
        EXPECT_TRUE(block.IsValid());
        // Index 9 is the video latency, the first byte behind the flags in byte 8.
        EXPECT_EQ(WrittenBytes(block).at(9), c.Written);
    }
}

TEST(HDMISupportClass, LatencyValuesAreEmptyOrEvenUpTo500) {
    struct ValueCase {
        int32_t Value;
        bool Valid;
        uint8_t Written;
    };
    // A value v is written as v / 2 + 1, so 500 gives 251. 502 would give 252, which reads back as
    // not supported, and odd values have no byte at all.
    const ValueCase cases[] = {
        {Blank, true, 0}, {0, true, 1},    {2, true, 2},   {500, true, 251},
        {499, false, 0},  {502, false, 0}, {-2, false, 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE("latency " + std::to_string(c.Value));
        HDMISupportClass block(31);
        block.SetIncludeLatency(true);
        block.SetIncludeInterlacedLatency(true);
        // Audio must be marked as supported, here and for interlaced, or its value would not be
        // written and so would not be checked.
        block.SetAudioSupported(true);
        block.SetAudioLatency(c.Value);
        block.SetInterlacedAudioSupported(true);
        block.SetInterlacedAudioLatency(c.Value);
        EXPECT_EQ(block.IsAudioLatencyValid(), c.Valid);
        EXPECT_EQ(block.IsInterlacedAudioLatencyValid(), c.Valid);
        EXPECT_EQ(block.IsValid(), c.Valid);
        const Bytes written = WrittenBytes(block);
        if (c.Valid) {
            // Nine bytes up to the flags and four latency bytes make 13. Audio is the second of
            // each pair, at 10 and 12.
            ASSERT_EQ(written.size(), 13u);
            EXPECT_EQ(written[10], c.Written);
            EXPECT_EQ(written[12], c.Written);
        } else {
            EXPECT_TRUE(written.empty());
        }
    }
}

TEST(HDMISupportClass, OnlyLatenciesThatAreWrittenMustBeValid) {
    // Each setup stores the odd value 499 where it will not be written, so the block must stay
    // valid.
    const std::function<void(HDMISupportClass&)> setups[] = {
        [](HDMISupportClass& b) { b.SetVideoLatency(499); },  // not supported
        [](HDMISupportClass& b) {
            b.SetVideoSupported(true), b.SetVideoLatency(499), b.SetIncludeLatency(false);
        },
        [](HDMISupportClass& b) {
            b.SetIncludeLatency(true);
            b.SetInterlacedVideoSupported(true);
            b.SetInterlacedVideoLatency(499);  // interlaced latency not included
        },
    };
    for (const auto& setup : setups) {
        HDMISupportClass block(31);
        setup(block);
        EXPECT_TRUE(block.IsValid());
        EXPECT_FALSE(WrittenBytes(block).empty());
    }
}

TEST(HDMISupportClass, TMDSClockIsAMultipleOf5UpTo1275) {
    struct ClockCase {
        int32_t Clock;
        bool Valid;
        uint8_t Written;
    };
    // The byte is the clock divided by 5, so 1275 fills it with 255 and 1280 would overflow it.
    // 342 has no exact byte, and 0 is refused as well.
    const ClockCase cases[] = {
        {340, true, 68}, {5, true, 1}, {1275, true, 255}, {1280, false, 0}, {342, false, 0}, {0, false, 0},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE("clock " + std::to_string(c.Clock));
        HDMISupportClass block(31);
        EXPECT_TRUE(block.GetOverrideTMDSClock());
        block.SetTMDSClock(c.Clock);
        EXPECT_EQ(block.IsTMDSClockValid(), c.Valid);
        EXPECT_EQ(block.IsValid(), c.Valid);
        const Bytes written = WrittenBytes(block);
        if (c.Valid) {
            EXPECT_EQ(written, (Bytes{0x67, 0x03, 0x0C, 0x00, 0x00, 0x00, 0x00, c.Written}));
        } else {
            EXPECT_TRUE(written.empty());
        }
        // With the override off, a bad clock no longer matters. The flag and clock bytes are then
        // both zero, so the block shrinks to its first 6 bytes.
        block.SetOverrideTMDSClock(false);
        EXPECT_TRUE(block.IsValid());
        EXPECT_EQ(WrittenBytes(block).size(), 6u);
    }
}

TEST(HDMISupportClass, PhysicalAddressParsesAsFourNumbersUpTo15) {
    struct AddressCase {
        const char* Text;
        bool Valid;
        const char* Stored;
    };
    const AddressCase cases[] = {
        {"1.2.3.4", true, "1.2.3.4"},
        {"01.2.3.4", true, "1.2.3.4"},
        {" 1.2.+3.04", true, "1.2.3.4"},
        {"15.15.15.155", true, "15.15.15.15"},  // cut to 11
        {"1.2.3", false, "1.2.3"},
        {"1.2.3.16", false, "1.2.3.16"},
        {"1.2.3.4x", false, "1.2.3.4x"},
        {"1.2.3.4 ", false, "1.2.3.4 "},
        {"-1.0.0.0", false, "-1.0.0.0"},
        {"", false, ""},
        {"999999999999", false, "99999999999"},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(std::string("address \"") + c.Text + "\"");
        HDMISupportClass block(31);
        block.SetPhysicalAddress(c.Text);
        EXPECT_EQ(block.IsPhysicalAddressValid(), c.Valid);
        EXPECT_EQ(block.IsValid(), c.Valid);
        EXPECT_EQ(AddressOf(block), c.Stored);
        EXPECT_EQ(WrittenBytes(block).empty(), !c.Valid);
    }
    HDMISupportClass block(31);
    EXPECT_EQ(AddressOf(block), "0.0.0.0");
    block.SetPhysicalAddress("1.2.3.4");
    // Two numbers share a byte, the first in the upper four bits, which is why none may exceed 15.
    EXPECT_EQ(WrittenBytes(block).at(4), 0x12);
}

TEST(HDMISupportClass, ABlockWithoutFreeSpaceHasNoRoomForAnyOptionalPart) {
    HDMISupportClass block(31);
    ASSERT_TRUE(ReadBytesInRoom(block, {0x65, 0x03, 0x0C, 0x00, 0x10, 0x00}, 6));
    EXPECT_EQ(block.GetMaxLength(), 5);
    EXPECT_FALSE(block.FitsByte6());
    EXPECT_FALSE(block.FitsByte7());
    EXPECT_FALSE(block.FitsByte8());
    EXPECT_FALSE(block.LatencyFits());
    EXPECT_FALSE(block.InterlacedFits());
    EXPECT_EQ(block.GetVICBudget(), 0);
    EXPECT_EQ(block.GetHDMIResolutions().GetMaxCount(), 0);

    // The clock sits in byte 7, so a maximum length of 6 has space for the flags of byte 6 but
    // starts with the override off. A length of 7 turns it on.
    EXPECT_FALSE(HDMISupportClass(6).GetOverrideTMDSClock());
    EXPECT_TRUE(HDMISupportClass(6).FitsByte6());
    EXPECT_TRUE(HDMISupportClass(7).GetOverrideTMDSClock());
}

TEST(HDMISupportClass, LatencyMovesTheVICBudget) {
    HDMISupportClass block(15);
    // Ten bytes of payload come before the first code, so 15 leaves 5. Each latency pair then
    // takes 2 more.
    EXPECT_EQ(block.GetHDMIResolutions().GetMaxCount(), 5);
    block.SetIncludeLatency(true);
    EXPECT_EQ(block.GetHDMIResolutions().GetMaxCount(), 3);
    block.SetIncludeInterlacedLatency(true);
    EXPECT_TRUE(block.InterlacedFits());
    EXPECT_EQ(block.GetHDMIResolutions().GetMaxCount(), 1);
    // Interlaced latency depends on normal latency, so switching the latter off clears both and
    // frees all four bytes.
    block.SetIncludeLatency(false);
    EXPECT_FALSE(block.GetIncludeInterlacedLatency());
    EXPECT_EQ(block.GetHDMIResolutions().GetMaxCount(), 5);

    // Interlaced latency that does not fit takes no VIC space.
    HDMISupportClass tight(13);
    // Of the 13 bytes, 10 are fixed and this code takes one. Latency uses the remaining two, so
    // the interlaced pair finds no space although its flag is set.
    ASSERT_TRUE(tight.GetHDMIResolutions().Add(HDMIResolutionClass()));
    tight.SetIncludeLatency(true);
    tight.SetIncludeInterlacedLatency(true);
    EXPECT_TRUE(tight.LatencyFits());
    EXPECT_FALSE(tight.InterlacedFits());
    EXPECT_EQ(tight.GetVICBudget(), 1);
    EXPECT_EQ(tight.GetHDMIResolutions().GetMaxCount(), 1);
    const Bytes written = WrittenBytes(tight);
    ASSERT_EQ(written.size(), 14u);
    EXPECT_EQ(written[8], 0xA0);  // latency and video byte, no interlaced latency
}

TEST(HDMISupportClass, ExtraBytesTakeVICSpace) {
    HDMISupportClass block(31);
    ASSERT_TRUE(ReadBytesInRoom(block, BlockCases[1].Block, 23));
    EXPECT_EQ(block.GetMaxLength(), 22);
    // 22 - 6 extra - 10 - 2 - 2 leaves the two VICs the block has.
    EXPECT_EQ(block.GetVICBudget(), 2);
    EXPECT_FALSE(block.GetHDMIResolutions().CanAdd());
    EXPECT_TRUE(block.LatencyFits() && block.InterlacedFits());
}

TEST(HDMISupportClass, ContentTypesHaveFourIndices) {
    HDMISupportClass block(31);
    EXPECT_FALSE(block.SetContentType(4, true));
    EXPECT_FALSE(block.SetContentType(-1, true));
    EXPECT_FALSE(block.GetContentType(4));
    ASSERT_TRUE(block.SetContentType(3, true));
    EXPECT_TRUE(block.GetContentType(3));
    // With the override off byte 7 is 0, yet it must be written because the content types follow
    // in byte 8. Index 3 is bit 3, hence 0x08.
    block.SetOverrideTMDSClock(false);
    EXPECT_EQ(WrittenBytes(block), (Bytes{0x68, 0x03, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08}));
}

TEST(HDMISupportClass, WriteRefusesContentBeyondTheRoomOrOneDataBlock) {
    HDMISupportClass block(31);
    ASSERT_TRUE(ReadBytesInRoom(block, BlockCases[1].Block, 32));
    EXPECT_TRUE(WrittenBytes(block, 22).empty());
    EXPECT_EQ(WrittenBytes(block, 23).size(), 23u);

    // A room beyond one data block lets the budget grow past the 5-bit length.
    HDMISupportClass wide(31);
    // The header and 31 bytes of payload fill all 32 bytes, 21 of them extra data. One more code
    // makes the payload 32, which five bits cannot hold, so Write refuses it even in a room of 40.
    Bytes longest{0x7F, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00};
    longest.resize(32, 0x77);
    ASSERT_TRUE(ReadBytesInRoom(wide, longest, 40));
    EXPECT_EQ(WrittenBytes(wide, 40), longest);
    ASSERT_TRUE(wide.GetHDMIResolutions().Add(HDMIResolutionClass()));
    EXPECT_TRUE(WrittenBytes(wide, 40).empty());
}
