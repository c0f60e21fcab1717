#include "DiagnosticLogClass.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "model/EDIDLayout.h"

namespace {

constexpr int32_t BytesPerLine = 16;

// Lines of up to 16 bytes as upper-case hexadecimal pairs separated by blanks.
void PrintBytes(std::FILE* file, const uint8_t* bytes, int32_t count) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    // A full line takes 16 pairs, 15 blanks and CR LF: 32 + 15 + 2 = 49 of the 50 characters.
    char line[BytesPerLine * 3 + 2];
    for (int32_t start = 0; start < count; start += BytesPerLine) {
        size_t length = 0;
        // The last line may be shorter: 20 bytes give a line of 16 pairs and one of 4.
        for (int32_t i = start; i < count && i < start + BytesPerLine; i++) {
            if (i != start) line[length++] = ' ';
            line[length++] = Digits[bytes[i] >> 4];
            line[length++] = Digits[bytes[i] & 0x0F];
        }
        line[length++] = '\r';
        line[length++] = '\n';
        std::fwrite(line, 1, length, file);
    }
}

}  // namespace

DiagnosticLogClass::DiagnosticLogClass(std::string path) : Path(std::move(path)) {}

// Opens the log for appending without conversion of line ends, prints and closes it, noting the
// first failure. An empty path names no file: nothing is opened.
template <typename Print>
bool DiagnosticLogClass::Append(Print print) const {
    if (Path.empty()) return false;
    std::FILE* file = std::fopen(Path.c_str(), "ab");
    if (file == nullptr) return Fail(Problem::NotOpened, errno);
    print(file);
    // A write that failed sets the error; the bytes that the buffer still holds fail at the close.
    const bool written = std::ferror(file) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) return Fail(Problem::NotWritten, writeError);
    return closed || Fail(Problem::NotWritten, errno);
}

bool DiagnosticLogClass::Fail(Problem problem, int error) const {
    if (LogProblem == Problem::None) {
        LogProblem = problem;
        Failure = FileSystemClass::FromErrorNumber(error);
    }
    return false;
}

bool DiagnosticLogClass::WriteNumber(const char* name, int32_t value) const {
    if (name == nullptr) return false;
    return Append([&](std::FILE* file) { std::fprintf(file, "%s: %i\r\n", name, static_cast<int>(value)); });
}

bool DiagnosticLogClass::WriteLine(const char* text) const {
    if (text == nullptr) return false;
    return Append([&](std::FILE* file) { std::fprintf(file, "%s\r\n", text); });
}

bool DiagnosticLogClass::WriteBytes(const uint8_t* bytes, int32_t count) const {
    if (bytes == nullptr || count < 0) return false;
    return Append([&](std::FILE* file) { PrintBytes(file, bytes, count); });
}

bool DiagnosticLogClass::WriteDisplay(bool matched, const char* line, const uint8_t* baseBlock) const {
    if (line == nullptr || baseBlock == nullptr) return false;
    return Append([&](std::FILE* file) {
        std::fprintf(file, "%s%s\r\n", matched ? "MATCHED: " : "", line);
        PrintBytes(file, baseBlock, EDIDLayout::BlockSize);
    });
}
