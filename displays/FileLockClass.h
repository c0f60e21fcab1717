#pragma once

#include <cstdint>
#include <string>

#include "FileSystemClass.h"

// The exclusive lock that serialises the processes changing one file, from reading it to renaming
// its new bytes into place. It is held on a file beside it, named after it with ".lock" added,
// which stays there: a lock on the file itself would be lost with the file that a rename replaces.
// The lock is released when the object goes, or when its process ends in any way.
class FileLockClass {
public:
    explicit FileLockClass(FileSystemClass& files = FileSystemClass::GetSystem()) : Files(files) {}
    ~FileLockClass() { Release(); }
    FileLockClass(const FileLockClass&) = delete;
    FileLockClass& operator=(const FileLockClass&) = delete;

    // Takes the lock of the file at path (the file a symbolic link names), waiting up to
    // timeoutMilliseconds for another process to release it. False when the lock file cannot be
    // opened or the wait ran out.
    bool Acquire(const char* path, int32_t timeoutMilliseconds);
    void Release();

private:
    // The lock file of the file at target.
    static std::string GetLockPath(const std::string& target) { return target + ".lock"; }

    FileSystemClass& Files;
    FileSystemClass::Handle File = FileSystemClass::Handle::None;
};
