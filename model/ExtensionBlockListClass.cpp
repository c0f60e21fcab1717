#include "ExtensionBlockListClass.h"

#include <cstring>

namespace {

constexpr int32_t BlocksOffset = 2;
constexpr uint8_t EmptyBlockStart[] = {0x02, 0x03};
constexpr uint8_t EmptyBlockChecksum = 0xFB;

// The block object that every list decodes its blocks with. It holds the lists of every kind
// (27 KB), so it is made once rather than per decoding or per list; a block is decoded on its own
// whatever the object held before. Like the block clipboard it serves the user-interface thread.
ExtensionBlockClass& DecodingBlock() {
    static ExtensionBlockClass block;
    return block;
}

}  // namespace

ExtensionBlockListClass::ExtensionBlockListClass(int32_t maxCount)
    : ListClass(maxCount, ExtensionBlockClass::BlockSize) {}

bool ExtensionBlockListClass::CanEdit(int32_t index) const {
    // Reading a slot always succeeds and finds the kind from the first byte alone.
    return IsValidIndex(index) && ExtensionBlockClass::KindOfTag(Slot(index)[0]) >= 0;
}

bool ExtensionBlockListClass::DecodeBlocks(const uint8_t* data, int32_t size) {
    if (data == nullptr) return false;
    DeleteAll();
    if (!SetMaxBytes(size - BlocksOffset)) return false;
    const int32_t n = MaxCount > 0 ? data[0] : 0;
    // Decodes each block on its way into the list; no block carries anything over to the next.
    ExtensionBlockClass& scratch = DecodingBlock();
    for (int32_t i = 0; i < n && Count < MaxCount; i++) {
        const uint8_t* block = data + BlocksOffset + static_cast<size_t>(i) * ItemSize;
        if (scratch.Read(block, ItemSize)) Add(scratch);
    }
    UpdateUsedBytes();
    return true;
}

bool ExtensionBlockListClass::EncodeBlocks(uint8_t* out, int32_t size) const {
    if (out == nullptr || size < UsedBytes + BlocksOffset) return false;
    std::memset(out, 0, static_cast<size_t>(size));
    out[0] = static_cast<uint8_t>(Count);
    std::memcpy(out + BlocksOffset, Data.data(), static_cast<size_t>(UsedBytes));
    return true;
}

bool ExtensionBlockListClass::WriteEmptyBlock(uint8_t* out, int32_t size) const {
    if (out == nullptr || size < ExtensionBlockClass::BlockSize) return false;
    std::memset(out, 0, static_cast<size_t>(size));
    std::memcpy(out, EmptyBlockStart, sizeof EmptyBlockStart);
    out[ExtensionBlockClass::BlockSize - 1] = EmptyBlockChecksum;
    return true;
}
