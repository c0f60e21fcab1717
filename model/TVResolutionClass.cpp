/*
 * Translates between one SVD byte and a video code plus native flag, keeping the flag only where
 * the code may carry it.
 */
#include "TVResolutionClass.h"

#include "TVModeTable.h"
#include "VICTable.h"

namespace {

constexpr uint8_t NativeBit = 0x80;
constexpr uint8_t CodeBits = 0x7F;

constinit const ResolutionTables TVTables{VICTable.data(), VICCodeCount, &TVModeTable[0][0], TVModeCount,
                                          TVFormatCount};

}  // namespace

TVResolutionClass::TVResolutionClass() : VICResolutionClass(TVTables, 1) {}

bool TVResolutionClass::Read(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < 1) return false;
    // Bytes 129 to 192 are codes 1 to 64 marked native; every other byte is a code by itself.
    const uint8_t b = data[0];
    // For 90 hex the low bits give 16, which may be native, so code 16 is selected with the flag
    // set; C1 hex gives 65, which may not, so the whole byte is taken as code 193.
    const int32_t code = b & CodeBits;
    Native = (b & NativeBit) != 0 && IsNativeCode(code);
    SelectCode(Native ? code : b);
    return true;
}

bool TVResolutionClass::Write(uint8_t* data, int32_t size) const {
    if (!VICResolutionClass::Write(data, size)) return false;
    if (Native) data[0] |= NativeBit;
    return true;
}

// The flag is stored first, then dropped by CodeChanged if the current code cannot carry it.
void TVResolutionClass::SetNative(bool flag) {
    Native = flag;
    CodeChanged();
}

void TVResolutionClass::CodeChanged() {
    if (!IsNativeAllowed()) Native = false;
}
