#include "InfReaderClass.h"

#include <cstring>

#include "model/EDIDLayout.h"
#include "model/TextCase.h"

namespace {

using EDIDLayout::BlockSize;
constexpr int64_t BinaryType = 1;

enum class LineKind { Other, Block, Broken };

// Words are separated by commas, spaces, double quotes and line ends.
bool IsDelimiter(char c) { return c == ',' || c == ' ' || c == '"' || c == '\r' || c == '\n'; }

// The next word at cursor, terminated in place, or null when the line has no more words.
char* NextWord(char*& cursor) {
    while (IsDelimiter(*cursor)) cursor++;
    if (*cursor == '\0') return nullptr;
    char* word = cursor;
    while (*cursor != '\0' && !IsDelimiter(*cursor)) cursor++;
    if (*cursor != '\0') *cursor++ = '\0';
    return word;
}

bool ScanWord(const char* word, bool hexadecimal, int64_t& value) {
    if (word == nullptr) return false;
    ByteStreamClass text(word, strlen(word));
    return hexadecimal ? text.ScanHex(value) : text.ScanDecimal(value);
}

// Whether the line adds an override value of binary type, and if so its block number.
bool IsOverrideLine(char*& cursor, int32_t& index) {
    const char* key = NextWord(cursor);
    if (key == nullptr || !EqualsIgnoringCase(key, "HKR")) return false;
    const char* subkey = NextWord(cursor);
    if (subkey == nullptr || !EqualsIgnoringCase(subkey, "EDID_OVERRIDE")) return false;
    int64_t number, type;
    if (!ScanWord(NextWord(cursor), false, number) || number < 0 || number >= EDIDLayout::BlockCount)
        return false;
    if (!ScanWord(NextWord(cursor), true, type) || type != BinaryType) return false;
    index = static_cast<int32_t>(number);
    return true;
}

// Exactly 128 byte values, and nothing after them.
bool ReadBlockValues(char*& cursor, uint8_t* block) {
    for (int32_t i = 0; i < BlockSize; i++) {
        int64_t value;
        if (!ScanWord(NextWord(cursor), true, value) || value < 0 || value > 255) return false;
        block[i] = static_cast<uint8_t>(value);
    }
    return NextWord(cursor) == nullptr;
}

LineKind ClassifyLine(char* line, int32_t& index, uint8_t* block) {
    char* cursor = line;
    if (!IsOverrideLine(cursor, index)) return LineKind::Other;
    return ReadBlockValues(cursor, block) ? LineKind::Block : LineKind::Broken;
}

}  // namespace

bool InfReaderClass::Read(ByteStreamClass& input, BlockSinkClass& sink) {
    char line[LineSize];
    uint8_t block[BlockSize];
    bool taken = false;
    while (input.ReadLine(line, sizeof line)) {
        int32_t index = 0;
        const LineKind kind = ClassifyLine(line, index, block);
        if (kind == LineKind::Other) continue;
        if (kind == LineKind::Broken || !sink.TakeBlock(index, block)) break;
        taken = true;
    }
    return taken;
}
