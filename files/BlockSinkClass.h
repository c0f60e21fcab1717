#pragma once

#include <cstdint>

// Receives the 128-byte blocks that an import reader completes, in the order they complete.
class BlockSinkClass {
public:
    virtual ~BlockSinkClass() = default;

    // A reader starts again from the start of the file: no block of this run has been taken yet.
    virtual void BeginRun() = 0;
    // Takes block index (0 to 3); false when the block is refused and the reader must end.
    virtual bool TakeBlock(int32_t index, const uint8_t* block) = 0;
};
