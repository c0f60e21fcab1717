/*
 * Fills the caller's image and properties from the blocks of one run. TakeBlock checks the index,
 * and for block 0 the header, before it writes anything, then passes the block to TakeBaseBlock or
 * TakeExtensionBlock. BeginRun resets the two flags that the blocks of a run share, so a target
 * used again needs it first.
 */
#include "ImportTargetClass.h"

#include <cstring>

#include "displays/DisplayClass.h"
#include "model/EDIDLayout.h"

namespace {

using EDIDLayout::BlockCount;
using EDIDLayout::BlockSize;
using EDIDLayout::ExtensionCountByte;
using EDIDLayout::ImageSize;

}  // namespace

ImportTargetClass::ImportTargetClass(uint8_t* image, PropertiesClass& properties, bool complete)
    : Image(image), Properties(properties), Complete(complete) {}

void ImportTargetClass::BeginRun() {
    BaseRead = false;
    FirstBlock = true;
}

bool ImportTargetClass::TakeBlock(int32_t index, const uint8_t* block) {
    if (Image == nullptr || block == nullptr || index < 0 || index >= BlockCount) return false;
    if (index == 0 && !DisplayClass::HasHeader(block)) return false;
    if (FirstBlock) std::memset(Image + BlockSize, 0, ImageSize - BlockSize);
    if (index == 0)
        TakeBaseBlock(block);
    else
        TakeExtensionBlock(index, block);
    FirstBlock = false;
    return true;
}

void ImportTargetClass::TakeBaseBlock(const uint8_t* block) {
    BaseRead = true;
    const int32_t from = Complete ? 0 : IdentitySize;
    std::memcpy(Image + from, block + from, BlockSize - from);
    // Decoding into a copy leaves Properties intact, so that Paste can still merge a part of the
    // result.
    PropertiesClass imported = Properties;
    imported.Decode(block, true);
    imported.IncludePresentOnly();
    if (Complete)
        Properties = imported;
    else
        Properties.Paste(imported);
}

void ImportTargetClass::TakeExtensionBlock(int32_t index, const uint8_t* block) {
    // A base block of this run keeps its own count. Without one, block 2 raises a count of 0 to 2
    // and leaves 3 alone.
    if (!BaseRead && Image[ExtensionCountByte] < index)
        Image[ExtensionCountByte] = static_cast<uint8_t>(index);
    std::memcpy(Image + index * BlockSize, block, BlockSize);
}
