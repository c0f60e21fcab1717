#include "WindowsFileSystemClass.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

// A rename over a file that another process is reading fails until it closes the file.
constexpr int32_t RenameAttempts = 100;
// With 100 attempts the waits add up to about 2 seconds.
constexpr DWORD RenameRetryMilliseconds = 20;
// WriteFile and ReadFile count in 32 bits, so a size is limited to 1 GiB before it is cast to
// DWORD.
constexpr DWORD LargestWrite = 1 << 30;

HANDLE ToWindows(FileSystemClass::Handle file) { return reinterpret_cast<HANDLE>(file); }

// Windows marks a failed open with INVALID_HANDLE_VALUE; callers get Handle::None for it, as on
// other platforms.
FileSystemClass::Handle FromWindows(HANDLE file) {
    return file == INVALID_HANDLE_VALUE
               ? FileSystemClass::Handle::None
               : static_cast<FileSystemClass::Handle>(reinterpret_cast<intptr_t>(file));
}

// A path in the ANSI code page, as fopen takes it, in UTF-16; empty when it does not convert.
std::wstring Wide(const char* path) {
    // Given -1 as the length, the count includes the terminating zero: "a.bin" gives 6, and
    // pop_back leaves 5 characters.
    const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), length);
    wide.pop_back();
    return wide;
}

struct ErrorFailure {
    DWORD Error;
    FileSystemClass::Failure Kind;
};

constexpr ErrorFailure ErrorFailures[] = {
    {ERROR_DISK_FULL, FileSystemClass::Failure::NoSpace},
    {ERROR_HANDLE_DISK_FULL, FileSystemClass::Failure::NoSpace},
    {ERROR_ACCESS_DENIED, FileSystemClass::Failure::NoPermission},
    {ERROR_WRITE_PROTECT, FileSystemClass::Failure::ReadOnlySystem},
    {ERROR_FILE_NOT_FOUND, FileSystemClass::Failure::Missing},
    {ERROR_PATH_NOT_FOUND, FileSystemClass::Failure::Missing},
    {ERROR_IO_DEVICE, FileSystemClass::Failure::InputOutput},
};

// Windows can also report a target that is open elsewhere as access denied. A lasting lack of
// permission looks the same, so Rename returns false for it only after all attempts.
bool IsSharingFailure(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
}

}  // namespace

FileSystemClass& FileSystemClass::GetSystem() {
    static WindowsFileSystemClass system;
    return system;
}

// The new file takes the folder's inherited permissions; modelPath only has to exist.
FileSystemClass::Created WindowsFileSystemClass::CreateNew(const char* path, const char* modelPath,
                                                           Handle& file) {
    file = Handle::None;
    if (modelPath != nullptr && GetFileAttributesW(Wide(modelPath).c_str()) == INVALID_FILE_ATTRIBUTES)
        return Created::Failed;
    // CREATE_NEW tests for the name and creates the file in one step. The share mode of 0 keeps
    // others from opening the file until it is closed.
    const HANDLE created = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Created::Taken : Created::Failed;
    }
    file = FromWindows(created);
    return Created::New;
}

bool WindowsFileSystemClass::Write(Handle file, const uint8_t* data, size_t size) {
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, LargestWrite));
        DWORD written = 0;
        // A successful call that wrote nothing counts as a failure, since the loop would otherwise
        // never end.
        if (!WriteFile(ToWindows(file), data, chunk, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

bool WindowsFileSystemClass::Flush(Handle file) { return FlushFileBuffers(ToWindows(file)) != 0; }

bool WindowsFileSystemClass::Close(Handle file) { return CloseHandle(ToWindows(file)) != 0; }

bool WindowsFileSystemClass::Rename(const char* from, const char* to) {
    const std::wstring source = Wide(from), target = Wide(to);
    for (int32_t attempt = 0; attempt < RenameAttempts; attempt++) {
        // MOVEFILE_WRITE_THROUGH makes the call return only once the move has reached the disk.
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (!IsSharingFailure(GetLastError())) return false;
        Sleep(RenameRetryMilliseconds);
    }
    return false;
}

bool WindowsFileSystemClass::Remove(const char* path) { return DeleteFileW(Wide(path).c_str()) != 0; }

bool WindowsFileSystemClass::OpenLock(const char* path, Handle& file) {
    // Shares all access, so that other processes can open the same lock file; TryLock does the
    // excluding. OPEN_ALWAYS creates the file when it is absent.
    const HANDLE opened =
        CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    file = FromWindows(opened);
    if (opened == INVALID_HANDLE_VALUE) return false;
    // A device name such as NUL opens too, but is not a file on a disk and is refused.
    if (GetFileType(opened) == FILE_TYPE_DISK) return true;
    CloseHandle(opened);
    file = Handle::None;
    return false;
}

bool WindowsFileSystemClass::TryLock(Handle file) {
    // The zeroed structure starts the range at offset 0, and the two MAXDWORD values stretch it
    // past any real end, so an empty file can be locked too.
    OVERLAPPED start{};
    return LockFileEx(ToWindows(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                      MAXDWORD, &start) != 0;
}

bool WindowsFileSystemClass::ReadStandardInput(uint8_t* data, size_t size, size_t& read) {
    DWORD count = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, LargestWrite));
    // At the end of a file ReadFile succeeds with a count of 0, the same result that a closed pipe
    // is given below.
    if (ReadFile(GetStdHandle(STD_INPUT_HANDLE), data, chunk, &count, nullptr)) {
        read = count;
        return true;
    }
    // The writing end of a pipe closed: the end of the input.
    read = 0;
    return GetLastError() == ERROR_BROKEN_PIPE;
}

FileSystemClass::Failure WindowsFileSystemClass::GetFailure() const {
    const DWORD error = GetLastError();
    for (const ErrorFailure& entry : ErrorFailures)
        if (entry.Error == error) return entry.Kind;
    return Failure::Other;
}
