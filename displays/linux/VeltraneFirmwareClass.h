#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DRMSystemClass.h"

// The override file that Veltrane writes for a connector, edid/veltrane-<CONNECTOR>.bin in the
// firmware folder, and the record by which it knows that it wrote it: a copy of the bytes it wrote,
// kept under var/lib/veltrane. A file is Veltrane's only while it equals its record, so that a file
// of that name that someone else wrote or changed is never replaced or removed. Results are the
// system's error numbers: 0 for success.
class VeltraneFirmwareClass {
public:
    VeltraneFirmwareClass(const DRMSystemClass& system, const std::string& connector);

    // The name the kernel parameter gives: edid/veltrane-DP-1.bin.
    const std::string& GetFileName() const { return FileName; }
    const std::filesystem::path& GetPath() const { return Path; }
    bool Exists() const;
    // The file is a regular file (not a link) and equals its record.
    bool IsOwn() const;
    bool Holds(const std::vector<uint8_t>& edid) const;

    // Replaces the file and its record, each as a whole, making the folders as needed; on failure
    // both stay as they were and failed names the one that could not be written.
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
