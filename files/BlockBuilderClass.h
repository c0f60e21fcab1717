#pragma once

#include <cstdint>

#include "BlockSinkClass.h"
#include "model/EDIDLayout.h"

// Collects the bytes that a reader scans into 128-byte blocks and hands every full block to the
// sink under its block index, until block 3 has been taken or the sink refuses a block.
class BlockBuilderClass {
public:
    explicit BlockBuilderClass(BlockSinkClass& sink) : Sink(sink) {}

    // Adds one byte to the block being built; false once the reading is over.
    bool Add(uint8_t byte);
    // Adds count bytes as Add does one at a time; false once the reading is over.
    bool Add(const uint8_t* bytes, int32_t count);
    // Whether the sink took a block.
    bool HasTaken() const { return Taken; }
    // The number of bytes of the block being built.
    int32_t GetByte() const { return Byte; }
    int32_t GetIndex() const { return Index; }
    // Chooses the block index of the block being built (0 to 3).
    void SetIndex(int32_t index) { Index = index; }

private:
    // Hands the full block to the sink; false once the reading is over.
    bool TakeBlock();

    BlockSinkClass& Sink;
    uint8_t Block[EDIDLayout::BlockSize] = {};
    int32_t Byte = 0;
    int32_t Index = 0;
    bool Taken = false;
    bool Done = false;
};
