/*
 * Finds and accesses the files through which the kernel exposes connectors and their EDID
 * overrides. ReadConnectors supplies the objects whose card number and names the other methods
 * turn into debugfs and sysfs paths. Root is the only state: each call goes to the file system
 * again, and a connector object read earlier keeps its old EDID after an override is written or
 * reset. Probe therefore returns the fresh EDID through its own parameter.
 */
#include "DRMSystemClass.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "KernelFileClass.h"

namespace fs = std::filesystem;

namespace {

// These paths have no leading slash on purpose: joining an absolute path to Root would discard
// Root.
constexpr char ConnectorsFolder[] = "sys/class/drm";
constexpr char CommandLinePath[] = "proc/cmdline";
// Order matters: the first folder is searched first and is also the one GetFirmwarePath returns.
constexpr char FirmwareFolders[][18] = {"lib/firmware", "usr/lib/firmware"};
constexpr char RecordFolder[] = "var/lib/veltrane";
constexpr char DebugFolder[] = "sys/kernel/debug/dri";
constexpr char OverrideName[] = "edid_override";
constexpr size_t CommandLineSize = 65536;

struct InitramfsTool {
    const char* Configuration;
    const char* Command;
};
constexpr InitramfsTool InitramfsTools[] = {
    {"etc/initramfs-tools/initramfs.conf", "update-initramfs -u"},
    {"etc/dracut.conf", "dracut -f"},
    {"etc/dracut.conf.d", "dracut -f"},
};

// The error_code overload makes a path that cannot be examined count as missing instead of
// throwing.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

std::vector<DRMConnectorClass> DRMSystemClass::ReadConnectors() const {
    std::vector<DRMConnectorClass> connectors;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Below(ConnectorsFolder), error)) {
        DRMConnectorClass connector;
        // Entries that are not connectors, such as a plain card0, fail Read and are skipped.
        if (connector.Read(entry.path())) connectors.push_back(std::move(connector));
    }
    std::sort(connectors.begin(), connectors.end(), DRMConnectorClass::ComesBefore);
    return connectors;
}

EDIDFirmwareParameterClass DRMSystemClass::ReadFirmwareParameter() const {
    std::vector<uint8_t> bytes;
    KernelFileClass::Read(Below(CommandLinePath), bytes, CommandLineSize);
    EDIDFirmwareParameterClass parameter;
    parameter.Parse(std::string(bytes.begin(), bytes.end()));
    return parameter;
}

fs::path DRMSystemClass::FindFirmware(const std::string& file) const {
    for (const char* folder : FirmwareFolders) {
        const fs::path path = Below(folder) / file;
        if (Exists(path)) return path;
    }
    return {};
}

fs::path DRMSystemClass::GetFirmwarePath(const std::string& file) const {
    return Below(FirmwareFolders[0]) / file;
}

fs::path DRMSystemClass::GetRecordPath(const std::string& file) const { return Below(RecordFolder) / file; }

fs::path DRMSystemClass::GetDebugFolder() const { return Below(DebugFolder); }

// For card0-DP-1 this gives sys/kernel/debug/dri/0/DP-1/edid_override below Root.
fs::path DRMSystemClass::GetOverridePath(const DRMConnectorClass& connector) const {
    return GetDebugFolder() / std::to_string(connector.GetCard()) / connector.GetConnector() / OverrideName;
}

fs::path DRMSystemClass::GetSysfsFolder(const DRMConnectorClass& connector) const {
    return Below(ConnectorsFolder) / connector.GetName();
}

int DRMSystemClass::CheckOverrideAccess(const DRMConnectorClass& connector) const {
    // access judges by the process's real user ID, not the effective one.
    if (access(GetOverridePath(connector).c_str(), W_OK) == 0) return 0;
    return errno;
}

std::vector<uint8_t> DRMSystemClass::ReadRuntimeOverride(const DRMConnectorClass& connector) const {
    std::vector<uint8_t> edid;
    KernelFileClass::Read(GetOverridePath(connector), edid, DRMConnectorClass::MaxEDIDSize);
    return edid;
}

int DRMSystemClass::WriteRuntimeOverride(const DRMConnectorClass& connector,
                                         const std::vector<uint8_t>& edid) const {
    return KernelFileClass::Write(GetOverridePath(connector), edid.data(), edid.size());
}

int DRMSystemClass::ResetRuntimeOverride(const DRMConnectorClass& connector) const {
    // The kernel takes this word, in place of EDID bytes, as the request to drop the override.
    return KernelFileClass::Write(GetOverridePath(connector), "reset");
}

int DRMSystemClass::Probe(const DRMConnectorClass& connector, std::vector<uint8_t>& edid) const {
    const fs::path folder = GetSysfsFolder(connector);
    // The write has to come first, as it makes the kernel detect the display again and renew what
    // the edid attribute holds. If it fails, edid is left untouched.
    if (const int error = KernelFileClass::Write(folder / "status", "detect")) return error;
    return KernelFileClass::Read(folder / "edid", edid, DRMConnectorClass::MaxEDIDSize);
}

const char* DRMSystemClass::GetInitramfsCommand() const {
    // The first configuration found decides, so a system with both tools configured gets the
    // initramfs-tools command. Dracut has two entries because either its file or its folder is
    // enough.
    for (const InitramfsTool& tool : InitramfsTools)
        if (Exists(Below(tool.Configuration))) return tool.Command;
    return nullptr;
}
