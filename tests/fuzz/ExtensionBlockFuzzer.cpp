#include "FuzzSupport.h"
#include "model/ExtensionBlockClass.h"

namespace {

constexpr uint8_t DisplayIDTag = 0x70;
constexpr int32_t SectionStart = 1;
constexpr int32_t SectionHeaderSize = 4;

// The section of a DisplayID block, from byte 1 to its checksum after the data blocks, sums to 0
// modulo 256. Byte 127 is the EDID image's to write.
bool IsWellFormed(const uint8_t* block, int32_t) {
    if (block[0] != DisplayIDTag) return true;
    const int32_t checksum = SectionStart + SectionHeaderSize + block[2];
    if (checksum >= EDIDLayout::BlockSize - 1) return false;
    uint8_t sum = 0;
    for (int32_t i = SectionStart; i <= checksum; i++) sum = static_cast<uint8_t>(sum + block[i]);
    return sum == 0;
}

}  // namespace

// One extension block: 128 bytes of any content (shorter inputs are refused by Read).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return CheckItemFixedPoint(data, size, EDIDLayout::BlockSize, IsWellFormed,
                               [](int32_t) { return ExtensionBlockClass(); });
}
