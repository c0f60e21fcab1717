/*
 * Translates between DRM connectors and the registry layout that the display list works on. Record
 * writes a connector's EDID as one value and its configured override as one value per block, under
 * a key named after the connector. ReadOverride joins those blocks again after a save, so both
 * must use the same path and block value names.
 */
#include "DRMDisplaySourceClass.h"

#include <algorithm>
#include <initializer_list>

#include "displays/BlockValueName.h"
#include "displays/DisplayClass.h"
#include "displays/MemoryRegistryClass.h"
#include "displays/ScopedRegistryKeyClass.h"
#include "model/EDIDLayout.h"

namespace {

using EDIDLayout::BlockSize;
using EDIDLayout::ExtensionCountByte;
constexpr char DescriptionValue[] = ";";

void SetValue(RegistryClass& registry, std::initializer_list<const char*> path, const char* name,
              uint32_t type, const uint8_t* data, size_t size) {
    // The key closes when the function returns, after the value is set; if it cannot be created,
    // nothing is set.
    ScopedRegistryKeyClass key(registry);
    if (key.Create(path) == RegistryClass::StatusSuccess)
        registry.SetValue(key.Get(), name, type, data, static_cast<uint32_t>(size));
}

size_t WholeBlocks(const std::vector<uint8_t>& edid) {
    // A partial last block is dropped: 300 bytes give 256, two blocks of 128.
    return std::min(edid.size() - edid.size() % BlockSize, static_cast<size_t>(EDIDLayout::ImageSize));
}

}  // namespace

void DRMDisplaySourceClass::Record(MemoryRegistryClass& registry, const DRMConnectorClass& connector,
                                   const std::vector<uint8_t>& override) {
    const char* device = connector.GetName().c_str();
    // The size includes the terminating zero, so the string value is two bytes long.
    SetValue(registry, {RegistryClass::DisplayKeyPath, device, InstanceName}, "DeviceDesc",
             RegistryClass::RegSz, reinterpret_cast<const uint8_t*>(DescriptionValue),
             sizeof DescriptionValue);
    const std::initializer_list<const char*> parameters = {
        RegistryClass::DisplayKeyPath, device, InstanceName, RegistryClass::DeviceParametersKeyName};
    std::vector<uint8_t> edid = connector.GetEDID();
    // The size is tested first, so that HasHeader has a full block to look at.
    if (edid.size() < static_cast<size_t>(BlockSize) || !DisplayClass::HasHeader(edid.data())) {
        edid.assign(BlockSize, 0);
        std::copy(EDIDLayout::Header.begin(), EDIDLayout::Header.end(), edid.begin());
    }
    SetValue(registry, parameters, "EDID", RegistryClass::RegBinary, edid.data(), WholeBlocks(edid));
    // An empty override creates no override key, which ReadOverride then reports as empty.
    for (size_t k = 0; k * BlockSize < WholeBlocks(override); k++)
        SetValue(registry,
                 {RegistryClass::DisplayKeyPath, device, InstanceName, RegistryClass::DeviceParametersKeyName,
                  RegistryClass::OverrideKeyName},
                 BlockValueName(static_cast<int32_t>(k)).Text, RegistryClass::RegBinary,
                 override.data() + k * BlockSize, BlockSize);
    registry.SetPresent(device, InstanceName, connector.IsActive());
}

std::vector<uint8_t> DRMDisplaySourceClass::ReadOverride(RegistryClass& registry, const std::string& name) {
    std::vector<uint8_t> edid;
    ScopedRegistryKeyClass key(registry);
    if (key.Open({RegistryClass::DisplayKeyPath, name.c_str(), InstanceName,
                  RegistryClass::DeviceParametersKeyName, RegistryClass::OverrideKeyName},
                 RegistryClass::KeyQueryValue) != RegistryClass::StatusSuccess)
        return edid;
    uint8_t block[BlockSize];
    for (int32_t k = 0; k < EDIDLayout::BlockCount; k++) {
        // QueryValue overwrites size, so it is set again for each block.
        uint32_t size = sizeof block;
        if (registry.QueryValue(key.Get(), BlockValueName(k).Text, block, size) !=
                RegistryClass::StatusSuccess ||
            size != sizeof block)
            break;
        edid.insert(edid.end(), block, block + BlockSize);
        // The count is in block 0, which is already stored when k is 0. A count of 1 reads blocks
        // 0 and 1; a larger one than the display can hold is stopped by the loop's limit.
        if (k >= edid[ExtensionCountByte]) break;
    }
    return edid;
}
