#include "PatternReaderClass.h"

namespace {

constexpr int32_t BlockSize = BlockSinkClass::BlockSize;
constexpr int32_t LineSize = 256;  // "l" and "s" read at most 255 characters

struct PatternState {
    uint8_t Block[BlockSize] = {};
    int32_t Byte = 0;   // bytes of the block read so far
    int32_t Index = 0;  // block index
};

bool ReadRawByte(ByteStreamClass& input, PatternState& state) {
    return input.ReadByte(state.Block[state.Byte++]);
}

bool SkipCharacter(ByteStreamClass& input, PatternState&) { return input.SkipCharacter(); }

bool ScanHexPair(ByteStreamClass& input, PatternState& state) {
    return input.ScanHexPair(state.Block[state.Byte++]);
}

bool SkipLine(ByteStreamClass& input, PatternState&) {
    char line[LineSize];
    return input.ReadLine(line, sizeof line);
}

bool SkipWord(ByteStreamClass& input, PatternState&) {
    char word[LineSize];
    return input.ScanWord(word, sizeof word);
}

// The row offset must continue the block being read; at the start of a block it chooses the block,
// which must be one of the four.
bool ScanOffset(ByteStreamClass& input, PatternState& state) {
    int64_t offset;
    if (!input.ScanHex(offset)) return false;
    const int64_t index = offset / BlockSize;
    if (offset % BlockSize != state.Byte || index < state.Index || index >= BlockSinkClass::BlockCount)
        return false;
    if (state.Byte == 0) state.Index = static_cast<int32_t>(index);
    return true;
}

bool ScanHexByte(ByteStreamClass& input, PatternState& state) {
    int64_t value;
    if (!input.ScanHex(value) || value < 0 || value > 255) return false;
    state.Block[state.Byte++] = static_cast<uint8_t>(value);
    return true;
}

struct PatternCharacter {
    char Character;
    bool (*Run)(ByteStreamClass& input, PatternState& state);
};

constexpr PatternCharacter PatternCharacters[] = {
    {'b', ReadRawByte}, {'c', SkipCharacter}, {'h', ScanHexPair}, {'l', SkipLine},
    {'o', ScanOffset},  {'s', SkipWord},      {'x', ScanHexByte},
};

const PatternCharacter* FindCharacter(char c) {
    for (const PatternCharacter& entry : PatternCharacters)
        if (entry.Character == c) return &entry;
    return nullptr;
}

}  // namespace

bool PatternReaderClass::Read(const char* pattern, ByteStreamClass& input, BlockSinkClass& sink) {
    PatternState state;
    bool taken = false;
    const char* repeat = nullptr;
    for (const char* c = pattern; c != nullptr && *c != '\0'; c++) {
        if (*c == '(') {
            repeat = c;
            continue;
        }
        if (*c == ')') {
            if (repeat == nullptr) break;
            c = repeat;
            continue;
        }
        const PatternCharacter* entry = FindCharacter(*c);
        if (entry == nullptr || !entry->Run(input, state)) break;
        if (state.Byte < BlockSize) continue;
        if (!sink.TakeBlock(state.Index, state.Block)) break;
        taken = true;
        state.Byte = 0;
        if (++state.Index == BlockSinkClass::BlockCount) break;
    }
    return taken;
}
