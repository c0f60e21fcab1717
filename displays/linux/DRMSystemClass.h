#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DRMConnectorClass.h"
#include "EDIDFirmwareParameterClass.h"

// The kernel's interfaces for DRM connectors and their EDID overrides, below a root folder ("/"
// on a running system): the connectors in sysfs, the boot-time overrides of the kernel command
// line and the firmware folders, and the run-time overrides of debugfs. Results of writes are the
// system's error numbers: 0 for success.
class DRMSystemClass {
public:
    explicit DRMSystemClass(std::filesystem::path root) : Root(std::move(root)) {}

    // Every connector of every card, in the list's order.
    std::vector<DRMConnectorClass> ReadConnectors() const;
    // drm.edid_firmware of the kernel command line, empty when it has none.
    EDIDFirmwareParameterClass ReadFirmwareParameter() const;

    // Where the kernel finds a firmware file: lib/firmware, then usr/lib/firmware; "" when in
    // neither.
    std::filesystem::path FindFirmware(const std::string& file) const;
    // Where a firmware file is written: lib/firmware.
    std::filesystem::path GetFirmwarePath(const std::string& file) const;
    // Veltrane's own records: var/lib/veltrane.
    std::filesystem::path GetRecordPath(const std::string& file) const;

    // The run-time override of a connector; the folder above it exists only where debugfs is mounted.
    std::filesystem::path GetDebugFolder() const;
    std::filesystem::path GetOverridePath(const DRMConnectorClass& connector) const;
    // 0 when the connector's run-time override can be written; ENOENT when debugfs is not mounted
    // or lacks the connector, EACCES when it may not be entered.
    int CheckOverrideAccess(const DRMConnectorClass& connector) const;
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
    std::filesystem::path Below(const char* path) const { return Root / path; }
    std::filesystem::path GetSysfsFolder(const DRMConnectorClass& connector) const;

    std::filesystem::path Root;
};
