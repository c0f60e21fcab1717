#pragma once

#include <cstdint>

#include "ListClass.h"

// The HDMI video codes of an HDMI support block, one byte each, without a header of their own.
class HDMIResolutionListClass : public ListClass {
public:
    HDMIResolutionListClass();

    // Reads count codes at data; the budget becomes count (at most the 7 slots).
    bool Read(const uint8_t* data, int32_t count);
    // Copies the codes to data, which has room bytes.
    bool Write(uint8_t* data, int32_t room) const;
};
