#include "FuzzSupport.h"
#include "model/CEADataListClass.h"

// The data block area of a CEA-861 block, and areas larger than any block holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return CheckCollectionFixedPoint<CEADataListClass>(data, size, 512);
}
