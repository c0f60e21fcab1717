#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "WindowDriverClass.h"
#include "model/ExtensionBlockClass.h"
#include "ui/ExtensionDialogIds.h"

// Blocks and control ids for the tests that drive the extension block dialog, alone or from the main
// window.
namespace ExtensionBlockHelpers {

using namespace ExtensionDialogIds;
using namespace ExtensionDialogIds::ExtensionBlock;

constexpr int32_t Detailed(int32_t role) { return DetailedGroupBox + role; }
constexpr int32_t CEAData(int32_t role) { return CEADataGroupBox + role; }
constexpr int32_t Standard(int32_t role) { return StandardGroupBox + role; }
constexpr int32_t DIDData(int32_t role) { return DIDDataGroupBox + role; }
constexpr int32_t AddType(int32_t type) { return AddData::FirstType + type; }

// Byte 127 becomes the value that makes the block's sum 0 modulo 256.
inline void SetChecksum(std::span<uint8_t, EDIDLayout::BlockSize> block) {
    block.back() = EDIDLayout::BlockChecksum(block.data());
}

// A CEA-861 block with the YCbCr flags set and the data blocks given, no detailed resolutions.
inline EDIDLayout::BlockBytes CEABlock(const std::vector<uint8_t>& dataBlocks) {
    EDIDLayout::BlockBytes block = {0x02, 0x03, static_cast<uint8_t>(4 + dataBlocks.size()), 0x30};
    std::copy(dataBlocks.begin(), dataBlocks.end(), block.begin() + 4);
    SetChecksum(block);
    return block;
}

// A data block of size bytes in all: header byte, then the given bytes, then zeros.
inline std::vector<uint8_t> DataBlock(uint8_t tagCode, int32_t size, std::vector<uint8_t> start) {
    std::vector<uint8_t> block(size, 0);
    block[0] = static_cast<uint8_t>(tagCode << 5 | (size - 1));
    std::copy(start.begin(), start.end(), block.begin() + 1);
    return block;
}

inline std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Closes a dialog with OK and waits until it is gone.
inline void Accept(const WindowDriverClass& driver, HWND dialog) {
    ASSERT_TRUE(driver.Click(dialog, IDOK));
    EXPECT_TRUE(driver.WaitForClose(dialog));
}

}  // namespace ExtensionBlockHelpers
