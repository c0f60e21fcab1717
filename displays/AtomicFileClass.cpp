#include "AtomicFileClass.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Temporary names tried beside the target; one that exists already belongs to someone else.
constexpr int32_t TemporaryNameCount = 100;

// The file that path names: the target of a symbolic link, else path itself.
bool ResolveTarget(const char* path, fs::path& target) {
    std::error_code error;
    target = path;
    const fs::file_status status = fs::symlink_status(target, error);
    if (!fs::is_symlink(status)) return status.type() != fs::file_type::none;
    target = fs::canonical(target, error);
    return !error;
}

// The target's status: a regular file that its owner may write, or none at all.
bool MayReplace(const fs::path& target, fs::file_status& status) {
    std::error_code error;
    status = fs::status(target, error);
    if (status.type() == fs::file_type::not_found) return true;
    return !error && fs::is_regular_file(status) &&
           (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

bool FindTemporaryName(const fs::path& target, fs::path& temporary) {
    for (int32_t i = 0; i < TemporaryNameCount; i++) {
        char suffix[16];
        if (i == 0)
            std::snprintf(suffix, sizeof suffix, ".tmp");
        else
            std::snprintf(suffix, sizeof suffix, ".%d.tmp", static_cast<int>(i));
        temporary = target;
        temporary += suffix;
        std::error_code error;
        if (fs::symlink_status(temporary, error).type() == fs::file_type::not_found) return true;
    }
    return false;
}

bool WriteAll(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    return !out.fail();
}

}  // namespace

bool AtomicFileClass::Replace(const char* path, const uint8_t* data, size_t size) {
    if (path == nullptr || (data == nullptr && size != 0)) return false;
    fs::path target, temporary;
    fs::file_status original;
    if (!ResolveTarget(path, target) || !MayReplace(target, original) ||
        !FindTemporaryName(target, temporary))
        return false;
    std::error_code error;
    const bool written = WriteAll(temporary, data, size);
    if (written) fs::rename(temporary, target, error);
    if (!written || error) {
        fs::remove(temporary, error);
        return false;
    }
    if (fs::exists(original)) fs::permissions(target, original.permissions(), error);
    return true;
}
