#include "FuzzSupport.h"
#include "model/ColorimetryClass.h"

// A Colorimetry Data Block in a room of up to 32 bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return CheckItemFixedPoint(data, size, CEABlockRoom, FitsCEABlock,
                               [](int32_t) { return ColorimetryClass(); });
}
