#include "FuzzSupport.h"
#include "model/TiledDisplayTopologyClass.h"

// A DisplayID tiled display topology data block in a room of up to 121 bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return CheckItemFixedPoint(data, size, DIDBlockRoom, FitsDIDBlock,
                               [](int32_t) { return TiledDisplayTopologyClass(); });
}
