#include "VeltraneFirmwareClass.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "KernelFileClass.h"
#include "displays/AtomicFileClass.h"
#include "displays/FileLockClass.h"
#include "model/EDIDLayout.h"

namespace fs = std::filesystem;

namespace {

// An override file holds at most four blocks; anything longer is not Veltrane's.
constexpr size_t MaxOwnSize = EDIDLayout::ImageSize;

// The whole file, never through a link; false for anything longer than an override.
bool ReadWhole(const fs::path& path, std::vector<uint8_t>& bytes) {
    return KernelFileClass::Read(path, bytes, MaxOwnSize + 1, KernelFileClass::Links::Refuse) == 0 &&
           bytes.size() <= MaxOwnSize;
}

// Missing, or a regular file rather than a link or anything else.
bool IsMissingOrRegular(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return status.type() == fs::file_type::not_found || fs::is_regular_file(status);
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
    std::vector<uint8_t> file, record;
    return ReadWhole(Path, file) && ReadWhole(RecordPath, record) && file == record;
}

bool VeltraneFirmwareClass::Holds(const std::vector<uint8_t>& edid) const {
    std::vector<uint8_t> file;
    return ReadWhole(Path, file) && file == edid;
}

int VeltraneFirmwareClass::MakeFolder(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    return error ? WhyNotWritable(path.parent_path()) : 0;
}

int VeltraneFirmwareClass::MakeFolders(fs::path& failed) const {
    failed = Path;
    if (const int error = MakeFolder(Path)) return error;
    failed = RecordPath;
    return MakeFolder(RecordPath);
}

bool VeltraneFirmwareClass::HasRecordFolder() const {
    std::error_code error;
    return fs::is_directory(RecordPath.parent_path(), error);
}

// The lock file beside the record, which must not be a link that would move it elsewhere.
int VeltraneFirmwareClass::Lock(FileLockClass& lock) const {
    if (!IsMissingOrRegular(RecordPath)) return KernelFileClass::NotRegularFile;
    return lock.Acquire(RecordPath.c_str(), LockTimeoutMilliseconds) ? 0 : EBUSY;
}

int VeltraneFirmwareClass::WriteWhole(const fs::path& path, const std::vector<uint8_t>& bytes) {
    if (!IsMissingOrRegular(path)) return KernelFileClass::NotRegularFile;
    if (!AtomicFileClass::Replace(path.c_str(), bytes.data(), bytes.size()))
        return WhyNotWritable(path.parent_path());
    return 0;
}

// The record goes first and is put back when the file cannot be written, so that a failure leaves
// the file and its record as they were.
int VeltraneFirmwareClass::Write(const std::vector<uint8_t>& edid, std::filesystem::path& failed) const {
    if (const int error = MakeFolders(failed)) return error;
    std::vector<uint8_t> old;
    const bool hadRecord = ReadWhole(RecordPath, old);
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
