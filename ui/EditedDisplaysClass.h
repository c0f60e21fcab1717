#pragma once

#include <cstdint>
#include <vector>

#include "displays/DisplayClass.h"
#include "model/PropertiesClass.h"

class DisplayListClass;

// Which displays of a list the user has edited since it was loaded: each display's encoded EDID
// and properties are remembered once, and a display differs when either has changed or it is
// marked for deletion.
class EditedDisplaysClass {
public:
    // Remembers every display of the list as it is now.
    void Remember(const DisplayListClass& list);
    // The number of displays that differ from what was remembered.
    int32_t Count(const DisplayListClass& list) const;

private:
    struct Snapshot {
        DisplayClass::Image EDID;
        PropertiesClass Properties;
    };

    static Snapshot Take(DisplayClass& display);

    std::vector<Snapshot> Snapshots;
};
