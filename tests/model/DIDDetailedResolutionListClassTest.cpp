#include "model/DIDDetailedResolutionListClass.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Timing = std::array<uint8_t, 20>;

// 1920x1080 at 60 Hz, 148.5 MHz, both polarities positive; every count stored minus one.
constexpr Timing kFullHD = {0x01, 0x3A, 0x00, 0x00, 0x7F, 0x07, 0x17, 0x01, 0x57, 0x80,
                            0x2B, 0x00, 0x37, 0x04, 0x2C, 0x00, 0x03, 0x80, 0x04, 0x00};
// Blanking of one pixel: not a valid timing.
constexpr Timing kInvalid = {};

// The length byte is taken as given and not checked against the timings, so a case can claim more
// than it holds. The result is padded with zeros or cut to size.
std::vector<uint8_t> Block(uint8_t tag, uint8_t revision, uint8_t length,
                           std::initializer_list<Timing> timings, size_t size = 121) {
    std::vector<uint8_t> bytes = {tag, revision, length};
    for (const Timing& t : timings) bytes.insert(bytes.end(), t.begin(), t.end());
    bytes.resize(size, 0);
    return bytes;
}

}  // namespace

TEST(DIDDetailedResolutionListClass, ReadsAndWritesOneDataBlock) {
    // Multi-byte values in kFullHD are little-endian: 0x7F 0x07 is 0x077F = 1919 for a width of
    // 1920, and 0x01 0x3A 0x00 is 14849 for 14850 units of 10 kHz.
    const std::vector<uint8_t> block = Block(0x03, 0x00, 0x14, {kFullHD});
    DIDDetailedResolutionListClass list;
    ASSERT_TRUE(list.Read(block.data(), 121));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetMaxCount(), 5);
    // The 0x55 fill makes the comparison fail if Write leaves the bytes behind the one timing
    // uncleared.
    std::vector<uint8_t> out(121, 0x55);
    ASSERT_TRUE(list.Write(out.data(), 121));
    EXPECT_EQ(out, block);
}

TEST(DIDDetailedResolutionListClass, ReadNormalisesAndDropsInvalidTimings) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        int32_t Size;
        std::vector<uint8_t> Written;
    };
    Timing aspect = kFullHD;
    aspect[3] = 0x04;  // an aspect ratio code, kept as read
    const Case cases[] = {
        {"revision ignored", Block(0x03, 0x07, 0x14, {kFullHD}), 121, Block(0x03, 0x00, 0x14, {kFullHD}, 23)},
        {"aspect ratio kept", Block(0x03, 0x00, 0x14, {aspect}), 121, Block(0x03, 0x00, 0x14, {aspect}, 23)},
        {"invalid timing skipped", Block(0x03, 0x00, 0x28, {kInvalid, kFullHD}), 121,
         Block(0x03, 0x00, 0x14, {kFullHD}, 23)},
        {"at most five", Block(0x03, 0x00, 0x78, {kFullHD, kFullHD, kFullHD, kFullHD, kFullHD, kFullHD}, 123),
         123, Block(0x03, 0x00, 0x64, {kFullHD, kFullHD, kFullHD, kFullHD, kFullHD}, 103)},
        {"room for one", Block(0x03, 0x00, 0x28, {kFullHD, kFullHD}), 42,
         Block(0x03, 0x00, 0x14, {kFullHD}, 23)},
        // The length claims five timings but the block ends after two; nothing past it is read.
        {"length beyond the block", Block(0x03, 0x00, 0x64, {kInvalid, kFullHD}, 43), 43,
         Block(0x03, 0x00, 0x14, {kFullHD}, 23)},
        {"empty", Block(0x03, 0x00, 0x00, {}), 121, Block(0x03, 0x00, 0x00, {}, 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DIDDetailedResolutionListClass list;
        ASSERT_TRUE(list.Read(c.Bytes.data(), c.Size));
        std::vector<uint8_t> out(c.Written.size(), 0x55);
        ASSERT_TRUE(list.Write(out.data(), static_cast<int32_t>(out.size())));
        EXPECT_EQ(out, c.Written);
    }
}

TEST(DIDDetailedResolutionListClass, RefusesOtherBlocksAndShortBuffers) {
    DIDDetailedResolutionListClass list;
    const std::vector<uint8_t> other = Block(0x04, 0x00, 0x14, {kFullHD});
    EXPECT_FALSE(list.Read(other.data(), 121));
    EXPECT_FALSE(list.Read(nullptr, 121));
    const std::vector<uint8_t> header = {0x03, 0x00};
    EXPECT_FALSE(list.Read(header.data(), 2));

    const std::vector<uint8_t> block = Block(0x03, 0x00, 0x14, {kFullHD});
    ASSERT_TRUE(list.Read(block.data(), 121));
    // One timing needs 3 + 20 = 23 bytes, so 22 is one short, and the refusal must leave the
    // buffer untouched.
    std::vector<uint8_t> out(22, 0x55);
    EXPECT_FALSE(list.Write(out.data(), 22));
    EXPECT_EQ(out, std::vector<uint8_t>(22, 0x55));
    EXPECT_FALSE(list.Write(nullptr, 121));
}

TEST(DIDDetailedResolutionListClass, ReadSavesTheStateItRead) {
    const std::vector<uint8_t> block = Block(0x03, 0x00, 0x28, {kFullHD, kFullHD});
    DIDDetailedResolutionListClass list;
    ASSERT_TRUE(list.Read(block.data(), 121));
    EXPECT_FALSE(list.CanReset());
    // Deleting makes the list differ from the state saved by Read, which is what Reset then
    // restores.
    list.Delete(0);
    ASSERT_TRUE(list.CanReset());
    list.Reset();
    EXPECT_EQ(list.GetCount(), 2);
}
