/*
 * Keeps the speaker bits of one data block in a bit list and translates between the block's bytes,
 * the bit list's numbering and the speaker numbers that callers use. Read and Write deal with the
 * header byte here and leave the three payload bytes to the base class. Presets replace or compare
 * those bytes as a whole. The constructor and a successful Read also save the state, which the
 * preset setters do not.
 */
#include "SpeakerSetupClass.h"

#include <algorithm>

#include "DataBlockFormat.h"
#include "TextFormat.h"

namespace {

constexpr int32_t SpeakerBytes = 3;
// The last byte has four usable bits: 8 + 8 + 4 = 20 speaker bits, as many as there are names
// below.
constexpr uint8_t UsableBits[SpeakerBytes] = {0xFF, 0xFF, 0x0F};

constexpr uint8_t Stereo[SpeakerBytes] = {0x01, 0x00, 0x00};
// 0x0F sets speaker bits 0 to 3, two pairs and two single channels, six in total; 0x4F adds the
// pair of bit 6.
constexpr uint8_t Surround51[SpeakerBytes] = {0x0F, 0x00, 0x00};
constexpr uint8_t Surround71[SpeakerBytes] = {0x4F, 0x00, 0x00};

constexpr const char* SpeakerNames[] = {
    "Front left/right",
    "Low frequency effects",
    "Front center",
    "Rear left/right",
    "Rear center",
    "Front left/right center",
    "Rear left/right center",
    "Front left/right wide",
    "Top front left/right",
    "Top center",
    "Top front center",
    "Left/right surround",
    "Low frequency effects 2",
    "Top back center",
    "Side left/right",
    "Top side left/right",
    "Top back left/right",
    "Bottom front center",
    "Bottom front left/right",
    "Top left/right surround",
};
constexpr int32_t SpeakerCount = sizeof SpeakerNames / sizeof SpeakerNames[0];

// The framework numbers the bits of each byte from the most significant one.
int32_t FrameworkBit(int32_t n) { return n / 8 * 8 + 7 - n % 8; }

}  // namespace

SpeakerSetupClass::SpeakerSetupClass() : BitListClass(SpeakerBytes, UsableBits) {
    SetStereo();
    SaveState();
}

bool SpeakerSetupClass::Read(const uint8_t* data, int32_t size) {
    using namespace DataBlockFormat;
    if (!IsBlockOf(data, size, SpeakerTagCode, BlockSize)) return false;
    BitListClass::Read(data + 1, SpeakerBytes);
    SaveState();
    return true;
}

bool SpeakerSetupClass::Write(uint8_t* data, int32_t size) const {
    using namespace DataBlockFormat;
    if (!ClearRoom(data, size, BlockSize)) return false;
    data[0] = Header(SpeakerTagCode, SpeakerBytes);
    return BitListClass::Write(data + 1, SpeakerBytes);
}

bool SpeakerSetupClass::GetSpeaker(int32_t n) const {
    // Speaker 10 is bit 2 of byte 1, which the bit list numbers 8 + 7 - 2 = 13.
    return n >= 0 && n < BitCount && GetBit(FrameworkBit(n));
}

bool SpeakerSetupClass::SetSpeaker(int32_t n, bool flag) {
    return n >= 0 && n < BitCount && SetBit(FrameworkBit(n), flag);
}

bool SpeakerSetupClass::GetSpeakerName(int32_t n, char* buffer, int32_t size) {
    // The limit is the name table, not BitCount: bits 20 to 23 have no name.
    return n >= 0 && n < SpeakerCount && FormatText(buffer, size, "%s", SpeakerNames[n]);
}

bool SpeakerSetupClass::Differs(const uint8_t* preset) const {
    // Compares whole bytes, so a single extra speaker already counts as a difference.
    return !std::equal(Bits(), Bits() + Size, preset);
}

void SpeakerSetupClass::SetPreset(const uint8_t* preset) { std::copy(preset, preset + SpeakerBytes, Bits()); }

bool SpeakerSetupClass::IsNotStereo() const { return Differs(Stereo); }
bool SpeakerSetupClass::IsNot51() const { return Differs(Surround51); }
bool SpeakerSetupClass::IsNot71() const { return Differs(Surround71); }
void SpeakerSetupClass::SetStereo() { SetPreset(Stereo); }
void SpeakerSetupClass::Set51() { SetPreset(Surround51); }
void SpeakerSetupClass::Set71() { SetPreset(Surround71); }
