#pragma once

#include "VICResolutionClass.h"

// One HDMI video code: the 4K formats that the HDMI support block numbers by its own codes.
class HDMIResolutionClass : public VICResolutionClass {
public:
    HDMIResolutionClass();
};
