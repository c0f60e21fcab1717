#pragma once

#include <cstdint>

#include "ListClass.h"

// Where a data block's header keeps its payload length.
struct DataBlockHeaderLayout {
    int32_t HeaderLength;     // bytes before the payload
    int32_t LengthOffset;     // header byte that holds the payload length
    uint8_t LengthMask;       // bits of that byte that hold it
    uint8_t TagMask;          // bits of byte 0 that hold the tag
    bool PaddingAfterFiller;  // after filler, a block that runs past the end is padding, not a block
};

// A variable-size list of data blocks, each kept in its own byte form at the start of its slot and
// sized by its own header. The byte budget is independent of the count limit.
class DataBlockListClass : public ListClass {
public:
    DataBlockListClass(int32_t maxCount, int32_t itemSize, const DataBlockHeaderLayout& layout);

    int32_t GetItemSize(int32_t index) const override;
    bool UpdateUsedBytes() override;
    bool SetMaxCount(int32_t n) override;
    bool SetMaxBytes(int32_t n) override;

    // Reads the run of data blocks of size bytes at data: filler is skipped, lengths reaching past
    // the area are cut. False only for null data or a budget that cannot be set.
    bool DecodeCollection(const uint8_t* data, int32_t size);
    // Writes the items one after the other from out on; the bytes beyond UsedBytes are not touched.
    bool EncodeCollection(uint8_t* out, int32_t size) const;

private:
    int32_t PayloadLength(const uint8_t* header) const;
    bool IsFiller(const uint8_t* header, int32_t payloadLength) const;
    void CopyBlock(const uint8_t* header, int32_t payloadLength);

    DataBlockHeaderLayout Layout;
};
