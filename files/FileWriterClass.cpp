#include "FileWriterClass.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "displays/AtomicFileClass.h"
#include "model/EDIDLayout.h"
#include "model/TextCase.h"

namespace {

using EDIDLayout::BlockCount;
using EDIDLayout::BlockSize;
constexpr int32_t RowSize = 16;
constexpr int32_t RowsPerBlock = BlockSize / RowSize;
constexpr int32_t TextSize = 1024;  // room for the longest fixed text of the driver file

// The bytes of an export, made in memory, that remembers whether every part could be made.
class OutputFile {
public:
    void Write(const void* data, size_t size) { Bytes.append(static_cast<const char*>(data), size); }
    void Write(const char* text) { Write(text, strlen(text)); }
    void Print(const char* format, ...) {
        char text[TextSize];
        va_list args;
        va_start(args, format);
        const int length = vsnprintf(text, sizeof text, format, args);
        va_end(args);
        if (length < 0 || length >= TextSize)
            Good = false;
        else
            Write(text, static_cast<size_t>(length));
    }
    // Stores the bytes at path: a device or a FIFO is written in place, any other file is replaced
    // as a whole, so that a failure leaves it as it was. True when every part was made and stored.
    bool Store(const char* path) const {
        if (!Good) return false;
        const auto* data = reinterpret_cast<const uint8_t*>(Bytes.data());
        // An export can be made again, so it is not flushed to the disk before the rename.
        return IsStream(path)
                   ? WriteInPlace(path)
                   : AtomicFileClass::Replace(path, data, Bytes.size(), AtomicFileClass::Flush::Quick);
    }

private:
    static bool IsStream(const char* path) {
        std::error_code error;
        const std::filesystem::file_type type = std::filesystem::status(path, error).type();
        return type == std::filesystem::file_type::character || type == std::filesystem::file_type::fifo;
    }
    bool WriteInPlace(const char* path) const {
        FILE* file = fopen(path, "wb");
        if (file == nullptr) return false;
        const bool written = fwrite(Bytes.data(), 1, Bytes.size(), file) == Bytes.size();
        return fclose(file) == 0 && written;
    }

    std::string Bytes;
    bool Good = true;
};

struct ExportData {
    const uint8_t* Image;
    int32_t Blocks;
    const char* ProductID;
    const char* ModelName;
};

constexpr size_t MaxPrefixLength = 3;

// One line of at most a block's bytes, each as two upper-case hexadecimal digits behind its prefix
// of at most MaxPrefixLength characters (firstPrefix for the first byte), then CR LF.
void WriteByteLine(OutputFile& out, const uint8_t* bytes, int32_t count, const char* firstPrefix,
                   const char* nextPrefix) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    char line[BlockSize * (MaxPrefixLength + 2) + 2];
    size_t length = 0;
    for (int32_t i = 0; i < count; i++) {
        for (const char* c = i == 0 ? firstPrefix : nextPrefix; *c != '\0'; c++) line[length++] = *c;
        line[length++] = Digits[bytes[i] >> 4];
        line[length++] = Digits[bytes[i] & 0x0F];
    }
    line[length++] = '\r';
    line[length++] = '\n';
    out.Write(line, length);
}

void WriteBin(OutputFile& out, const ExportData& data) {
    out.Write(data.Image, static_cast<size_t>(data.Blocks) * BlockSize);
}

void WriteDat(OutputFile& out, const ExportData& data) {
    const int32_t rows = RowsPerBlock * data.Blocks;
    const int32_t width = rows > 2 * RowsPerBlock ? 3 : 1;
    out.Write("EDID BYTES:\r\n");
    out.Print("0x %*s 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n", width, "");
    out.Print("%*s   ------------------------------------------------\r\n", width, "");
    for (int32_t row = 0; row < rows; row++) {
        out.Print("%0*X0 |", width, row);
        WriteByteLine(out, data.Image + row * RowSize, RowSize, " ", " ");
    }
}

