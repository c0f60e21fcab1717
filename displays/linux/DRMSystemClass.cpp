/*
 * Maps connectors, firmware files and overrides to paths below Root and reads or writes them
 * through KernelFileClass. The paths built here pass through Below, so the whole class can work on
 * a folder other than the running system's. No results are cached: each call reads the files
 * again, and Root is the only state. ReadFirmwareParameter combines the command line, modprobe's
 * options and the loaded module's value, while FindFirmware searches the folders that
 * GetFirmwareFolders puts in order.
 */
#include "DRMSystemClass.h"

#include <algorithm>
#include <system_error>

#include "KernelCommandLineClass.h"
#include "KernelFileClass.h"
#include "ModprobeOptionsClass.h"

namespace fs = std::filesystem;

namespace {

constexpr char ConnectorsFolder[] = "sys/class/drm";
constexpr char CommandLinePath[] = "proc/cmdline";
constexpr char ReleasePath[] = "proc/sys/kernel/osrelease";
constexpr char ModuleParameterPath[] = "sys/module/drm/parameters/edid_firmware";
constexpr char FirmwarePathParameter[] = "sys/module/firmware_class/parameters/path";
constexpr char FirmwarePathName[] = "firmware_class.path";
constexpr char FirmwareFolder[] = "lib/firmware";
constexpr char UpdatesFolder[] = "lib/firmware/updates";
constexpr const char* CompressedSuffixes[] = {"", ".zst", ".xz"};
constexpr char RecordFolder[] = "var/lib/veltrane";
constexpr char DebugFolder[] = "sys/kernel/debug/dri";
constexpr char OverrideName[] = "edid_override";
constexpr size_t CommandLineSize = 65536;

struct InitramfsTool {
    const char* Configuration;
    const char* Command;
};
// The first entry that exists decides, so a system with both tools configured gets
// update-initramfs. dracut counts as configured by either its file or its folder.
constexpr InitramfsTool InitramfsTools[] = {
    {"etc/initramfs-tools/initramfs.conf", "update-initramfs -u"},
    {"etc/dracut.conf", "dracut -f"},
    {"etc/dracut.conf.d", "dracut -f"},
};

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::string ReadText(const fs::path& path) {
    std::string text;
    KernelFileClass::ReadText(path, text, CommandLineSize);
    return text;
}

// A module parameter as sysfs shows it: its value and a line end.
bool ReadModuleParameter(const fs::path& path, std::string& value) {
    if (KernelFileClass::ReadText(path, value, CommandLineSize) != 0) return false;
    // Without this, the value would differ from the parsed parameter by the line end alone and
    // replace it in ReadFirmwareParameter.
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return true;
}

// A file the loader reads: a regular file (links followed) that is not empty.
bool IsLoadableFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A failed file_size returns the largest value, which is above 0, so error has to be tested
    // after it.
    return fs::is_regular_file(status) && fs::file_size(path, error) > 0 && !error;
}

}  // namespace

fs::path DRMSystemClass::Below(const std::string& path) const {
    // Joining an absolute path would replace Root. With Root "/mnt", "/lib/firmware" becomes
    // "/mnt/lib/firmware"; a custom firmware path is usually absolute.
    return Root / fs::path(path).relative_path();
}

std::vector<DRMConnectorClass> DRMSystemClass::ReadConnectors() const {
    std::vector<DRMConnectorClass> connectors;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Below(ConnectorsFolder), error)) {
        DRMConnectorClass connector;
        // The folder also holds entries that are not connectors, such as card0 itself; Read
        // refuses them by name.
        if (connector.Read(entry.path())) connectors.push_back(std::move(connector));
    }
    std::sort(connectors.begin(), connectors.end(), DRMConnectorClass::ComesBefore);
    return connectors;
}

std::string DRMSystemClass::ReadRelease() const {
    std::string release;
    KernelFileClass::ReadLine(Below(ReleasePath), release);
    return release;
}

bool DRMSystemClass::ReadBootConfiguration(BootConfigurationClass& configuration) const {
    return configuration.Read(Root, ReadRelease());
}

EDIDFirmwareParameterClass DRMSystemClass::ReadFirmwareParameter(
    const BootConfigurationClass* configuration) const {
    EDIDFirmwareParameterClass parameter;
    parameter.ParseCommandLine(configuration != nullptr ? configuration->GetCommandLine()
                                                        : ReadText(Below(CommandLinePath)));
    ApplyModprobeOptions(parameter);
    // The running module's value says nothing about a boot that has not happened yet, so it is
    // used only without a configuration.
    if (configuration != nullptr) return parameter;
    // The module's value is the one in force; it differs from the command line's when it was set
    // otherwise (modprobe options, a write to sysfs).
    std::string value;
    // An equal value is left alone to keep the source text and place recorded with it; a different
    // one has no known source.
    if (ReadModuleParameter(Below(ModuleParameterPath), value) && value != parameter.GetValue())
        parameter.SetValue(value, "");
    return parameter;
}

