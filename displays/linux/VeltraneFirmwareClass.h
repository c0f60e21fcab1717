#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DRMSystemClass.h"

class FileLockClass;

// The override file that Veltrane writes for a connector, edid/veltrane-<CONNECTOR>.bin in the
// firmware folder, and the record by which it knows that it wrote it: a copy of the bytes it wrote,
// kept under var/lib/veltrane. A file is Veltrane's only while it and its record are regular files
// (never links) with the same bytes, so that a file of that name that someone else wrote or changed
// is never replaced or removed. Commands on one connector hold the lock beside its record. Results
// are the system's error numbers: 0 for success, or KernelFileClass::NotRegularFile.
class VeltraneFirmwareClass {
public:
    // How long a command waits for another one to finish with the same connector.
    static constexpr int32_t LockTimeoutMilliseconds = 60000;

    VeltraneFirmwareClass(const DRMSystemClass& system, const std::string& connector);

    // The name the kernel parameter gives: edid/veltrane-DP-1.bin.
    const std::string& GetFileName() const { return FileName; }
    const std::filesystem::path& GetPath() const { return Path; }
    const std::filesystem::path& GetRecordPath() const { return RecordPath; }
    bool Exists() const;
    // The file and its record are regular files with the same bytes.
    bool IsOwn() const;
    bool Holds(const std::vector<uint8_t>& edid) const;

    // Makes the folders of the file and its record; failed names the one that could not be made.
    int MakeFolders(std::filesystem::path& failed) const;
    // Takes the connector's lock, once the record's folder exists: NotRegularFile when the record
    // is not a regular file, EBUSY when another command kept the lock past the timeout.
    int Lock(FileLockClass& lock) const;
    bool HasRecordFolder() const;
    // Replaces the file and its record, each as a whole; on failure both stay as they were and
    // failed names the one that could not be written.
    int Write(const std::vector<uint8_t>& edid, std::filesystem::path& failed) const;
    // Removes the file, then its record.
    int Remove() const;

private:
    static int MakeFolder(const std::filesystem::path& path);
    static int WriteWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

    std::string FileName;
    std::filesystem::path Path;
    std::filesystem::path RecordPath;
};
