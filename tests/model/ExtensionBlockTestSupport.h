#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "TimingFixtures.h"
#include "model/DetailedResolutionClass.h"
#include "model/ExtensionBlockClass.h"

using Block = EDIDLayout::BlockBytes;

// A 128-byte block that starts with the given bytes, the rest zero.
inline Block MakeBlock(std::initializer_list<uint8_t> start) {
    Block block{};
    size_t i = 0;
    for (uint8_t b : start) block[i++] = b;
    return block;
}

// Copies bytes into block from offset on.
inline void Put(Block& block, size_t offset, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); i++) block.at(offset + i) = bytes[i];
}

// The 1920x1080 descriptor in the form the detailed resolution record writes it.
inline std::vector<uint8_t> NormalDescriptor() {
    std::vector<uint8_t> out(18);
    EXPECT_TRUE(Hd1080().Write(out.data(), 18));
    return out;
}

inline Block Written(const ExtensionBlockClass& extension) {
    Block out;
    out.fill(0xCC);
    EXPECT_TRUE(extension.Write(out.data(), EDIDLayout::BlockSize));
    return out;
}

inline std::string Description(const ExtensionBlockClass& extension) {
    char out[256];
    EXPECT_TRUE(extension.GetDescription(out, sizeof out));
    return out;
}
