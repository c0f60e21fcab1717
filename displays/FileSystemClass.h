#pragma once

#include <cstddef>
#include <cstdint>

// The file operations that replacing a file safely and serialising its writers need, as the
// platform provides them. Paths are 8-bit, as the C library's fopen takes them.
class FileSystemClass {
public:
    enum class Handle : intptr_t { None = -1 };
    enum class Created { New, Taken, Failed };
    // Why an operation failed, as far as the platform says.
    enum class Failure {
        None,
        NoSpace,
        Quota,
        SizeLimit,
        NoPermission,
        ReadOnlySystem,
        Missing,
        NotRegular,
        ReadOnlyFile,
        OwnerNotKept,
        InputOutput,
        Other
    };

    virtual ~FileSystemClass() = default;

    // Creates a new file at path for writing. Taken when anything already has the name, a symbolic
    // link or a dangling one included, which is never followed. The file gets the permissions of the
    // file modelPath (where the platform has them, its owner and group too: Failed with OwnerNotKept
    // when they cannot be given), or the default ones for a new file when modelPath is null.
    virtual Created CreateNew(const char* path, const char* modelPath, Handle& file) = 0;
    // Writes all size bytes.
    virtual bool Write(Handle file, const uint8_t* data, size_t size) = 0;
    // Makes the bytes written so far durable.
    virtual bool Flush(Handle file) = 0;
    // Closes a file of CreateNew or OpenLock, releasing its lock.
    virtual bool Close(Handle file) = 0;
    // Renames from over to in one step: to names either its old file or the new one.
    virtual bool Rename(const char* from, const char* to) = 0;
    virtual bool Remove(const char* path) = 0;

    // Opens the regular file at path, creating it when missing and never through a symbolic link,
    // to hold a lock on it.
    virtual bool OpenLock(const char* path, Handle& file) = 0;
    // Takes the exclusive lock of a file of OpenLock; false while another process holds it.
    virtual bool TryLock(Handle file) = 0;

    // Reads up to size bytes of standard input, bytes unchanged; read is 0 at its end.
    virtual bool ReadStandardInput(uint8_t* data, size_t size, size_t& read) = 0;

    // Why the last operation of the calling thread that failed did so; Other when the platform does
    // not say.
    virtual Failure GetFailure() const { return Failure::Other; }

    // The platform's file system. On POSIX systems, a write beyond the file size limit then fails
    // (and is reported) instead of ending the process.
    static FileSystemClass& GetSystem();
    // The failure that an error number of the C library (errno) stands for.
    static Failure FromErrorNumber(int error);
    // The reason for a user, such as "no space left on the device"; "" for None.
    static const char* Describe(Failure failure);
};