// modprobe passes its options after those of the command line, and drm_kms_helper loads after drm:
// the command line's drm.edid_firmware, then modprobe's for drm, then the command line's
// drm_kms_helper.edid_firmware, then modprobe's for drm_kms_helper, each over the one before.
void DRMSystemClass::ApplyModprobeOptions(EDIDFirmwareParameterClass& parameter) const {
    ModprobeOptionsClass::Option option;
    // The strongest source is asked first, so one SetValue is enough. If the command line gives
    // drm_kms_helper.edid_firmware, modprobe's option for drm is passed over, but one for
    // drm_kms_helper still wins. With no option found the parameter stays as parsed.
    if (ModprobeOptionsClass::Find(Root, "drm_kms_helper", "edid_firmware", option) ||
        (!parameter.IsDeprecated() && ModprobeOptionsClass::Find(Root, "drm", "edid_firmware", option)))
        parameter.SetValue(option.Value, option.Text, {option.File, option.Line});
}

// firmware_class.path as the module holds it, else as the command line sets it.
std::vector<fs::path> DRMSystemClass::GetFirmwareFolders() const {
    std::vector<fs::path> folders;
    std::string custom;
    // A readable but empty module value means no custom folder, and the command line is not asked.
    // When the command line is used, its last firmware_class.path counts.
    if (!ReadModuleParameter(Below(FirmwarePathParameter), custom))
        for (const KernelCommandLineClass::Parameter& parameter :
             KernelCommandLineClass::Split(ReadText(Below(CommandLinePath))))
            if (parameter.HasValue && KernelCommandLineClass::IsNamed(parameter.Name, FirmwarePathName))
                custom = parameter.Value;
    // An empty path would make Below return Root itself and put it in the search.
    if (!custom.empty()) folders.push_back(Below(custom));
    const std::string release = ReadRelease();
    // Without a release this would only list the updates folder twice.
    if (!release.empty()) folders.push_back(Below(UpdatesFolder) / release);
    folders.push_back(Below(UpdatesFolder));
    if (!release.empty()) folders.push_back(Below(FirmwareFolder) / release);
    folders.push_back(Below(FirmwareFolder));
    return folders;
}

DRMSystemClass::FirmwareFile DRMSystemClass::FindFirmware(const std::string& file) const {
    const std::vector<fs::path> folders = GetFirmwareFolders();
    // The suffix is the outer loop, so a plain file in the last folder comes before a .zst file in
    // the first.
    for (const char* suffix : CompressedSuffixes)
        for (const fs::path& folder : folders) {
            // The suffix has to join the file name, which the path operator would make a separate
            // component.
            const fs::path path = folder.string() + "/" + file + suffix;
            if (IsLoadableFile(path)) return {path, suffix[0] != 0};
        }
    return {};
}

fs::path DRMSystemClass::GetFirmwarePath(const std::string& file) const {
    return Below(FirmwareFolder) / file;
}

fs::path DRMSystemClass::GetRecordPath(const std::string& file) const { return Below(RecordFolder) / file; }

fs::path DRMSystemClass::GetDebugFolder() const { return Below(DebugFolder); }

fs::path DRMSystemClass::GetOverridePath(const DRMConnectorClass& connector) const {
    // For card0-DP-1 this ends in dri/0/DP-1/edid_override: debugfs splits the card number from
    // the connector, where sysfs uses the whole name.
    return GetDebugFolder() / std::to_string(connector.GetCard()) / connector.GetConnector() / OverrideName;
}

fs::path DRMSystemClass::GetSysfsFolder(const DRMConnectorClass& connector) const {
    return Below(ConnectorsFolder) / connector.GetName();
}

fs::path DRMSystemClass::GetStatusPath(const DRMConnectorClass& connector) const {
    return GetSysfsFolder(connector) / "status";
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
    // The kernel takes the word "reset" in place of EDID bytes and drops the override.
    return KernelFileClass::Write(GetOverridePath(connector), "reset");
}

int DRMSystemClass::Probe(const DRMConnectorClass& connector, std::vector<uint8_t>& edid) const {
    // The probe must come first, or the EDID read would be the one from before it. If the write
    // fails, its error is returned and edid is left alone.
    if (const int error = KernelFileClass::Write(GetStatusPath(connector), "detect")) return error;
    return KernelFileClass::Read(GetSysfsFolder(connector) / "edid", edid, DRMConnectorClass::MaxEDIDSize);
}

const char* DRMSystemClass::GetInitramfsCommand() const {
    // The result points to a string literal, so the caller has nothing to free.
    for (const InitramfsTool& tool : InitramfsTools)
        if (Exists(Below(tool.Configuration))) return tool.Command;
    return nullptr;
}
