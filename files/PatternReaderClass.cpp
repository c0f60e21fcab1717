#include "PatternReaderClass.h"

#include "BlockBuilderClass.h"
#include "model/EDIDLayout.h"

#include <algorithm>
#include <cstdint>

namespace {

using EDIDLayout::BlockSize;
constexpr int32_t LineSize = 256;  // "l" and "s" read at most 255 characters

// A run of "b": count raw bytes, read and added at once as one "b" after the other would.
bool ReadRawBytes(ByteStreamClass& input, BlockBuilderClass& builder, int32_t count) {
    uint8_t bytes[BlockSize];
    while (count > 0) {
        const auto wanted = static_cast<size_t>(std::min(count, BlockSize));
        const size_t read = input.ReadBytes(bytes, wanted);
        if (!builder.Add(bytes, static_cast<int32_t>(read)) || read < wanted) return false;
        count -= static_cast<int32_t>(wanted);
    }
    return true;
}

int32_t RunLength(const char* c) {
    int32_t length = 0;
    while (c[length] == *c) length++;
    return length;
}

bool SkipCharacter(ByteStreamClass& input, BlockBuilderClass&) { return input.SkipCharacter(); }

bool ScanHexPair(ByteStreamClass& input, BlockBuilderClass& builder) {
    uint8_t byte;
    return input.ScanHexPair(byte) && builder.Add(byte);
}

bool SkipLine(ByteStreamClass& input, BlockBuilderClass&) {
    char line[LineSize];
    return input.ReadLine(line, sizeof line);
}

bool SkipWord(ByteStreamClass& input, BlockBuilderClass&) {
    char word[LineSize];
    return input.ScanWord(word, sizeof word);
}

// The row offset must continue the block being built; at the start of a block it chooses the block,
// which must be one of the four.
bool ScanOffset(ByteStreamClass& input, BlockBuilderClass& builder) {
    int64_t offset;
    if (!input.ScanHex(offset)) return false;
    const int64_t index = offset / BlockSize;
    if (offset % BlockSize != builder.GetByte() || index < builder.GetIndex() ||
        index >= EDIDLayout::BlockCount)
        return false;
    if (builder.GetByte() == 0) builder.SetIndex(static_cast<int32_t>(index));
    return true;
}

bool ScanHexByte(ByteStreamClass& input, BlockBuilderClass& builder) {
    int64_t value;
    return input.ScanHex(value) && value >= 0 && value <= 255 && builder.Add(static_cast<uint8_t>(value));
}

struct PatternCharacter {
    char Character;
    bool (*Run)(ByteStreamClass& input, BlockBuilderClass& builder);
};

constexpr PatternCharacter PatternCharacters[] = {
    {'c', SkipCharacter}, {'h', ScanHexPair}, {'l', SkipLine},
    {'o', ScanOffset},    {'s', SkipWord},    {'x', ScanHexByte},
};

const PatternCharacter* FindCharacter(char c) {
    for (const PatternCharacter& entry : PatternCharacters)
        if (entry.Character == c) return &entry;
    return nullptr;
}

}  // namespace

bool PatternReaderClass::Read(const char* pattern, ByteStreamClass& input, BlockSinkClass& sink) {
    BlockBuilderClass builder(sink);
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
        if (*c == 'b') {
            const int32_t run = RunLength(c);
            // A group of nothing but "b" repeats until the reading ends, so it is read as one run.
            const bool wholeGroup = repeat != nullptr && c == repeat + 1 && c[run] == ')';
            if (!ReadRawBytes(input, builder, wholeGroup ? INT32_MAX : run)) break;
            c += run - 1;
            continue;
        }
        const PatternCharacter* entry = FindCharacter(*c);
        if (entry == nullptr || !entry->Run(input, builder)) break;
    }
    return builder.HasTaken();
}
