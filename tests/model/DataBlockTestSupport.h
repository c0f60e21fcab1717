#pragma once

// The helpers of DataBlockBytes.h under the plain names that ExtensionBlockClassTest.cpp uses; other
// tests include DataBlockBytes.h.
#include "DataBlockBytes.h"

using DataBlockBytes::AllItems;
using DataBlockBytes::RawItem;
