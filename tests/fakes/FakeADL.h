#pragma once

#include <cstdint>
#include <vector>

#include "displays/LibraryLoaderClass.h"
#include "tests/fakes/FakeEDID.h"

// A stand-in for the AMD display library. It reports three adapter records: adapter 7
// ("FakeDriverA") with a connected display 0 (product 10h, one extension block) and a
// disconnected display 5; adapter 3 ("FakeDriverB") with a connected display 2 (product 12h, three
// extension blocks); adapter 9, a second record of "FakeDriverA", with a connected display 0.
struct FakeADLState {
    // Failures on demand.
    bool FailCreate = false;
    int32_t FailingDisplay = -1;    // EDID queries of this display index fail
    int32_t FailingBlock = 4;       // EDID queries of this block index and above fail
    int32_t ExtraDisplayCount = 0;  // display counts claim this many records beyond those allocated

    // What the program did.
    int32_t Creates = 0;
    int32_t Destroys = 0;
    int32_t ConnectedOnly = -1;  // the second argument of the last create
};

// The state of the fake; assign {} to start afresh.
FakeADLState& FakeADL();
// The fake's exported functions by name, for a test loader.
LibraryFunction FakeADLFunction(const char* name);
// The images that a reader of the fake collects, in order.
inline std::vector<FakeImage> FakeADLExpectedImages() {
    return {MakeFakeEDID(0x10, 1), MakeFakeEDID(0x12, 3)};
}
