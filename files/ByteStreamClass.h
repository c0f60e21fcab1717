#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The bytes of a file, or of a text in memory, read forwards through a fixed buffer, with the
// scans of the import readers (those of scanf's %2x, %x, %d and %255s, of fgets and of fgetc).
// Every scan goes through Peek and Next and stores into the sizes it is given, so no input can make
// it read or write past a buffer.
class ByteStreamClass {
public:
    static constexpr int32_t EndOfInput = -1;
    static constexpr int32_t BufferSize = 4096;
    // The largest file that Open opens: every EDID dump of a tool is far smaller.
    static constexpr size_t MaxFileSize = 4 << 20;

    ByteStreamClass() = default;
    // Reads size bytes at data, which must outlive the stream.
    ByteStreamClass(const void* data, size_t size);
    ~ByteStreamClass();
    ByteStreamClass(const ByteStreamClass&) = delete;
    ByteStreamClass& operator=(const ByteStreamClass&) = delete;

    // Opens a file for reading, bytes unchanged; false when it cannot be opened or is not a regular
    // file of at most MaxFileSize bytes (a device or a FIFO could feed bytes without end).
    bool Open(const char* path);
    bool Close();
    // Back to the first byte; false when the file cannot be repositioned.
    bool Rewind();

    // The next byte, or EndOfInput; Next also moves past it.
    int32_t Peek() { return Position < Size || Fill() ? Data[Position] : EndOfInput; }
    int32_t Next() { return Position < Size || Fill() ? Data[Position++] : EndOfInput; }
    // Up to count raw bytes into out; the number read, less than count only at the end.
    size_t ReadBytes(uint8_t* out, size_t count);
    // Moves past one character; false at the end.
    bool SkipCharacter();
    // %2x: after white space, one or two hexadecimal digits; false when there is none.
    bool ScanHexPair(uint8_t& byte);
    // %x: after white space, an optional sign, an optional 0x prefix and hexadecimal digits; the
    // magnitude stops growing at 2^32 - 1. False when nothing is scanned.
    bool ScanHex(int64_t& value);
    // %d: the same in decimal.
    bool ScanDecimal(int64_t& value);
    // %<outSize - 1>s: after white space, up to outSize - 1 characters other than white space; false
    // at the end.
    bool ScanWord(char* out, int32_t outSize);
    // fgets: the characters up to and including the next line feed, at most outSize - 1 of them,
    // always terminated; false when the stream is at its end.
    bool ReadLine(char* out, int32_t outSize);

    // The value of a hexadecimal digit, or -1.
    static int32_t HexDigitValue(int32_t c);

private:
    static bool IsSpace(int32_t c);
    bool Fill();
    // Moves past white space; false at the end.
    bool SkipSpace();
    bool ScanNumber(int32_t base, int64_t& value);
    // Moves past digits of base, accumulating them into magnitude; the number of digits read.
    int32_t ReadDigits(int32_t base, int32_t maxDigits, int64_t& magnitude);

    FILE* File = nullptr;
    const uint8_t* Data = nullptr;  // the buffer or the memory read from
    size_t Size = 0;                // bytes at Data
    size_t Position = 0;            // of the next byte at Data
    bool AtFileStart = false;       // the next read from the file starts at its first byte
    bool Whole = false;             // the buffer holds the whole file: no more reads, even after Rewind
    // Left uninitialised, as a stream over memory never uses it: Fill writes the bytes it reads.
    uint8_t Buffer[BufferSize];
};
