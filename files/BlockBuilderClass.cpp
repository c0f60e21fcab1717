#include "BlockBuilderClass.h"

bool BlockBuilderClass::Add(uint8_t byte) {
    if (Done) return false;
    Block[Byte++] = byte;
    if (Byte < BlockSinkClass::BlockSize) return true;
    Byte = 0;
    if (!Sink.TakeBlock(Index, Block)) {
        Done = true;
        return false;
    }
    Taken = true;
    Done = ++Index == BlockSinkClass::BlockCount;
    return !Done;
}
