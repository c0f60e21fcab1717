/*
 * Gathers the blocks that a file reader finds into one image and has the checker judge them
 * together, or passes it a ready image; the printed lines come from the checker's problem list
 * either way.
 */
#include "CheckReportClass.h"

#include <cstring>

#include "displays/DisplayClass.h"
#include "files/ByteStreamClass.h"
#include "files/FileReaderClass.h"

void CheckReportClass::BeginRun() {
    std::memset(Image, 0, sizeof Image);
    Blocks = 0;
}

// As an import takes them: block 0 must have the header.
bool CheckReportClass::TakeBlock(int32_t index, const uint8_t* block) {
    if (index < 0 || index >= EDIDLayout::BlockCount || (index == 0 && !DisplayClass::HasHeader(block)))
        return false;
    std::memcpy(Image + index * EDIDLayout::BlockSize, block, EDIDLayout::BlockSize);
    // The highest index counts, not the number of blocks taken: blocks 0 and 2 give 3, with block
    // 1 left zero.
    if (index + 1 > Blocks) Blocks = index + 1;
    return true;
}

bool CheckReportClass::CheckFile(const uint8_t* data, size_t size) {
    ByteStreamClass input(data, size);
    // A run can deliver a later block without block 0, which then stays zero and fails this header
    // test.
    if (!FileReaderClass::Read(input, *this) || !DisplayClass::HasHeader(Image)) return false;
    Checker.Check(Image, Blocks);
    return true;
}

void CheckReportClass::CheckImage(const uint8_t* image, int32_t blocks) { Checker.Check(image, blocks); }

void CheckReportClass::Print(FILE* out) const {
    const EDIDProblemListClass& problems = Checker.GetProblems();
    for (int32_t i = 0; i < problems.GetCount(); i++) fprintf(out, "%s\n", problems.Get(i).GetText());
    if (problems.GetDropped() > 0)
        fprintf(out, "... and %d more problem%s\n", static_cast<int>(problems.GetDropped()),
                problems.GetDropped() == 1 ? "" : "s");
}
