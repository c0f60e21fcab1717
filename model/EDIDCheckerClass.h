#pragma once

#include <cstdint>

#include "CheckedTimingClass.h"
#include "EDIDProblemListClass.h"
#include "MonitorLimitsClass.h"

// Checks the raw bytes of an EDID against the standards and against what the monitor itself
// declares: the structure a driver relies on (errors), each detailed timing against the range
// limits and the HDMI link (warnings), and the consistency of the timings (warnings). Nothing is
// allocated after construction.
class EDIDCheckerClass {
public:
    // The base block's 4 descriptors, 6 timings of each CEA-861 or VTB-EXT block, 6 of each
    // DisplayID block.
    static constexpr int32_t MaxTimings = 4 + 3 * 6;

    // Checks the first blocks blocks (1 to 4) of a 512-byte image; the rest counts as absent.
    void Check(const uint8_t* image, int32_t blocks);
    // The number of blocks that an image holds: 1 and the extension blocks up to the last present.
    static int32_t CountBlocks(const uint8_t* image);

    const EDIDProblemListClass& GetProblems() const { return Problems; }

private:
    using Severity = EDIDProblemClass::Severity;

    void CheckChecksums();
    void CheckExtensionCount();
    void CheckCEABlock(int32_t index, const uint8_t* block);
    void CheckDisplayIDBlock(int32_t index, const uint8_t* block);
    // The override count of an HDMI Forum extension override data block, which must open the
    // data blocks of block 1; Blank when there is none.
    int32_t GetOverrideCount() const;

    void CollectTimings();
    void CollectDescriptors(int32_t index, const uint8_t* from, int32_t count);
    void CollectDisplayIDTimings(int32_t index, const uint8_t* block);
    void AddTiming(int32_t index, int32_t& number, bool displayId, const uint8_t* data);

    void CheckRangeLimits(const CheckedTimingClass& timing);
    void CheckLink(const CheckedTimingClass& timing);
    void CheckPreferred();
    void CheckDuplicates();
    void CheckFreeSync();

    const uint8_t* Image = nullptr;
    int32_t Blocks = 0;
    EDIDProblemListClass Problems;
    MonitorLimitsClass Limits;
    CheckedTimingClass Timings[MaxTimings];
    int32_t TimingCount = 0;
};
