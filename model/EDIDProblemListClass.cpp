/*
 * Collects problems in a fixed array, formatting each message and naming its block from the tags
 * that SetTags saved. SetTags must therefore run before Add; Clear leaves the tags alone.
 */
#include "EDIDProblemListClass.h"

#include <cstdarg>
#include <cstdio>

namespace {

struct BlockName {
    uint8_t Tag;
    const char* Name;
};

constexpr BlockName BlockNames[] = {
    {0x00, "empty"},  {0x02, "CEA-861"},  {0x10, "VTB-EXT"},   {0x20, "EDID 2.0"},  {0x40, "DI-EXT"},
    {0x50, "LS-EXT"}, {0x60, "DPVL-EXT"}, {0x70, "DisplayID"}, {0xF0, "block map"},
};

}  // namespace

void EDIDProblemListClass::Clear() {
    Count = 0;
    Dropped = 0;
}

void EDIDProblemListClass::SetTags(const uint8_t* image) {
    for (int32_t block = 0; block < EDIDLayout::BlockCount; block++)
        Tags[block] = image[block * EDIDLayout::BlockSize];
}

const char* EDIDProblemListClass::GetBlockName(int32_t block, uint8_t tag) {
    if (block == 0) return "base block";
    for (const BlockName& name : BlockNames)
        if (name.Tag == tag) return name.Name;
    // Tags that the table lacks get this general name.
    return "extension";
}

void EDIDProblemListClass::Add(Severity severity, int32_t block, const char* field, const char* format, ...) {
    // A full list keeps its earliest problems and only counts the later ones.
    if (Count == MaxProblems) {
        Dropped++;
        return;
    }
    char message[EDIDProblemClass::TextSize];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    // A block number outside the image gets tag 0 instead of reading past Tags.
    const uint8_t tag = block >= 0 && block < EDIDLayout::BlockCount ? Tags[block] : 0;
    Problems[Count++].Set(severity, block, GetBlockName(block, tag), field, message);
}

const EDIDProblemClass& EDIDProblemListClass::Get(int32_t index) const {
    // Gives an index out of range an empty problem to refer to that outlives the call.
    static const EDIDProblemClass none;
    return index >= 0 && index < Count ? Problems[index] : none;
}

int32_t EDIDProblemListClass::CountOf(Severity severity) const {
    int32_t count = 0;
    for (int32_t i = 0; i < Count; i++)
        if (Problems[i].GetSeverity() == severity) count++;
    return count;
}

bool EDIDProblemListClass::Contains(const EDIDProblemClass& problem) const {
    for (int32_t i = 0; i < Count; i++)
        if (Problems[i].SameAs(problem)) return true;
    return false;
}

const EDIDProblemClass* EDIDProblemListClass::GetNew(const EDIDProblemListClass& other, int32_t index) const {
    // The index counts down only at problems that other lacks: if 0 and 2 are new, index 1 returns
    // problem 2.
    for (int32_t i = 0; i < Count; i++)
        if (!other.Contains(Problems[i]) && index-- == 0) return &Problems[i];
    return nullptr;
}
