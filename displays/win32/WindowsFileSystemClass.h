#pragma once

#include "displays/FileSystemClass.h"

// The file system through kernel32: CreateFileW with CREATE_NEW, WriteFile, FlushFileBuffers,
// MoveFileExW and LockFileEx.
class WindowsFileSystemClass : public FileSystemClass {
public:
    Created CreateNew(const char* path, const char* modelPath, Handle& file) override;
    bool Write(Handle file, const uint8_t* data, size_t size) override;
    bool Flush(Handle file) override;
    bool Close(Handle file) override;
    bool Rename(const char* from, const char* to) override;
    bool Remove(const char* path) override;
    bool OpenLock(const char* path, Handle& file) override;
    bool TryLock(Handle file) override;
    bool ReadStandardInput(uint8_t* data, size_t size, size_t& read) override;
    // From GetLastError, which each failed call sets for its thread.
    Failure GetFailure() const override;
};
