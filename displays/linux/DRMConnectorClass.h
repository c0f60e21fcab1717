#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/EDIDLayout.h"

// One connector of a DRM card as sysfs shows it in class/drm/card<N>-<CONNECTOR>: its state and the
// EDID the kernel uses now (the override, while one is in force).
class DRMConnectorClass {
public:
    // The longest EDID read: 256 blocks.
    static constexpr size_t MaxEDIDSize = 256 * EDIDLayout::BlockSize;

    // Reads the connector's folder; false when its name is not card<N>-<CONNECTOR> with a
    // connector name of letters, digits and dashes, or it has no edid attribute.
    bool Read(const std::filesystem::path& folder);

    // card0-DP-1
    const std::string& GetName() const { return Name; }
    // DP-1, as the kernel's parameters name it
    const std::string& GetConnector() const { return Connector; }
    int32_t GetCard() const { return Card; }
    // Connected and enabled.
    bool IsActive() const { return Connected && Enabled; }
    // Empty when the kernel has none.
    const std::vector<uint8_t>& GetEDID() const { return EDID; }

    // A valid connector name: letters, digits and dashes, as the kernel forms them.
    static bool IsConnectorName(const std::string& name);
    // The list's order: by card, then by connector name with numbers compared as numbers.
    static bool ComesBefore(const DRMConnectorClass& a, const DRMConnectorClass& b);

private:
    bool ParseName(const std::string& folderName);

    std::string Name;
    std::string Connector;
    int32_t Card = 0;
    bool Connected = false;
    bool Enabled = false;
    std::vector<uint8_t> EDID;
};
