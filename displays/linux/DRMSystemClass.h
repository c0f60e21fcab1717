#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "BootConfigurationClass.h"
#include "DRMConnectorClass.h"
#include "EDIDFirmwareParameterClass.h"

// The kernel's interfaces for DRM connectors and their EDID overrides, below a root folder ("/"
// on a running system): the connectors in sysfs, the boot-time overrides of the kernel command
// line and the firmware folders, and the run-time overrides of debugfs. Results of writes are the
// system's error numbers: 0 for success.
class DRMSystemClass {
public:
    // Where a firmware file was found; Compressed when the kernel takes it from FILE.xz or .zst.
    struct FirmwareFile {
        std::filesystem::path Path;
        bool Compressed = false;
    };

    explicit DRMSystemClass(std::filesystem::path root) : Root(std::move(root)) {}

    // Every connector of every card, in the list's order.
    std::vector<DRMConnectorClass> ReadConnectors() const;
    // The release of the running kernel (proc/sys/kernel/osrelease), "" when unknown.
    std::string ReadRelease() const;
    // The boot configuration that the next boot takes its command line from; false for none.
    bool ReadBootConfiguration(BootConfigurationClass& configuration) const;
    // drm's edid_firmware for the next boot: from the boot configuration when there is one, else
    // as the module holds it now (sys/module/drm/parameters) or the running command line gives it;
    // modprobe's options for drm and drm_kms_helper count as the module loads with them.
    EDIDFirmwareParameterClass ReadFirmwareParameter(const BootConfigurationClass* configuration) const;

    // Where the kernel's firmware loader finds a file, in its order: firmware_class.path, then
    // lib/firmware/updates/RELEASE, lib/firmware/updates, lib/firmware/RELEASE, lib/firmware; the
    // file itself in all of them first, then FILE.zst, then FILE.xz. An empty path when none.
    FirmwareFile FindFirmware(const std::string& file) const;
    // Where a firmware file is written: lib/firmware.
    std::filesystem::path GetFirmwarePath(const std::string& file) const;
    // Veltrane's own records: var/lib/veltrane.
    std::filesystem::path GetRecordPath(const std::string& file) const;

    // The run-time override of a connector; the folder above it exists only where debugfs is mounted.
    std::filesystem::path GetDebugFolder() const;
    std::filesystem::path GetOverridePath(const DRMConnectorClass& connector) const;
    // The connector's status attribute, which a write of "detect" makes the kernel probe it.
    std::filesystem::path GetStatusPath(const DRMConnectorClass& connector) const;
    // The run-time override in force, empty when there is none or it cannot be read.
    std::vector<uint8_t> ReadRuntimeOverride(const DRMConnectorClass& connector) const;
    int WriteRuntimeOverride(const DRMConnectorClass& connector, const std::vector<uint8_t>& edid) const;
    int ResetRuntimeOverride(const DRMConnectorClass& connector) const;
    // Asks the kernel to probe the connector again, then reads the EDID it reports.
    int Probe(const DRMConnectorClass& connector, std::vector<uint8_t>& edid) const;

    // The command that rebuilds the initramfs when the system's initramfs tool is configured
    // (initramfs-tools, then dracut), else nullptr.
    const char* GetInitramfsCommand() const;

private:
    std::filesystem::path Below(const std::string& path) const;
    std::filesystem::path GetSysfsFolder(const DRMConnectorClass& connector) const;
    std::vector<std::filesystem::path> GetFirmwareFolders() const;
    void ApplyModprobeOptions(EDIDFirmwareParameterClass& parameter) const;

    std::filesystem::path Root;
};
