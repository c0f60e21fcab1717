#include <gtest/gtest.h>

#include "ui/ArrowGlyphClass.h"
#include "ui/TCommonForm.h"
