#include "VeltraneFirmwareClass.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "KernelFileClass.h"
#include "displays/AtomicFileClass.h"
#include "model/EDIDLayout.h"

namespace fs = std::filesystem;

namespace {

// An override file holds at most four blocks; anything longer is not Veltrane's.
constexpr size_t MaxFileSize = EDIDLayout::ImageSize + 1;

bool ReadAll(const fs::path& path, std::vector<uint8_t>& bytes) {
    return KernelFileClass::Read(path, bytes, MaxFileSize) == 0;
}

// The reason a folder cannot take a new file: its own error, or that of the nearest folder above
// it that exists.
int WhyNotWritable(const fs::path& folder) {
    for (fs::path path = folder; !path.empty(); path = path.parent_path()) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (status.type() == fs::file_type::not_found) {
            if (path == path.parent_path()) break;
            continue;
        }
        if (!fs::is_directory(status)) return ENOTDIR;
        return access(path.c_str(), W_OK) == 0 ? EIO : errno;
    }
    return EIO;
}

}  // namespace

VeltraneFirmwareClass::VeltraneFirmwareClass(const DRMSystemClass& system, const std::string& connector)
    : FileName("edid/veltrane-" + connector + ".bin"),
      Path(system.GetFirmwarePath(FileName)),
      RecordPath(system.GetRecordPath(FileName)) {}

bool VeltraneFirmwareClass::Exists() const {
    std::error_code error;
    return fs::symlink_status(Path, error).type() != fs::file_type::not_found;
}

bool VeltraneFirmwareClass::IsOwn() const {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(Path, error))) return false;
    std::vector<uint8_t> file, record;
    return ReadAll(Path, file) && ReadAll(RecordPath, record) && file == record;
}

bool VeltraneFirmwareClass::Holds(const std::vector<uint8_t>& edid) const {
    std::vector<uint8_t> file;
    return ReadAll(Path, file) && file == edid;
}

int VeltraneFirmwareClass::MakeFolder(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    return error ? WhyNotWritable(path.parent_path()) : 0;
}

int VeltraneFirmwareClass::WriteWhole(const fs::path& path, const std::vector<uint8_t>& bytes) {
    if (const int error = MakeFolder(path)) return error;
    if (!AtomicFileClass::Replace(path.c_str(), bytes.data(), bytes.size()))
        return WhyNotWritable(path.parent_path());
    return 0;
}

// The record goes first and is put back when the file cannot be written, so that a failure leaves
// the file and its record as they were.
int VeltraneFirmwareClass::Write(const std::vector<uint8_t>& edid, std::filesystem::path& failed) const {
    failed = Path;
    if (const int error = MakeFolder(Path)) return error;
    std::vector<uint8_t> old;
    const bool hadRecord = ReadAll(RecordPath, old);
    failed = RecordPath;
    if (const int error = WriteWhole(RecordPath, edid)) return error;
    failed = Path;
    const int error = WriteWhole(Path, edid);
    if (error == 0) return 0;
    std::error_code ignored;
    if (hadRecord)
        WriteWhole(RecordPath, old);
    else
        fs::remove(RecordPath, ignored);
    return error;
}

int VeltraneFirmwareClass::Remove() const {
    std::error_code error;
    fs::remove(Path, error);
    if (error) return error.value();
    fs::remove(RecordPath, error);
    return error.value();
}
