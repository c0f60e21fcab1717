#pragma once

#include <cstdint>

#include "Blank.h"
#include "TimingRangeClass.h"

// The six values of one direction of a timing (pixels horizontally, lines vertically): active,
// front porch, sync width, back porch, blanking and total, with their ranges and sums.
class TimingAxisClass {
public:
    // Indexes of the six values, in the order of the dialog's rows.
    enum ValueIndex : int32_t {
        ActiveValue,
        FrontValue,
        SyncValue,
        BackValue,
        BlankingValue,
        TotalValue,
        ValueCount
    };
    // Which of back porch, blanking and total stays fixed when the others follow.
    enum Fixed : int32_t { BackFixed, BlankingFixed, TotalFixed, FixedCount };

    // The independent range of each value.
    struct LimitsClass {
        TimingRangeClass Active, Front, Sync, Back, Blanking, Total;
    };

    int32_t Active = Blank;
    int32_t Front = Blank;
    int32_t Sync = Blank;
    int32_t Back = Blank;
    int32_t Blanking = Blank;
    int32_t Total = Blank;

    bool operator==(const TimingAxisClass&) const = default;

    // The value of the given index; Blank for an unknown index.
    int32_t Get(int32_t which) const;
    // The range of a value given the other values: back porch, blanking and total depend on
    // the active size, front porch and sync width.
    TimingRangeClass RangeOf(int32_t which, const LimitsClass& limits) const;
    // Whether the value lies in its range; false for an unknown index.
    bool Holds(int32_t which, const LimitsClass& limits) const;
    bool HoldsAll(const LimitsClass& limits) const;
    bool HasPorches(int32_t front, int32_t sync, int32_t back) const;

    // Stores the value of the given index; false for an unknown index.
    bool Set(int32_t which, int32_t value);
    void SetPorches(int32_t front, int32_t sync, int32_t back);
    // Derives the two values that follow the fixed one; a result whose inputs or whose own value
    // lie outside the limits becomes Blank.
    void Derive(int32_t fixed, const LimitsClass& limits);
    // Lowers by step the largest of front porch, sync width and back porch that is at least
    // minimum (the front porch wins over a back porch less than step larger); false if none is.
    bool Shrink(int32_t step, int32_t minimum);

private:
    int32_t Checked(int32_t which, int64_t value, const LimitsClass& limits) const;
    int32_t SumBlanking(const LimitsClass& limits) const;
    int32_t SumTotal(const LimitsClass& limits) const;
    int32_t BackFromBlanking(const LimitsClass& limits) const;
    int32_t BackFromTotal(const LimitsClass& limits) const;
};
