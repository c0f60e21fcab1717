#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The drm module's parameter edid_firmware=[CONNECTOR:]FILE[,...]: the firmware file from which a
// connector takes its EDID. The kernel takes the first entry whose CONNECTOR begins the connector's
// name, else the last entry without a connector; an entry names any file that the firmware loader
// loads, or one of the kernel's built-in EDIDs.
class EDIDFirmwareParameterClass {
public:
    static constexpr char Name[] = "drm.edid_firmware";

    // Takes the value that a kernel command line gives the module: the last drm.edid_firmware
    // (or drm.edid-firmware), and over it the last deprecated drm_kms_helper.edid_firmware, which
    // that module sets after drm has loaded. False when the line sets none.
    bool ParseCommandLine(const std::string& commandLine);
    // A line of a configuration file that sets the value (modprobe options); empty for a value of
    // the kernel command line or the module.
    struct Setting {
        std::filesystem::path File;
        std::string Line;
    };

    // The value as the module holds it; text is how it is written where it was read.
    void SetValue(const std::string& value, const std::string& text, Setting setting = {});
    bool IsSet() const { return !Items.empty(); }
    // The command line's value came from the deprecated drm_kms_helper.edid_firmware.
    bool IsDeprecated() const { return Deprecated; }
    const Setting& GetSetting() const { return FileSetting; }
    const std::string& GetValue() const { return Value; }
    // The setting as it was read ("drm.edid_firmware=..." on a command line).
    const std::string& GetText() const { return Text; }

    // The file that connector takes, as the kernel picks it; "" for none. named is set when an
    // entry with a connector gives it.
    std::string Find(const std::string& connector, bool& named) const;
    // The parameter as "drm.edid_firmware=..." with connector's entry set to file, placed where it
    // changes the file of none of others when it can; Without removes the entry. "" when no entry
    // is left.
    std::string With(const std::string& connector, const std::string& file,
                     const std::vector<std::string>& others) const;
    std::string Without(const std::string& connector) const;
    // An entry names exactly this connector.
    bool HasEntry(const std::string& connector) const { return Except(connector).size() != Items.size(); }

    // The kernel's own EDIDs, which it takes without loading a file.
    static bool IsBuiltIn(const std::string& file);
    // A name the firmware loader takes: not empty, no ".." in its path.
    static bool IsLoadable(const std::string& file);

private:
    static std::string Find(const std::vector<std::string>& items, const std::string& connector, bool& named);
    static std::string Format(const std::vector<std::string>& items);
    std::vector<std::string> Except(const std::string& connector) const;

    std::string Value;
    bool Deprecated = false;
    Setting FileSetting;
    std::vector<std::string> Items;  // the value split at its commas, empty ones kept
    std::string Text;
};