// The model name as the text of an INF string: every double quote doubled.
void WriteQuotedText(OutputFile& out, const char* text) {
    out.Write("\"");
    for (const char* c = text; *c != '\0'; c++) {
        if (*c == '"') out.Write(c, 1);
        out.Write(c, 1);
    }
    out.Write("\"");
}

void WriteInf(OutputFile& out, const ExportData& data) {
    out.Write(
        "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=Monitor\r\n"
        "ClassGUID={4d36e96e-e325-11ce-bfc1-08002be10318}\r\nProvider=%MFR%\r\n\r\n"
        "[Manufacturer]\r\n%MFR%=Monitor,NTx86,NTamd64\r\n");
    out.Print("\r\n[Monitor.NTx86]\r\n%%MODEL%%=Monitor.Install,MONITOR\\%s\r\n", data.ProductID);
    out.Print("\r\n[Monitor.NTamd64]\r\n%%MODEL%%=Monitor.Install,MONITOR\\%s\r\n", data.ProductID);
    out.Write(
        "\r\n[Monitor.Install]\r\nDelReg=Monitor.DelReg\r\n\r\n[Monitor.Install.HW]\r\n"
        "DelReg=Monitor.DelReg\r\nAddReg=Monitor.AddReg\r\n\r\n[Monitor.DelReg]\r\nHKR,EDID_OVERRIDE\r\n"
        "HKR,MODES\r\nHKR,,DPMS\r\nHKR,,ICMProfile\r\nHKR,,MaxResolution\r\nHKR,,PreferredMode\r\n\r\n"
        "[Monitor.AddReg]\r\n");
    // Every block that byte 126 counts, a Default block between two others too.
    for (int32_t block = 0; block < data.Blocks; block++) {
        const uint8_t* bytes = data.Image + block * BlockSize;
        out.Print("HKR,EDID_OVERRIDE,\"%d\",0x01", block);
        WriteByteLine(out, bytes, BlockSize, ",0x", ",0x");
    }
    out.Write("\r\n[Strings]\r\nMFR=\"EDID Override\"\r\nMODEL=");
    WriteQuotedText(out, data.ModelName);
    out.Write("\r\n");
}

void WriteTxt(OutputFile& out, const ExportData& data) {
    for (int32_t row = 0; row < RowsPerBlock * data.Blocks; row++)
        WriteByteLine(out, data.Image + row * RowSize, RowSize, "", " ");
}

struct FormatEntry {
    const char* Name;
    void (*Write)(OutputFile& out, const ExportData& data);
};

// In the order of the format numbers.
constexpr FormatEntry Formats[] = {
    {"bin", WriteBin}, {"dat", WriteDat}, {"inf", WriteInf}, {"txt", WriteTxt}};

// A line break in the model name would start a new line of the driver file.
bool IsModelNameAcceptable(const char* modelName) {
    return modelName == nullptr || strpbrk(modelName, "\r\n") == nullptr;
}

}  // namespace

int32_t FileWriterClass::CountBlocks(const uint8_t* image) {
    for (int32_t block = BlockCount - 1; block > 0; block--)
        if (image[block * BlockSize] != 0) return block + 1;
    return 1;
}

int32_t FileWriterClass::FindFormat(const char* name) {
    if (name == nullptr) return 0;
    for (int32_t format = BinFormat; format <= TxtFormat; format++)
        if (EqualsIgnoringCase(name, Formats[format - 1].Name)) return format;
    return 0;
}

bool FileWriterClass::Write(const char* path, int32_t format, const uint8_t* image, const char* productID,
                            const char* modelName) {
    if (path == nullptr || image == nullptr || format < BinFormat || format > TxtFormat) return false;
    if (format == InfFormat && !IsModelNameAcceptable(modelName)) return false;
    const ExportData data = {image, CountBlocks(image), productID != nullptr ? productID : "",
                             modelName != nullptr ? modelName : ""};
    OutputFile out;
    Formats[format - 1].Write(out, data);
    return out.Store(path);
}
