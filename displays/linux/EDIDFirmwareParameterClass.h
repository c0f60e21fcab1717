#pragma once

#include <string>
#include <vector>

// The kernel parameter drm.edid_firmware=[CONNECTOR:]FILE[,...]: the firmware file from which a
// connector takes its EDID at boot. An entry without a connector is used for every connector that
// has no entry of its own.
class EDIDFirmwareParameterClass {
public:
    static constexpr char Name[] = "drm.edid_firmware";

    // Takes the last drm.edid_firmware of a kernel command line; entries whose file could leave the
    // firmware folder (an absolute path, "..", characters other than letters, digits and ._+-/)
    // are ignored, as are connector names that no connector can have.
    void Parse(const std::string& commandLine);

    // The file that connector takes, as the kernel picks it: the first entry that names it, else
    // the first for every connector; "" for none. named is set when an entry names it.
    std::string Find(const std::string& connector, bool& named) const;
    // The parameter as it is, with connector's entry set to file, and with it removed; each as
    // "drm.edid_firmware=..." or "" when no entry is left.
    std::string GetText() const;
    std::string With(const std::string& connector, const std::string& file) const;
    std::string Without(const std::string& connector) const;

    // A file name relative to the firmware folder that stays inside it.
    static bool IsSafeFileName(const std::string& file);

private:
    struct Entry {
        std::string Connector;  // empty for every connector
        std::string File;
    };

    static bool Names(const Entry& entry, const std::string& connector);
    static std::string Format(const std::vector<Entry>& entries);
    std::vector<Entry> Except(const std::string& connector) const;

    std::vector<Entry> Entries;
};
