#include "FuzzSupport.h"
#include "model/DIDDataListClass.h"

// The data blocks of a DisplayID section, and areas larger than a section holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return CheckCollectionFixedPoint<DIDDataListClass>(data, size, 512);
}
