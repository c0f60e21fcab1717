#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "FileSystemClass.h"

// Replaces a file as a whole: the new bytes go to a new file of a unique name in the same folder,
// created exclusively (never through a link that someone placed there), given the original's
// permissions and flushed to the disk, which is then renamed over the original; so the file holds
// either its old bytes or all of the new ones, even when the process is killed. A symbolic link at
// path is followed: the file it names is replaced and the link stays.
class AtomicFileClass {
public:
    // Durable: the new bytes reach the disk before the rename, so that not even a crash of the
    // system can leave the file empty. Quick leaves that to the file system, for files that can be
    // made again.
    enum class Flush { Durable, Quick };

    // Writes the file at path, which may be missing but not read-only. False when the bytes could
    // not be written or renamed into place; the original is then as it was and no temporary file
    // is left.
    static bool Replace(const char* path, const uint8_t* data, size_t size, Flush flush = Flush::Durable);
    // The same through the file system given.
    static bool Replace(FileSystemClass& files, const char* path, const uint8_t* data, size_t size,
                        Flush flush = Flush::Durable);
    // The same, saying why it failed: the file is not a regular one or is read-only, the new file
    // cannot take its owner and group, or the file system refused a step (no space left, ...).
    static bool Replace(FileSystemClass& files, const char* path, const uint8_t* data, size_t size,
                        Flush flush, FileSystemClass::Failure& failure);
    // The number of names (hard links) of the file at path, 0 when it cannot be looked at. Replacing
    // a file of several names gives the new bytes to the name replaced only.
    static uintmax_t CountNames(const char* path);
    // Removes the temporary files that replacements of the file at path left when they were killed;
    // the number removed. Only for a caller that holds the file's lock (FileLockClass), so that no
    // replacement is under way.
    static int32_t RemoveLeftovers(FileSystemClass& files, const char* path);
    // The file that path names: the target of a symbolic link, else path itself; false when a link
    // leads nowhere. Writers of a file lock the name beside it.
    static bool ResolveTarget(const char* path, std::string& target);
};
