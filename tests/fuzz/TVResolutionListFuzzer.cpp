#include "FuzzSupport.h"
#include "model/TVResolutionListClass.h"

// A Video Data Block or a YCbCr 4:2:0 Video Data Block in a room of up to 32 bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return CheckItemFixedPoint(data, size, CEABlockRoom, FitsCEABlock,
                               [](int32_t) { return TVResolutionListClass(); });
}
