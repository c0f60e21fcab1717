#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "files/DefaultDisplayClass.h"
#include "files/FileWriterClass.h"
#include "model/EDIDLayout.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr char ModelName[] = "Fuzzed monitor";

// This process's folder for the files it imports and exports, removed at exit.
class ScratchFolder {
public:
    ScratchFolder() : Path(fs::temp_directory_path() / ("veltrane-import-fuzz-" + std::to_string(getpid()))) {
        fs::create_directories(Path);
    }
    ~ScratchFolder() {
        std::error_code error;
        fs::remove_all(Path, error);
    }
    std::string File(const char* name) const { return (Path / name).string(); }

private:
    fs::path Path;
};

const ScratchFolder& Scratch() {
    static const ScratchFolder folder;
    return folder;
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Every block that a raw export holds sums to 0 modulo 256.
bool HasChecksums(const Bytes& raw) {
    if (raw.empty() || raw.size() % EDIDLayout::BlockSize != 0) return false;
    for (size_t start = 0; start < raw.size(); start += EDIDLayout::BlockSize) {
        uint8_t sum = 0;
        for (size_t i = start; i < start + EDIDLayout::BlockSize; i++)
            sum = static_cast<uint8_t>(sum + raw[i]);
        if (sum != 0) return false;
    }
    return true;
}

// Exports display in format to a file of that name; its bytes.
Bytes Export(DisplayClass& display, int32_t format, const std::string& path) {
    Require(display.Export(path.c_str(), format, ModelName));
    return ReadFile(path);
}

}  // namespace

// A file of any content imported into the default display, completely or into the display's own
// identity. A file that imports exports in every format; each export imports completely into a
// fresh display, which exports it again as the same bytes. Raw exports have correct checksums.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = Scratch().File("input");
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (const bool complete : {true, false}) {
        DefaultDisplayClass imported;
        Require(imported.IsLoaded());
        if (!imported.GetDisplay().Import(input.c_str(), complete)) continue;
        for (int32_t format = FileWriterClass::BinFormat; format <= FileWriterClass::TxtFormat; format++) {
            const std::string path = Scratch().File("export");
            const Bytes exported = Export(imported.GetDisplay(), format, path);
            if (format == FileWriterClass::BinFormat) Require(HasChecksums(exported));
            DefaultDisplayClass again;
            Require(again.GetDisplay().Import(path.c_str(), true));
            Require(Export(again.GetDisplay(), format, path) == exported);
        }
    }
    return 0;
}
