#include "FuzzSupport.h"
#include "model/HDRStaticMetadataClass.h"

// An HDR Static Metadata Data Block in a room of up to 32 bytes, which it may fill.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return CheckItemFixedPoint(data, size, CEABlockRoom, FitsCEABlock,
                               [](int32_t room) { return HDRStaticMetadataClass(room - 1); });
}
