/*
 * Keeps data blocks of varying length in fixed-size slots and converts between the slots and one
 * packed run of bytes. The size of an item is not stored but worked out from its own header at
 * each call, using the layout given to the constructor. Decoding empties the list, sets the byte
 * budget, copies the blocks and then sums their sizes into UsedBytes, which the encoder relies on
 * for its room check.
 */
#include "DataBlockListClass.h"

#include <algorithm>
#include <cstring>

DataBlockListClass::DataBlockListClass(int32_t maxCount, int32_t itemSize,
                                       const DataBlockHeaderLayout& layout)
    : ListClass(maxCount, itemSize), Layout(layout) {}

int32_t DataBlockListClass::PayloadLength(const uint8_t* header) const {
    return header[Layout.LengthOffset] & Layout.LengthMask;
}

bool DataBlockListClass::IsFiller(const uint8_t* header, int32_t payloadLength) const {
    return (header[0] & Layout.TagMask) == 0 && payloadLength == 0;
}

int32_t DataBlockListClass::GetItemSize(int32_t index) const {
    if (!IsValidIndex(index)) return 0;
    // A header written by an item never claims more than its slot; the cut keeps reads inside it.
    return std::min(ItemSize, PayloadLength(Slot(index)) + Layout.HeaderLength);
}

bool DataBlockListClass::UpdateUsedBytes() {
    UsedBytes = 0;
    for (int32_t i = 0; i < Count; i++) UsedBytes += GetItemSize(i);
    return true;
}

bool DataBlockListClass::SetMaxCount(int32_t n) {
    if (n < Count) return false;
    MaxCount = std::min(n, CountLimit);
    return true;
}

bool DataBlockListClass::SetMaxBytes(int32_t n) {
    // A budget below the bytes in use is refused, while one above ByteLimit is silently lowered to
    // it.
    if (n < UsedBytes) return false;
    MaxBytes = std::min(n, ByteLimit);
    return true;
}

void DataBlockListClass::CopyBlock(const uint8_t* header, int32_t payloadLength) {
    uint8_t* slot = Slot(Count);
    std::memcpy(slot, header, static_cast<size_t>(payloadLength + Layout.HeaderLength));
    uint8_t& lengthByte = slot[Layout.LengthOffset];
    // The header must state the length that was kept, as GetItemSize trusts it. With a length mask
    // of 0x1F, a header of 0x6A (10 bytes) cut to 4 becomes 0x64, and the tag bits stay.
    lengthByte = static_cast<uint8_t>((lengthByte & ~Layout.LengthMask) | payloadLength);
    Count++;
}

bool DataBlockListClass::DecodeCollection(const uint8_t* data, int32_t size) {
    if (data == nullptr) return false;
    DeleteAll();
    if (!SetMaxBytes(size)) return false;
    const int32_t header = Layout.HeaderLength;
    int32_t p = 0;
    bool afterFiller = false;
    // Fewer bytes than a header at the end are ignored, and blocks beyond MaxCount are not read.
    while (p + header <= MaxBytes && Count < MaxCount) {
        const int32_t claimed = PayloadLength(data + p);
        const int32_t length = std::min(claimed, MaxBytes - p - header);
        if (afterFiller && Layout.PaddingAfterFiller && length < claimed) break;
        // An area larger than a slot may hold a block longer than a slot: its tail is dropped.
        const int32_t kept = std::min(length, ItemSize - header);
        const bool filler = IsFiller(data + p, kept);
        afterFiller |= filler;
        if (!filler) CopyBlock(data + p, kept);
        // The step uses the length in the data, not the kept length, so the next header is found
        // even when a tail was dropped.
        p += length + header;
    }
    UpdateUsedBytes();
    return true;
}

bool DataBlockListClass::EncodeCollection(uint8_t* out, int32_t size) const {
    if (out == nullptr || size < UsedBytes) return false;
    for (int32_t i = 0; i < Count; i++) {
        const int32_t itemSize = GetItemSize(i);
        std::memcpy(out, Slot(i), static_cast<size_t>(itemSize));
        out += itemSize;
    }
    return true;
}
