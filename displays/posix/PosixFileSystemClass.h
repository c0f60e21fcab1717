#pragma once

#include "displays/FileSystemClass.h"

// The file system through the POSIX calls: open with O_EXCL and O_NOFOLLOW, fchown and fchmod,
// fsync, rename and flock; failures are told by errno.
class PosixFileSystemClass : public FileSystemClass {
public:
    // Ignores SIGXFSZ, so that a write beyond the file size limit fails instead of ending the process.
    PosixFileSystemClass();

    Created CreateNew(const char* path, const char* modelPath, Handle& file) override;
    bool Write(Handle file, const uint8_t* data, size_t size) override;
    bool Flush(Handle file) override;
    bool Close(Handle file) override;
    bool Rename(const char* from, const char* to) override;
    bool Remove(const char* path) override;
    bool OpenLock(const char* path, Handle& file) override;
    bool TryLock(Handle file) override;
    bool ReadStandardInput(uint8_t* data, size_t size, size_t& read) override;
    Failure GetFailure() const override;
};
