#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "files/BlockSinkClass.h"
#include "model/EDIDCheckerClass.h"
#include "model/EDIDLayout.h"

// The problems of an EDID as check and show print them: of the blocks of a file as the import
// readers find them, before anything is normalised, or of an image that a display encodes.
class CheckReportClass : private BlockSinkClass {
public:
    // Checks the blocks of the file whose bytes are data; false when no reader finds an EDID in it.
    bool CheckFile(const uint8_t* data, size_t size);
    // Checks the first blocks blocks of a 512-byte image.
    void CheckImage(const uint8_t* image, int32_t blocks);

    bool HasProblems() const { return Checker.GetProblems().GetCount() > 0; }
    // One line per problem, then a line for those beyond the list's slots.
    void Print(FILE* out) const;

private:
    void BeginRun() override;
    bool TakeBlock(int32_t index, const uint8_t* block) override;

    uint8_t Image[EDIDLayout::ImageSize] = {};
    int32_t Blocks = 0;
    EDIDCheckerClass Checker;
};
