#include "ExtensionBlockListClass.h"

#include <algorithm>
#include <cstring>

#include "DataBlockFormat.h"
#include "EDIDLayout.h"
#include "ProcessStateClass.h"

namespace {

constexpr int32_t BlocksOffset = 2;

// The block object that every list decodes its blocks with. It holds the lists of every kind
// (27 KB), so it is made once rather than per decoding or per list; a block is decoded on its own
// whatever the object held before. Like the block clipboard it serves the user-interface thread.
struct DecodingState {
    ExtensionBlockClass Block;
};

ExtensionBlockClass& DecodingBlock() { return ProcessStateClass<DecodingState>::Get().Block; }

// The HDMI Forum extension override data block (extended tag 0x78) gives the number of extension
// blocks where byte 126 cannot: it is the first data block of a CEA-861 block, its byte 2 the count.
constexpr uint8_t CEATag = 0x02;
constexpr int32_t CEAOffsetByte = 2;
constexpr int32_t CEADataStart = 4;
constexpr uint8_t ExtensionOverrideTag = 0x78;
constexpr int32_t ExtensionOverrideSize = 3;

// The count byte of the block's extension override data block, or null when it has none.
template <typename Byte>
Byte* ExtensionOverrideCount(Byte* block) {
    const int32_t end = std::min<int32_t>(block[CEAOffsetByte], EDIDLayout::BlockSize - 1);
    Byte* first = block + CEADataStart;
    const bool holds =
        block[0] == CEATag && DataBlockFormat::IsExtendedBlockOf(first, end - CEADataStart,
                                                                 ExtensionOverrideTag, ExtensionOverrideSize);
    return holds ? first + 2 : nullptr;
}

}  // namespace

ExtensionBlockListClass::ExtensionBlockListClass(int32_t maxCount)
    : ListClass(maxCount, EDIDLayout::BlockSize) {}

bool ExtensionBlockListClass::CanEdit(int32_t index) const {
    // Reading a slot always succeeds and finds the kind from the first byte alone.
    return IsValidIndex(index) &&
           ExtensionBlockClass::KindOfTag(Slot(index)[0]) != ExtensionBlockClass::NoKind;
}

bool ExtensionBlockListClass::DecodeBlocks(const uint8_t* data, int32_t size) {
    if (data == nullptr) return false;
    DeleteAll();
    if (!SetMaxBytes(size - BlocksOffset)) return false;
    int32_t n = MaxCount > 0 ? data[0] : 0;
    // Decodes each block on its way into the list; no block carries anything over to the next.
    ExtensionBlockClass& scratch = DecodingBlock();
    for (int32_t i = 0; i < n && Count < MaxCount; i++) {
        const uint8_t* block = data + BlocksOffset + static_cast<size_t>(i) * ItemSize;
        if (i == 0) {  // only block 1 can hold it
            const uint8_t* override = ExtensionOverrideCount(block);
            if (override != nullptr && *override != 0) n = *override;
        }
        if (scratch.Read(block, ItemSize)) Add(scratch);
    }
    UpdateUsedBytes();
    return true;
}

bool ExtensionBlockListClass::EncodeBlocks(uint8_t* out, int32_t size) const {
    if (out == nullptr || size < UsedBytes + BlocksOffset) return false;
    std::memset(out, 0, static_cast<size_t>(size));
    const int32_t written = CountWrittenBlocks();
    out[0] = static_cast<uint8_t>(written);
    std::memcpy(out + BlocksOffset, GetData(), static_cast<size_t>(UsedBytes));
    for (int32_t i = 0; i < written; i++) {
        uint8_t* override = ExtensionOverrideCount(out + BlocksOffset + static_cast<size_t>(i) * ItemSize);
        if (override != nullptr) *override = static_cast<uint8_t>(written);
    }
    return true;
}

int32_t ExtensionBlockListClass::CountWrittenBlocks() const {
    int32_t written = Count;
    while (written > 0 && Slot(written - 1)[0] == 0) written--;
    return written;
}

bool ExtensionBlockListClass::WriteEmptyBlock(uint8_t* out, int32_t size) const {
    if (out == nullptr || size < EDIDLayout::BlockSize) return false;
    std::memset(out, 0, static_cast<size_t>(size));
    const EDIDLayout::BlockBytes empty = EDIDLayout::EmptyCEABlock();
    std::memcpy(out, empty.data(), empty.size());
    return true;
}
