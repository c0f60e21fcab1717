#pragma once

#include <cstdint>
#include <vector>

#include "displays/LibraryLoaderClass.h"
#include "tests/fakes/FakeEDID.h"

// A stand-in for NVAPI, reached through nvapi_QueryInterface. It lists two GPUs: GPU 0 with the
// active outputs 0 (product 20h, one extension block) and 3 (product 21h, 384 bytes, read in two
// queries); GPU 1 with the active output 1 (product 22h, base block only) and output 4 (product
// 23h, one extension block), which answers its EDID but is not in the active mask.
struct FakeNVAPIState {
    // Failures on demand.
    bool FailInitialize = false;
    bool FailEnumerate = false;     // listing the GPUs fails
    uint32_t MissingInterface = 0;  // nvapi_QueryInterface answers nothing for this number
    int32_t FailingMaskGPU = -1;    // the active-output query of this GPU fails
    uint32_t ExtraGPUCount = 0;     // the GPU count claims this many GPUs beyond those listed

    // What the program did.
    int32_t Initializes = 0;
    int32_t Unloads = 0;
};

// The state of the fake; assign {} to start afresh.
FakeNVAPIState& FakeNVAPI();
// The fake's exported functions by name, for a test loader.
LibraryFunction FakeNVAPIFunction(const char* name);
// The images that a reader of the fake collects, in order.
inline std::vector<FakeImage> FakeNVAPIExpectedImages() {
    return {MakeFakeEDID(0x20, 1), MakeFakeEDID(0x21, 2), MakeFakeEDID(0x22, 0), MakeFakeEDID(0x23, 1)};
}
