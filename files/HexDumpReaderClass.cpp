#include "HexDumpReaderClass.h"

#include "BlockBuilderClass.h"
#include "model/EDIDLayout.h"

namespace {

constexpr int32_t LineSize = HexDumpReaderClass::LineSize;
using EDIDLayout::Header;
using EDIDLayout::HeaderSize;
constexpr int64_t MaxOffset = int64_t{1} << 40;

// How a dump writes its lines, as its header line shows it.
struct DumpStyle {
    bool OffsetColumn = false;
    // The most digits of a word of data, as the header's first group has them: 2 where its pairs
    // are separated by single spaces, 4 for xxd's groups of two bytes; 0, for any number, where the
    // header is one word (xrandr).
    int32_t GroupDigits = 0;
    // The widest run of blanks between two words of data: 2 for single pairs (hexdump -C doubles the
    // one in the middle), 1 for groups of pairs (xxd's characters follow two blanks), 0 for one word.
    int32_t MaxGap = 0;
};

struct DumpLine {
    int64_t Offset = 0;
    uint8_t Bytes[LineSize / 2] = {};
    int32_t Count = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsLineEnd(char c) { return c == '\0' || c == '\r' || c == '\n'; }

bool IsHexDigit(char c) { return ByteStreamClass::HexDigitValue(static_cast<uint8_t>(c)) >= 0; }

const char* SkipBlanks(const char* c) {
    while (IsBlank(*c)) c++;
    return c;
}

bool IsBlankLine(const char* line) { return IsLineEnd(*SkipBlanks(line)); }

// The value of the pair of hexadecimal digits at c, or -1.
int32_t PairValue(const char* c) {
    if (!IsHexDigit(c[0]) || !IsHexDigit(c[1])) return -1;
    return ByteStreamClass::HexDigitValue(static_cast<uint8_t>(c[0])) * 16 +
           ByteStreamClass::HexDigitValue(static_cast<uint8_t>(c[1]));
}

// The offset column at c: hexadecimal digits, an optional colon, then a blank or the end of the
// line. Null when there is none; else the position after it. The offset stops growing at 2^40.
const char* ReadOffset(const char* c, int64_t& offset) {
    offset = 0;
    const char* start = c;
    for (; IsHexDigit(*c); c++)
        if (offset < MaxOffset)
            offset = offset * 16 + ByteStreamClass::HexDigitValue(static_cast<uint8_t>(*c));
    if (c == start) return nullptr;
    if (*c == ':') c++;
    return IsBlank(*c) || IsLineEnd(*c) ? SkipBlanks(c) : nullptr;
}

// Whether the header starts at c, its pairs separated by one space or none; if so its style.
bool MatchHeader(const char* c, DumpStyle& style) {
    int32_t spaces = 0;
    int32_t firstGroup = 0;
    for (int32_t i = 0; i < HeaderSize; i++) {
        if (PairValue(c) != Header[i]) return false;
        c += 2;
        if (i + 1 < HeaderSize && *c == ' ') {
            if (spaces++ == 0) firstGroup = i + 1;
            c++;
        }
    }
    style.GroupDigits = 2 * firstGroup;
    style.MaxGap = spaces == HeaderSize - 1 ? 2 : spaces > 0 ? 1 : 0;
    return true;
}

// Whether the data of line begins with the header, without or after an offset column.
bool FindHeader(const char* line, DumpStyle& style) {
    const char* start = SkipBlanks(line);
    style.OffsetColumn = false;
    if (MatchHeader(start, style)) return true;
    int64_t offset;
    const char* data = ReadOffset(start, offset);
    style.OffsetColumn = true;
    return data != nullptr && MatchHeader(data, style);
}

// The end of the word of data at c: an even number of hexadecimal digits, at most as many as the
// style's groups have, up to a blank or the end of the line; null when the word is not one.
const char* WordEnd(const char* c, const DumpStyle& style) {
    const char* end = c;
    while (IsHexDigit(*end)) end++;
    const int64_t digits = end - c;
    if (digits == 0 || digits % 2 != 0 || (style.GroupDigits > 0 && digits > style.GroupDigits))
        return nullptr;
    return IsBlank(*end) || IsLineEnd(*end) ? end : nullptr;
}

// Reads the words of data from c into line, up to the end of the line, a wider gap than the style
// allows or a word that is not data (a text column).
void ReadData(const char* c, const DumpStyle& style, DumpLine& line) {
    while (true) {
        const char* end = WordEnd(c, style);
        if (end == nullptr) return;
        for (; c < end && line.Count < LineSize / 2; c += 2)
            line.Bytes[line.Count++] = static_cast<uint8_t>(PairValue(c));
        const char* next = SkipBlanks(c);
        if (next - c > style.MaxGap || IsLineEnd(*next)) return;
        c = next;
    }
}

// Reads a line of the dump in style; false when it lacks the offset column that the style has. A
// line of an offset alone (the end of an od or hexdump listing) has no data.
bool ReadDumpLine(const char* text, const DumpStyle& style, DumpLine& line) {
    line.Count = 0;
    const char* data = SkipBlanks(text);
    if (style.OffsetColumn && (data = ReadOffset(data, line.Offset)) == nullptr) return false;
    ReadData(data, style, line);
    return true;
}

bool IsRepeatLine(const char* line) {
    const char* c = SkipBlanks(line);
    return *c == '*' && IsLineEnd(*SkipBlanks(c + 1));
}

bool AddBytes(BlockBuilderClass& builder, const DumpLine& line) {
    for (int32_t i = 0; i < line.Count; i++)
        if (!builder.Add(line.Bytes[i])) return false;
    return true;
}

// Adds the line before a "*" line again until the offset of line, which must be a whole number of
// such lines further on.
bool AddRepeats(BlockBuilderClass& builder, const DumpLine& before, const DumpLine& line) {
    const int64_t gap = line.Offset - (before.Offset + before.Count);
    if (gap <= 0 || gap % before.Count != 0) return false;
    for (int64_t i = gap / before.Count; i > 0; i--)
        if (!AddBytes(builder, before)) return false;
    return true;
}

// Reads the lines after the header line (held by before) for as long as they continue the dump.
void ReadDump(ByteStreamClass& input, const DumpStyle& style, DumpLine& before, BlockBuilderClass& builder) {
    char text[LineSize];
    DumpLine line;
    bool repeat = false;
    while (input.ReadLine(text, sizeof text)) {
        if (IsBlankLine(text)) continue;
        if (style.OffsetColumn && !repeat && IsRepeatLine(text)) {
            repeat = true;
            continue;
        }
        if (!ReadDumpLine(text, style, line)) return;
        if (style.OffsetColumn) {
            if (repeat ? !AddRepeats(builder, before, line) : line.Offset != before.Offset + before.Count)
                return;
            repeat = false;
        }
        if (line.Count == 0 || !AddBytes(builder, line)) return;
        before = line;
    }
}

}  // namespace

bool HexDumpReaderClass::Read(ByteStreamClass& input, BlockSinkClass& sink) {
    char text[LineSize];
    DumpStyle style;
    while (input.ReadLine(text, sizeof text)) {
        if (!FindHeader(text, style)) continue;
        BlockBuilderClass builder(sink);
        DumpLine first;
        ReadDumpLine(text, style, first);
        if (AddBytes(builder, first)) ReadDump(input, style, first, builder);
        return builder.HasTaken();
    }
    return false;
}
