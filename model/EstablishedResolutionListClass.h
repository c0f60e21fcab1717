#pragma once

#include "BitListClass.h"

// The established timing bits of base-block bytes 35 to 37; only the eleven resolutions that can be
// edited pass the mask.
class EstablishedResolutionListClass : public BitListClass {
public:
    EstablishedResolutionListClass();
};
