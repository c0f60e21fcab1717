#pragma once

#include <cstdint>

#include "EDIDLayout.h"
#include "EDIDProblemClass.h"

// The problems of one check, in the order they were found, in a fixed number of slots; problems
// beyond the last slot are counted but not kept.
class EDIDProblemListClass {
public:
    static constexpr int32_t MaxProblems = 64;
    using Severity = EDIDProblemClass::Severity;

    void Clear();
    // Adds a problem whose message is the printf format with its arguments.
    [[gnu::format(printf, 5, 6)]] void Add(Severity severity, int32_t block, const char* field,
                                           const char* format, ...);

    int32_t GetCount() const { return Count; }
    // The problems found beyond the slots.
    int32_t GetDropped() const { return Dropped; }
    // The index-th problem; an empty one outside the list.
    const EDIDProblemClass& Get(int32_t index) const;
    int32_t CountOf(Severity severity) const;
    bool Contains(const EDIDProblemClass& problem) const;
    // The index-th problem of this list that other does not hold, or nullptr.
    const EDIDProblemClass* GetNew(const EDIDProblemListClass& other, int32_t index) const;

    // The name of a block by its tag, as the problems show it ("CEA-861", "base block").
    static const char* GetBlockName(int32_t block, uint8_t tag);
    // Sets the tag of each of the four blocks, for the names of the problems that follow.
    void SetTags(const uint8_t* image);

private:
    EDIDProblemClass Problems[MaxProblems];
    uint8_t Tags[EDIDLayout::BlockCount] = {};
    int32_t Count = 0;
    int32_t Dropped = 0;
};
