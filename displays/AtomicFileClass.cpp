/*
 * Replaces a file by way of a temporary sibling: ResolveTarget follows a link, MayReplace checks
 * what is there, CreateTemporary makes the new file, WriteAll fills and closes it, and a rename
 * puts it in place. A failure in writing or renaming ends at one shared removal of the temporary
 * file. The reason for it is taken from the FileSystemClass object right after the call that
 * failed, before the next call on that object. RemoveLeftovers recognises files by the name
 * pattern of CreateTemporary, so the two must change together.
 */
#include "AtomicFileClass.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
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
        // The shift binds tighter than the exclusive or, so the seed is clock ^ (wall << 17) ^
        // address. It is made once, at the first call, and later names continue the same sequence.
        return std::mt19937_64(clock ^ wall << 17 ^ reinterpret_cast<uintptr_t>(&local));
    }();
    return generator();
}

using Failure = FileSystemClass::Failure;

// The target's status: a regular file that its owner may write, or none at all; else why not.
bool MayReplace(const std::string& target, bool& exists, Failure& failure) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    // A missing file is looked for before error is, because the library may set error for it as
    // well. A missing folder also counts as not found here and shows up later, when the temporary
    // file cannot be created.
    exists = status.type() != fs::file_type::not_found;
    if (!exists) return true;
    if (error)
        failure = FileSystemClass::FromErrorNumber(error.default_error_condition().value());
    else if (!fs::is_regular_file(status))
        failure = Failure::NotRegular;
    else if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
        failure = Failure::ReadOnlyFile;
    else
        return true;
    return false;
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
        if (created == FileSystemClass::Created::New) return true;
        // A name that is taken leads to another try, while any other failure ends the loop, since
        // a different name would not cure it.
        if (created == FileSystemClass::Created::Failed) return false;
    }
    return false;
}

// Writes, flushes and closes the file, noting why the first of them that failed did.
bool WriteAll(FileSystemClass& files, FileSystemClass::Handle file, const uint8_t* data, size_t size,
              AtomicFileClass::Flush flush, Failure& failure) {
    const bool written =
        files.Write(file, data, size) && (flush == AtomicFileClass::Flush::Quick || files.Flush(file));
    // The reason is fetched before Close, so that the first failure is the one reported. The file
    // is closed even after a failed write, and a failed close counts as a failed write because
    // buffered bytes may be lost there.
    if (!written) failure = files.GetFailure();
    const bool closed = files.Close(file);
    if (written && !closed) failure = files.GetFailure();
    return written && closed;
}

// target + ".<16 hexadecimal digits>.tmp", as CreateTemporary names its files.
bool IsTemporaryName(const std::string& name, const std::string& target) {
    constexpr size_t Digits = 16;
    constexpr std::string_view Suffix = ".tmp";
    // For a target of 5 characters the name must have 5 + 1 + 16 + 4 = 26. The length is tested
    // first, which keeps the index of the dot within the name.
    if (name.size() != target.size() + 1 + Digits + Suffix.size() ||
        name.compare(0, target.size(), target) != 0 || name[target.size()] != '.' || !name.ends_with(Suffix))
        return false;
    const std::string_view digits = std::string_view(name).substr(target.size() + 1, Digits);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

bool AtomicFileClass::ResolveTarget(const char* path, std::string& target) {
    std::error_code error;
    target = path;
    const fs::file_status status = fs::symlink_status(target, error);
    // A path that does not exist yet passes, so that a new file can be written; a status that
    // cannot be determined does not. For a link, canonical follows the whole chain and fails when
    // its end is missing.
    if (!fs::is_symlink(status)) return status.type() != fs::file_type::none;
    target = fs::canonical(target, error).string();
    return !error;
}

bool AtomicFileClass::Replace(const char* path, const uint8_t* data, size_t size, Flush flush) {
    return Replace(FileSystemClass::GetSystem(), path, data, size, flush);
}

bool AtomicFileClass::Replace(FileSystemClass& files, const char* path, const uint8_t* data, size_t size,
                              Flush flush) {
    Failure failure;
    return Replace(files, path, data, size, flush, failure);
}

bool AtomicFileClass::Replace(FileSystemClass& files, const char* path, const uint8_t* data, size_t size,
                              Flush flush, Failure& failure) {
    failure = Failure::Other;
    // No data with size 0 is accepted and gives an empty file.
    if (path == nullptr || (data == nullptr && size != 0)) return false;
    std::string target, temporary;
    bool exists;
    FileSystemClass::Handle file;
    if (!ResolveTarget(path, target)) {
        failure = Failure::Missing;
        return false;
    }
    if (!MayReplace(target, exists, failure)) return false;
    if (!CreateTemporary(files, target, exists, temporary, file)) {
        failure = files.GetFailure();
        return false;
    }
    if (WriteAll(files, file, data, size, flush, failure)) {
        if (files.Rename(temporary.c_str(), target.c_str())) {
            failure = Failure::None;
            return true;
        }
        failure = files.GetFailure();
    }
    // The failure is already noted by now, so the outcome of this removal does not change what the
    // caller learns.
    files.Remove(temporary.c_str());
    return false;
}

uintmax_t AtomicFileClass::CountNames(const char* path) {
    std::error_code error;
    const uintmax_t names = fs::hard_link_count(path, error);
    return error ? 0 : names;
}

int32_t AtomicFileClass::RemoveLeftovers(FileSystemClass& files, const char* path) {
    std::string target;
    if (path == nullptr || !ResolveTarget(path, target)) return 0;
    const fs::path targetPath(target);
    const fs::path folder = targetPath.has_parent_path() ? targetPath.parent_path() : fs::path(".");
    const std::string name = targetPath.filename().string();
    int32_t removed = 0;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        // is_regular_file follows links, so the second test is needed to leave a link alone that
        // happens to bear a matching name.
        const bool regular = entry->is_regular_file(typeError) && !entry->is_symlink(typeError);
        if (regular && IsTemporaryName(entry->path().filename().string(), name) &&
            files.Remove(entry->path().string().c_str()))
            removed++;
    }
    return removed;
}
