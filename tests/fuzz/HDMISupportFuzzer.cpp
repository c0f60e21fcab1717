#include "FuzzSupport.h"
#include "model/HDMISupportClass.h"

// An HDMI vendor-specific data block in a room of up to 32 bytes, which it may fill.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return CheckItemFixedPoint(data, size, CEABlockRoom, FitsCEABlock,
                               [](int32_t room) { return HDMISupportClass(room - 1); });
}
