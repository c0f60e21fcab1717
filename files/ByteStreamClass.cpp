/*
 * Serves bytes from a window, Data with Size and Position, that is either the caller's memory or
 * Buffer refilled from an open file. The scans advance through Peek and Next, while ReadBytes and
 * ReadLine copy whole pieces out of the window; Fill loads more only once the window is used up. A
 * failed scan puts nothing back, so the characters it has passed stay consumed until Rewind.
 */
#include "ByteStreamClass.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "displays/InputFileClass.h"
#include "model/HexDigits.h"

namespace {

// The cap also keeps ReadDigits from overflowing: 0xFFFFFFFF * 16 + 15 is below 2^36, so int64_t
// holds the next step however many digits follow.
constexpr int64_t MaxMagnitude = 0xFFFFFFFF;

int32_t DigitValue(int32_t base, int32_t c) {
    if (base == 16) return ByteStreamClass::HexDigitValue(c);
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

ByteStreamClass::ByteStreamClass(const void* data, size_t size)
    : Data(static_cast<const uint8_t*>(data)), Size(data != nullptr ? size : 0) {}

ByteStreamClass::~ByteStreamClass() { Close(); }

bool ByteStreamClass::Open(const char* path) {
    Close();
    if (InputFileClass::Check(path, MaxFileSize) != InputFileClass::Result::Read) return false;
    File = fopen(path, "rb");
    // Set before the null check, so that a failed fopen leaves an empty stream instead of the
    // previous data.
    Data = Buffer;
    Size = 0;
    Position = 0;
    AtFileStart = true;
    Whole = false;
    if (File == nullptr) return false;
    // The stream reads into Buffer itself, so the file needs no buffer of its own.
    setvbuf(File, nullptr, _IONBF, 0);
    return true;
}

bool ByteStreamClass::Close() {
    // A stream over memory has no file and keeps its window here.
    if (File == nullptr) return true;
    const bool closed = fclose(File) == 0;
    File = nullptr;
    Data = nullptr;
    Size = 0;
    Position = 0;
    Whole = false;
    return closed;
}

bool ByteStreamClass::Rewind() {
    Position = 0;
    // Memory or a wholly buffered file is reread from the window; otherwise Size drops to 0, which
    // makes the next Fill read the file.
    if (File == nullptr || Whole) return true;
    Size = 0;
    AtFileStart = true;
    // fseek clears only the end-of-file flag, and a leftover error flag would keep Fill from ever
    // setting Whole.
    clearerr(File);
    return fseek(File, 0, SEEK_SET) == 0;
}

bool ByteStreamClass::Fill() {
    if (Position < Size) return true;
    if (File == nullptr || Whole) return false;
    // A 300-byte file gives a short read with end of file, so Whole is set; one of exactly 4096
    // bytes fills the buffer and is read again after a rewind.
    Size = fread(Buffer, 1, sizeof Buffer, File);
    Position = 0;
    // A file that ends within the first buffer is read once, however often the readers rewind.
    Whole = AtFileStart && Size < sizeof Buffer && feof(File) != 0 && ferror(File) == 0;
    AtFileStart = false;
    return Size > 0;
}

size_t ByteStreamClass::ReadBytes(uint8_t* out, size_t count) {
    size_t read = 0;
    while (read < count && Fill()) {
        const size_t n = std::min(Size - Position, count - read);
        std::memcpy(out + read, Data + Position, n);
        read += n;
        Position += n;
    }
    return read;
}

bool ByteStreamClass::SkipCharacter() { return Next() != EndOfInput; }

bool ByteStreamClass::SkipSpace() {
    while (IsSpace(Peek())) Next();
    return Peek() != EndOfInput;
}

int32_t ByteStreamClass::ReadDigits(int32_t base, int32_t maxDigits, int64_t& magnitude) {
    int32_t count = 0;
    // The count is tested before the digit, so digits beyond maxDigits stay unread: "1A2B" with a
    // maximum of 2 gives 0x1A and leaves "2B" for the next scan.
    for (int32_t digit; count < maxDigits && (digit = DigitValue(base, Peek())) >= 0; count++) {
        magnitude = magnitude * base + digit;
        if (magnitude > MaxMagnitude) magnitude = MaxMagnitude;
        Next();
    }
    return count;
}

bool ByteStreamClass::ScanHexPair(uint8_t& byte) {
    if (!SkipSpace()) return false;
    int64_t magnitude = 0;
    if (ReadDigits(16, 2, magnitude) == 0) return false;
    byte = static_cast<uint8_t>(magnitude & 0xFF);
    return true;
}

bool ByteStreamClass::ScanNumber(int32_t base, int64_t& value) {
    if (!SkipSpace()) return false;
    const bool negative = Peek() == '-';
    if (negative || Peek() == '+') Next();
    int64_t magnitude = 0;
    int32_t digits = 0;
    if (base == 16 && Peek() == '0') {
        Next();
        // The leading zero counts as a digit, so "0" alone scans as 0, and so does "0x" without
        // digits after it.
        digits = 1;
        if (Peek() == 'x' || Peek() == 'X') Next();
    }
    digits += ReadDigits(base, INT32_MAX, magnitude);
    if (digits == 0) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

bool ByteStreamClass::ScanHex(int64_t& value) { return ScanNumber(16, value); }

bool ByteStreamClass::ScanDecimal(int64_t& value) { return ScanNumber(10, value); }

bool ByteStreamClass::ScanWord(char* out, int32_t outSize) {
    if (out == nullptr || outSize < 2 || !SkipSpace()) return false;
    int32_t length = 0;
    // One place is kept for the terminator; the rest of a longer word stays for the next scan.
    while (length < outSize - 1 && Peek() != EndOfInput && !IsSpace(Peek()))
        out[length++] = static_cast<char>(Next());
    out[length] = '\0';
    return true;
}

bool ByteStreamClass::ReadLine(char* out, int32_t outSize) {
    // A line longer than the room is continued by the next call. Zero bytes are copied like
    // others, so the text can look shorter than what was consumed.
    if (out == nullptr || outSize < 2 || Peek() == EndOfInput) return false;
    const size_t room = static_cast<size_t>(outSize) - 1;
    size_t length = 0;
    // A buffered piece at a time: up to the line feed, the room or the end of the buffer.
    for (bool lineEnd = false; !lineEnd && length < room && Fill();) {
        const uint8_t* start = Data + Position;
        const size_t available = std::min(Size - Position, room - length);
        const void* lineFeed = std::memchr(start, '\n', available);
        lineEnd = lineFeed != nullptr;
        const size_t n =
            lineEnd ? static_cast<size_t>(static_cast<const uint8_t*>(lineFeed) - start) + 1 : available;
        std::memcpy(out + length, start, n);
        length += n;
        Position += n;
    }
    out[length] = '\0';
    return true;
}

bool ByteStreamClass::IsSpace(int32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int32_t ByteStreamClass::HexDigitValue(int32_t c) {
    // The range check comes before the cast, which would turn EndOfInput into a character.
    return c >= 0 && c <= UINT8_MAX ? HexValue(static_cast<char>(c)) : -1;
}
