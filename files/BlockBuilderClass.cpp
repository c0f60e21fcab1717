/*
 * Gathers bytes into blocks of BlockSize and hands each full one to Sink. Once Sink refuses a
 * block or has taken the last of BlockCount, Add returns false and ignores further bytes.
 */
#include "BlockBuilderClass.h"

#include <algorithm>
#include <cstring>

bool BlockBuilderClass::Add(uint8_t byte) { return Add(&byte, 1); }

bool BlockBuilderClass::Add(const uint8_t* bytes, int32_t count) {
    while (count > 0) {
        if (Done) return false;
        // Takes no more than the current block can hold; the loop carries the rest into the next.
        const int32_t n = std::min(count, EDIDLayout::BlockSize - Byte);
        std::memcpy(Block + Byte, bytes, static_cast<size_t>(n));
        Byte += n;
        bytes += n;
        count -= n;
        if (Byte == EDIDLayout::BlockSize && !TakeBlock()) return false;
    }
    return !Done;
}

bool BlockBuilderClass::TakeBlock() {
    Byte = 0;
    if (!Sink.TakeBlock(Index, Block)) {
        Done = true;
        return false;
    }
    Taken = true;
    Done = ++Index == EDIDLayout::BlockCount;
    return !Done;
}
