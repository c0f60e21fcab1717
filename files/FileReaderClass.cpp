#include "FileReaderClass.h"

#include "HexDumpReaderClass.h"
#include "InfReaderClass.h"
#include "PatternReaderClass.h"

namespace {

// A pattern of PatternReaderClass, or a reader of its own when the pattern is null.
struct ReaderEntry {
    const char* Pattern;
    bool (*Read)(ByteStreamClass& input, BlockSinkClass& sink);
};

constexpr ReaderEntry Readers[] = {
    {"(bbbbbbbbbbbbbbbb)", nullptr},
    {"(hhhhhhhhhhhhhhhh)", nullptr},
    {"lll(oshhhhhhhhhhhhhhhh)", nullptr},
    {"lll(sshhhhhhhhhh)", nullptr},
    {"(xcxcxcxcxcxcxcxcxcxcxcxcxcxcxcxc)", nullptr},
    {nullptr, InfReaderClass::Read},
    {nullptr, HexDumpReaderClass::Read},  // last, so that it reads only what no other layout reads
};

}  // namespace

bool FileReaderClass::Read(ByteStreamClass& input, BlockSinkClass& sink) {
    for (const ReaderEntry& reader : Readers) {
        if (!input.Rewind()) return false;
        sink.BeginRun();
        const bool taken = reader.Pattern != nullptr ? PatternReaderClass::Read(reader.Pattern, input, sink)
                                                     : reader.Read(input, sink);
        if (taken) return true;
    }
    return false;
}
