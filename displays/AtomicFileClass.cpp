/*
 * Replaces the contents of a file by way of a second file. Replace first turns the path into the
 * file to write, checks that this file may be replaced, creates a temporary file beside it, writes
 * the bytes there and renames it over the target. The checks go through std::filesystem, the
 * creating, writing, renaming and removing through the FileSystemClass given. Once the temporary
 * file exists, a failed step leads to its removal.
 */
#include "AtomicFileClass.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Names tried beside the target; one that exists already belongs to someone else.
constexpr int32_t TemporaryNameCount = 100;

// Names that another process cannot guess ahead; the exclusive creation is what makes them safe.
uint64_t NextRandom() {
    static std::mt19937_64 generator = [] {
        const uint64_t clock =
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        const uint64_t wall =
            static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        const int local = 0;
        // The shift binds tighter than ^, so the wall clock is moved up 17 bits and then mixed
        // with the steady clock and a stack address. The seeding runs once, at the first call.
        return std::mt19937_64(clock ^ wall << 17 ^ reinterpret_cast<uintptr_t>(&local));
    }();
    return generator();
}

// The target's status: a regular file that its owner may write, or none at all.
bool MayReplace(const std::string& target, bool& exists) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    // A missing file is told by its type and not by error, which may be set for it too. A status
    // that cannot be read has another type, so it counts as existing and is then refused.
    exists = status.type() != fs::file_type::not_found;
    if (!exists) return true;
    return !error && fs::is_regular_file(status) &&
           (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

// A new file beside the target, created exclusively under a fresh name.
bool CreateTemporary(FileSystemClass& files, const std::string& target, bool exists, std::string& temporary,
                     FileSystemClass::Handle& file) {
    for (int32_t i = 0; i < TemporaryNameCount; i++) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(NextRandom()));
        temporary = target + suffix;
        const FileSystemClass::Created created =
            files.CreateNew(temporary.c_str(), exists ? target.c_str() : nullptr, file);
        // A result that is neither New nor Failed goes on to the next random name, up to 100 of
        // them.
        if (created == FileSystemClass::Created::New) return true;
        if (created == FileSystemClass::Created::Failed) return false;
    }
    return false;
}

bool WriteAll(FileSystemClass& files, FileSystemClass::Handle file, const uint8_t* data, size_t size,
              AtomicFileClass::Flush flush) {
    const bool written =
        files.Write(file, data, size) && (flush == AtomicFileClass::Flush::Quick || files.Flush(file));
    // Close comes first in the expression so that the handle is closed after a failed write as
    // well; a failing close counts as a failed write.
    return files.Close(file) && written;
}

}  // namespace

bool AtomicFileClass::ResolveTarget(const char* path, std::string& target) {
    std::error_code error;
    target = path;
    const fs::file_status status = fs::symlink_status(target, error);
    // The status is that of the path itself, with no link followed. A path that does not exist
    // passes, as Replace may create it; type none means that the status could not be read.
    if (!fs::is_symlink(status)) return status.type() != fs::file_type::none;
    target = fs::canonical(target, error).string();
    return !error;
}

bool AtomicFileClass::Replace(const char* path, const uint8_t* data, size_t size, Flush flush) {
    return Replace(FileSystemClass::GetSystem(), path, data, size, flush);
}

bool AtomicFileClass::Replace(FileSystemClass& files, const char* path, const uint8_t* data, size_t size,
                              Flush flush) {
    // Null data is accepted with size 0, which leaves an empty file.
    if (path == nullptr || (data == nullptr && size != 0)) return false;
    std::string target, temporary;
    bool exists;
    FileSystemClass::Handle file;
    if (!ResolveTarget(path, target) || !MayReplace(target, exists) ||
        !CreateTemporary(files, target, exists, temporary, file))
        return false;
    if (WriteAll(files, file, data, size, flush) && files.Rename(temporary.c_str(), target.c_str()))
        return true;
    files.Remove(temporary.c_str());
    return false;
}
