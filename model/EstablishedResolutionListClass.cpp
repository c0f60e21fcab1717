/*
 * Sets up a three-byte bit list whose mask passes five, six and no bits.
 */
#include "EstablishedResolutionListClass.h"

namespace {
constexpr int32_t kEstablishedBytes = 3;
constexpr uint8_t kEstablishedMask[kEstablishedBytes] = {0x2F, 0xCF, 0x00};
}  // namespace

EstablishedResolutionListClass::EstablishedResolutionListClass()
    : BitListClass(kEstablishedBytes, kEstablishedMask) {}
