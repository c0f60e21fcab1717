/*
 * Checks the six values of one timing axis against limits and computes back porch, blanking and
 * total from one another. Set, SetPorches and Shrink touch only the values concerned, so Derive
 * has to run afterwards to bring the dependent ones in line. Derive relies on private sum and
 * difference methods, which first require valid inputs and then pass the result through Checked;
 * both tests go through RangeOf.
 */
#include "TimingAxisClass.h"

#include <algorithm>
#include <initializer_list>

namespace {

// This table and the next must follow the order of ValueIndex, because an index selects from them
// directly.
constexpr int32_t TimingAxisClass::*Values[] = {
    &TimingAxisClass::Active, &TimingAxisClass::Front,    &TimingAxisClass::Sync,
    &TimingAxisClass::Back,   &TimingAxisClass::Blanking, &TimingAxisClass::Total,
};

constexpr TimingRangeClass TimingAxisClass::LimitsClass::*Ranges[] = {
    &TimingAxisClass::LimitsClass::Active,   &TimingAxisClass::LimitsClass::Front,
    &TimingAxisClass::LimitsClass::Sync,     &TimingAxisClass::LimitsClass::Back,
    &TimingAxisClass::LimitsClass::Blanking, &TimingAxisClass::LimitsClass::Total,
};

bool IsIndex(int32_t which) { return which >= 0 && which < TimingAxisClass::ValueCount; }

}  // namespace

int32_t TimingAxisClass::Get(int32_t which) const { return IsIndex(which) ? this->*Values[which] : Blank; }

// which must be a valid index, as Holds makes sure before calling. Front porch and sync width are
// clamped first, so the range is defined even while they are blank. With front 20, sync 30 and a
// blanking maximum of 200, the back porch may reach 150 at most; if front and sync use up the
// blanking, Max falls below Min and no value fits.
TimingRangeClass TimingAxisClass::RangeOf(int32_t which, const LimitsClass& limits) const {
    const int64_t frontSync = limits.Front.Clamp(Front) + limits.Sync.Clamp(Sync);
    switch (which) {
        case BackValue:
            return {limits.Back.Min, std::min(limits.Back.Max, limits.Blanking.Max - frontSync)};
        case BlankingValue:
            return {std::max(limits.Blanking.Min, frontSync + limits.Back.Min), limits.Blanking.Max};
        case TotalValue:
            // With active 1000, front plus sync 50 and a least back porch of 1, the total must be
            // at least 1051. Active takes part in the upper bound only if it is valid itself.
            return {std::max(limits.Total.Min, limits.Active.Clamp(Active) + frontSync + limits.Back.Min),
                    limits.Active.Holds(Active) ? std::min(limits.Total.Max, Active + limits.Blanking.Max)
                                                : limits.Total.Max};
        default:
            return limits.*Ranges[which];
    }
}

bool TimingAxisClass::Holds(int32_t which, const LimitsClass& limits) const {
    return IsIndex(which) && RangeOf(which, limits).Holds(Get(which));
}

bool TimingAxisClass::HoldsAll(const LimitsClass& limits) const {
    for (int32_t which = 0; which < ValueCount; which++)
        if (!Holds(which, limits)) return false;
    return true;
}

bool TimingAxisClass::Set(int32_t which, int32_t value) {
    if (!IsIndex(which)) return false;
    this->*Values[which] = value;
    return true;
}

bool TimingAxisClass::HasPorches(int32_t front, int32_t sync, int32_t back) const {
    return Front == front && Sync == sync && Back == back;
}

void TimingAxisClass::SetPorches(int32_t front, int32_t sync, int32_t back) {
    Front = front;
    Sync = sync;
    Back = back;
}

// Back is settled first, because both sums read it. With active 1920, front 88, sync 44 and the
// total fixed at 2200, back becomes 148 and then blanking 280. An unknown fixed changes nothing.
void TimingAxisClass::Derive(int32_t fixed, const LimitsClass& limits) {
    switch (fixed) {
        case BackFixed:
            Blanking = SumBlanking(limits);
            Total = SumTotal(limits);
            break;
        case BlankingFixed:
            Back = BackFromBlanking(limits);
            Total = SumTotal(limits);
            break;
        case TotalFixed:
            Back = BackFromTotal(limits);
            Blanking = SumBlanking(limits);
            break;
    }
}

// With front 48, sync 32, back 50 and step 8, front is compared with 42 and drops to 40, although
// back is larger. minimum is tested before the subtraction, so a result can be as low as minimum
// less step.
bool TimingAxisClass::Shrink(int32_t step, int32_t minimum) {
    if (Front >= Sync && Front >= int64_t{Back} - step && Front >= minimum)
        Front -= step;
    else if (Sync >= Front && Sync >= Back && Sync >= minimum)
        Sync -= step;
    else if (Back >= Front && Back >= Sync && Back >= minimum)
        Back -= step;
    else
        return false;
    return true;
}

// The range test runs on the 64-bit value, before the cast could cut it.
int32_t TimingAxisClass::Checked(int32_t which, int64_t value, const LimitsClass& limits) const {
    return RangeOf(which, limits).Holds(value) ? static_cast<int32_t>(value) : Blank;
}

namespace {

bool AllHold(const TimingAxisClass& axis, std::initializer_list<int32_t> which,
             const TimingAxisClass::LimitsClass& limits) {
    return std::all_of(which.begin(), which.end(), [&](int32_t w) { return axis.Holds(w, limits); });
}

}  // namespace

int32_t TimingAxisClass::SumBlanking(const LimitsClass& limits) const {
    if (!AllHold(*this, {FrontValue, SyncValue, BackValue}, limits)) return Blank;
    return Checked(BlankingValue, int64_t{Front} + Sync + Back, limits);
}

// Adds up the parts instead of using Blanking, so the result does not depend on Blanking being up
// to date.
int32_t TimingAxisClass::SumTotal(const LimitsClass& limits) const {
    if (!AllHold(*this, {ActiveValue, FrontValue, SyncValue, BackValue}, limits)) return Blank;
    return Checked(TotalValue, int64_t{Active} + Front + Sync + Back, limits);
}

int32_t TimingAxisClass::BackFromBlanking(const LimitsClass& limits) const {
    if (!AllHold(*this, {BlankingValue, FrontValue, SyncValue}, limits)) return Blank;
    return Checked(BackValue, int64_t{Blanking} - Front - Sync, limits);
}

int32_t TimingAxisClass::BackFromTotal(const LimitsClass& limits) const {
    if (!AllHold(*this, {TotalValue, ActiveValue, FrontValue, SyncValue}, limits)) return Blank;
    return Checked(BackValue, int64_t{Total} - Active - Front - Sync, limits);
}
