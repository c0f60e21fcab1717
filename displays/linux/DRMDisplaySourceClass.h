#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DRMConnectorClass.h"

class MemoryRegistryClass;
class RegistryClass;

// Records DRM connectors as displays of an in-memory registry, so that the display list loads,
// edits and saves them as any other: DISPLAY\<card0-DP-1>\0 with the EDID that the kernel uses as
// its "EDID" value and the override configured for it as its EDID_OVERRIDE values, present when
// connected and enabled. A connector that reports no EDID is recorded with a base block of the header
// alone, so that its display opens and can take an EDID imported whole. After saving, the override
// that the display was saved with is read back.
class DRMDisplaySourceClass {
public:
    static constexpr char InstanceName[] = "0";

    // override: the configured override's bytes, empty for none. Only the first four blocks of
    // each EDID are kept, as a display holds no more.
    static void Record(MemoryRegistryClass& registry, const DRMConnectorClass& connector,
                       const std::vector<uint8_t>& override);
    // The override recorded for the connector named name: blocks 0 to its extension count (at
    // most 3), as an override file holds them; empty when it has none.
    static std::vector<uint8_t> ReadOverride(RegistryClass& registry, const std::string& name);
};
