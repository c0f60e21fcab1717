/*
 * Checks a display timing calculator with GoogleTest: tables of inputs with expected porches,
 * totals, polarities and rates, sweeps that check relations between values instead of fixed
 * numbers, and a comparison with the cvt command. Records come from fixture builders or are filled
 * through setters, then edited, and their getters are compared with the table row. Shared helpers
 * compare the porches and decide whether the derived values agree with each other or are blank
 * together. Pixel clocks are in units of 10 kHz, horizontal rates in Hz and refresh rates in mHz,
 * so 14850, 67500 and 60000 belong to one 1080-line timing.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/DetailedResolutionClass.h"
#include "model/TimingFixtures.h"

namespace {

using Record = DetailedResolutionClass;
using Axis = TimingAxisClass;

constexpr int32_t DescriptorType = Record::DescriptorType;
constexpr int32_t DisplayIdType = Record::DisplayIdType;
// The same marker widened to 64 bits, for comparing with the rates and the pixel clock, which do
// not fit the 32-bit porch fields.
constexpr int64_t Blank64 = Blank;

// Front porch, sync width, back porch and total of one direction.
struct Porches {
    int32_t Front, Sync, Back, Total;
};

// Uses EXPECT rather than ASSERT, so one wrong porch does not hide the others. The calling test's
// SCOPED_TRACE, where it has one, names the failing case.
void ExpectPorches(const Record& r, const Porches& h, const Porches& v) {
    EXPECT_EQ(r.GetHFront(), h.Front);
    EXPECT_EQ(r.GetHSync(), h.Sync);
    EXPECT_EQ(r.GetHBack(), h.Back);
    EXPECT_EQ(r.GetHTotal(), h.Total);
    EXPECT_EQ(r.GetVFront(), v.Front);
    EXPECT_EQ(r.GetVSync(), v.Sync);
    EXPECT_EQ(r.GetVBack(), v.Back);
    EXPECT_EQ(r.GetVTotal(), v.Total);
}

// Lists what a recalculation produces. The refresh rate from GetVRate is left out on purpose: it
// is an input that survives when the rest is blanked, as AutomaticModesBlankWhatTheyCannotCompute
// checks. A new derived getter has to be added here, or AllBlank and the partly-blank check will
// not see it.
std::vector<int64_t> DerivedValues(const Record& r) {
    return {r.GetHFront(), r.GetHSync(),       r.GetHBack(),  r.GetHBlank(),     r.GetHTotal(),
            r.GetVFront(), r.GetVSync(),       r.GetVBack(),  r.GetVBlank(),     r.GetVTotal(),
            r.GetHRate(),  r.GetActualHRate(), r.GetPClock(), r.GetActualVRate()};
}

bool AllBlank(const Record& r) {
    for (int64_t value : DerivedValues(r))
        if (value != Blank64) return false;
    return true;
}

// Either every derived value is Blank, or all are present and agree with each other: blanking is
// front porch + sync + back porch, totals are active + blanking, the actual rates follow from the
// pixel clock and the totals, and the horizontal rate is the actual one.
testing::AssertionResult ConsistentOrBlank(const Record& r) {
    if (AllBlank(r)) return testing::AssertionSuccess();
    // At least one value is present by now, so a single Blank among the others means the record
    // was only half cleared.
    for (int64_t value : DerivedValues(r))
        if (value == Blank64) return testing::AssertionFailure() << "partly blank: " << TextOf(r);
    // An interlaced frame has an odd number of lines, so each field lasts half a line longer than
    // its whole-line total. Lines are therefore counted doubled: a field total of 562 gives 2 ×
    // 562 + 1 = 1125.
    const int64_t field = r.GetInterlaced() ? 1 : 0;
    if (r.GetHBlank() != r.GetHFront() + r.GetHSync() + r.GetHBack() ||
        r.GetVBlank() != r.GetVFront() + r.GetVSync() + r.GetVBack())
        return testing::AssertionFailure() << "blanking is not the sum of its parts";
    if (r.GetHTotal() != r.GetHActive() + r.GetHBlank() || r.GetVTotal() != r.GetVActive() + r.GetVBlank())
        return testing::AssertionFailure() << "total is not active + blanking";
    // The factor 20000000 is 10 kHz in mHz, times two for the doubled line count; 10000 turns the
    // clock into Hz. For 14850 with totals 2200 and 1125: 14850 × 20000000 / 2200 = 135000000, and
    // / 2250 = 60000 mHz; the line rate is 148500000 / 2200 = 67500 Hz. The divisions truncate, so
    // the calculator has to truncate the same way for equality to hold.
    if (r.GetActualVRate() != r.GetPClock() * 20000000 / r.GetHTotal() / (2 * r.GetVTotal() + field) ||
        r.GetActualHRate() != r.GetPClock() * 10000 / r.GetHTotal() || r.GetHRate() != r.GetActualHRate())
        return testing::AssertionFailure() << "rates do not follow from the clock: " << TextOf(r);
    return testing::AssertionSuccess();
}

// What one pixel-clock step (10 kHz) moves the refresh rate by, in mHz.
int64_t ClockStepRate(const Record& r) {
    // The product is formed in 64 bits, because two large totals can pass 32. The added 1 covers
    // the truncated fraction: 2200 × 2250 gives 4, so 5 mHz. The totals must not be blank, which
    // is why the sweep skips blank records before calling this.
    return 20000000 / (int64_t{r.GetHTotal()} * (2 * r.GetVTotal() + (r.GetInterlaced() ? 1 : 0))) + 1;
}

}  // namespace

// Frequencies and the tidy refresh rate of a decoded timing

TEST(TimingCalculator, NormalizeFindsATidyRefreshRate) {
    // HBlank and VBlank are whole blanking widths, not back porches. ActualVRate is what the clock
    // really yields, while VRate is the rounder figure that Normalize picks near it.
    struct Case {
        const char* Name;
        int32_t HActive, HFront, HSync, HBlank, VActive, VFront, VSync, VBlank;
        int64_t PClock;
        int64_t ActualVRate, VRate, HRate;
    };
    // The pairs around a limit matter most. With totals 2750 and 1125, a clock of 7418 yields
    // 23977 and is shown as 23976, yet 7417 yields 23974 and stays so. The clock for 23976 is
    // 23976 × 2750 × 2250 / 20000000 = 7417.6, which rounds up to 7418 and never gives 7417.
    const Case cases[] = {
        {"whole hertz", 1920, 88, 44, 280, 1080, 4, 5, 45, 14850, 60000, 60000, 67500},
        {"no tidy rate gives the clock", 1920, 88, 44, 280, 1080, 4, 5, 45, 14835, 59939, 59939, 67431},
        {"1000/1001 of 60 Hz", 720, 16, 62, 138, 480, 9, 6, 45, 2700, 59940, 59940, 31468},
        {"1000/1001 of 24 Hz", 1920, 638, 44, 830, 1080, 4, 5, 45, 7418, 23977, 23976, 26974},
        {"tenth of a hertz", 1920, 88, 44, 280, 1080, 4, 5, 45, 14826, 59903, 59900, 67390},
        {"film rate that rounds nowhere", 1920, 638, 44, 830, 1080, 4, 5, 45, 7417, 23974, 23974, 26970},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Record r = ManualTiming(c.HActive, c.HFront, c.HSync, c.HBlank, c.VActive, c.VFront, c.VSync,
                                c.VBlank, c.PClock);
        ASSERT_TRUE(r.Normalize());
        EXPECT_EQ(r.GetActualVRate(), c.ActualVRate);
        EXPECT_EQ(r.GetVRate(), c.VRate);
        EXPECT_EQ(r.GetHRate(), c.HRate);
        // The clock came from the decoded timing, so finding a tidy rate must not move it. That is
        // also why the pixel clock is the fixed frequency afterwards.
        EXPECT_EQ(r.GetPClock(), c.PClock);
        EXPECT_EQ(r.GetMode(), Record::ManualMode);
        EXPECT_EQ(r.GetLastRate(), Record::PClockFixed);
    }
}

// Manual recalculation

TEST(TimingCalculator, TheFixedPorchValueStaysAndTheOthersFollow) {
    struct Case {
        const char* Name;
        // A lambda without captures converts to this plain function pointer. Edits chained with &&
        // stop at the first refused setter, and the ASSERT_TRUE on the result reports it.
        bool (*Edit)(Record&);
        int32_t Last;
        int32_t HBack, HBlank, HTotal, VBack, VBlank, VTotal;
    };
    // Starting from front 88, sync 44, back 148: a back porch of 100 gives blanking 232 and total
    // 2152, while blanking of 300 leaves a back porch of 300 - 88 - 44 = 168. With the total held
    // at 2200, a front porch of 100 shrinks the back porch to 136. A total of 2000 leaves 80 for
    // porches that need 132, so back porch and blanking go blank but the typed total stays.
    const Case cases[] = {
        {"back porch fixed", [](Record& r) { return r.SetHBack(100) && r.SetVBack(20); }, Axis::BackFixed,
         100, 232, 2152, 20, 29, 1109},
        {"blanking fixed", [](Record& r) { return r.SetHBlank(300) && r.SetVBlank(50); }, Axis::BlankingFixed,
         168, 300, 2220, 41, 50, 1130},
        {"total fixed, then a new front porch and sync width",
         [](Record& r) {
             return r.SetHTotal(2200) && r.SetHFront(100) && r.SetVTotal(1125) && r.SetVSync(10);
         },
         Axis::TotalFixed, 136, 280, 2200, 31, 45, 1125},
        {"total too small for the porches", [](Record& r) { return r.SetHTotal(2000) && r.SetVTotal(1085); },
         Axis::TotalFixed, Blank, Blank, 2000, Blank, Blank, 1085},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Record r = Hd1080();
        ASSERT_TRUE(c.Edit(r));
        EXPECT_EQ(r.GetLast(), c.Last);
        EXPECT_EQ(r.GetHBack(), c.HBack);
        EXPECT_EQ(r.GetHBlank(), c.HBlank);
        EXPECT_EQ(r.GetHTotal(), c.HTotal);
        EXPECT_EQ(r.GetVBack(), c.VBack);
        EXPECT_EQ(r.GetVBlank(), c.VBlank);
        EXPECT_EQ(r.GetVTotal(), c.VTotal);
        // Without a usable back porch there is no clock. That record is only partly blank, since
        // its total remains, so ConsistentOrBlank would reject it.
        if (c.HBack == Blank)
            EXPECT_EQ(r.GetPClock(), Blank64);
        else
            EXPECT_TRUE(ConsistentOrBlank(r));
    }
}

// Setting a frequency also makes it the fixed one. The totals stay at 2200 and 1125 here, so the
// other frequencies are pure arithmetic on them.
TEST(TimingCalculator, TheFixedFrequencyStaysAndTheOthersFollow) {
    struct Case {
        const char* Name;
        bool (*Edit)(Record&);
        int32_t LastRate;
        int64_t VRate, HRate, PClock, ActualVRate, ActualHRate;
    };
    // The typed horizontal rate shows why typed and actual values are kept apart: 70001 × 2200 /
    // 10000 = 15400.2 rounds up to a clock of 15401, which really gives 70004 Hz. The field keeps
    // 70001. Clearing the fixed refresh rate leaves nothing to derive from, so the other
    // frequencies blank as well.
    const Case cases[] = {
        {"refresh rate", [](Record& r) { return r.SetVRate(50000); }, Record::VRateFixed, 50000, 56250, 12375,
         50000, 56250},
        {"horizontal rate, kept as typed", [](Record& r) { return r.SetHRate(70001); }, Record::HRateFixed,
         62226, 70001, 15401, 62226, 70004},
        {"pixel clock", [](Record& r) { return r.SetPClock(15000); }, Record::PClockFixed, 60606, 68181,
         15000, 60606, 68181},
        {"refresh rate cleared", [](Record& r) { return r.SetVRate(Blank); }, Record::VRateFixed, Blank,
         Blank, Blank, Blank, Blank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Record r = Hd1080();
        ASSERT_TRUE(c.Edit(r));
        EXPECT_EQ(r.GetLastRate(), c.LastRate);
        EXPECT_EQ(r.GetVRate(), c.VRate);
        EXPECT_EQ(r.GetHRate(), c.HRate);
        EXPECT_EQ(r.GetPClock(), c.PClock);
        EXPECT_EQ(r.GetActualVRate(), c.ActualVRate);
        EXPECT_EQ(r.GetActualHRate(), c.ActualHRate);
        // In this table a blank clock is the one reason a record is invalid, so both validity
        // checks follow it.
        EXPECT_EQ(r.IsValid(), c.PClock != Blank64);
        EXPECT_EQ(r.AreRatesValid(), c.PClock != Blank64);
    }
}

// These edits would contradict an automatic formula, so the record switches to manual while
// keeping the computed porches as its starting point.
TEST(TimingCalculator, EditingAPorchOrPolarityDropsToManual) {
    struct Case {
        const char* Name;
        bool (*Edit)(Record&);
        int32_t HFront;
        int64_t PClock;
    };
    // Widening or narrowing a porch recomputes the clock for the held refresh rate: a front porch
    // of 100 gives a total of 2548, and 2548 × 2240 × 60000 / 20000000 = 17122.6, rounded up to
    // 17123. The other edits change no total, so the clock stays at 17311.
    const Case cases[] = {
        {"front porch, recomputed", [](Record& r) { return r.SetHFront(100); }, 100, 17123},
        {"polarity", [](Record& r) { return r.SetVPolarity(false); }, 128, 17311},
        {"fixed total", [](Record& r) { return r.SetLast(Axis::TotalFixed); }, 128, 17311},
        {"fixed pixel clock", [](Record& r) { return r.SetLastRate(Record::PClockFixed); }, 128, 17311},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Record r = AutomaticTiming(Record::CrtStandardMode, 1920, 1080, 60000);
        ASSERT_TRUE(c.Edit(r));
        EXPECT_EQ(r.GetMode(), Record::ManualMode);
        EXPECT_EQ(r.GetHFront(), c.HFront);
        EXPECT_EQ(r.GetHSync(), 200);
        EXPECT_EQ(r.GetVBack(), 32);
        EXPECT_EQ(r.GetPClock(), c.PClock);
    }
}

// Switching to manual only stops the formulas from running. The squeezed 2008 by 1093 timing and
// its polarities must survive, so a user can fine-tune from it.
TEST(TimingCalculator, ChoosingManualKeepsTheAutomaticValues) {
    Record r = AutomaticTiming(Record::LcdReducedMode, 1920, 1080, 75000);
    ASSERT_TRUE(r.SetMode(Record::ManualMode));
    ExpectPorches(r, {24, 32, 32, 2008}, {3, 5, 5, 1093});
    EXPECT_TRUE(r.GetHPolarity());
    EXPECT_TRUE(r.GetVPolarity());
    EXPECT_EQ(r.GetPClock(), 16461);
    EXPECT_TRUE(ConsistentOrBlank(r));
}

// The active size and the refresh rate keep an automatic mode, and in one the refresh rate does
// not become the fixed frequency.
TEST(TimingCalculator, SizeAndRateKeepTheAutomaticMode) {
    Record r = AutomaticTiming(Record::CrtStandardMode, 1920, 1080, 60000);
    // Typing a horizontal rate marks it as the fixed frequency without leaving the automatic mode.
    // The later refresh rate edit must not take that mark back.
    ASSERT_TRUE(r.SetHRate(70000));
    ASSERT_TRUE(r.SetHActive(1280));
    ASSERT_TRUE(r.SetVActive(1024));
    ASSERT_TRUE(r.SetVRate(60000));
    EXPECT_EQ(r.GetMode(), Record::CrtStandardMode);
    EXPECT_EQ(r.GetLastRate(), Record::HRateFixed);
    ExpectPorches(r, {80, 136, 216, 1712}, {3, 7, 29, 1063});
    // In an automatic mode the typed 70000 does not last: the horizontal rate is overwritten with
    // the one that follows from the computed clock.
    EXPECT_EQ(r.GetHRate(), r.GetActualHRate());
}

// A refused choice has to leave the record as it was: same fixed value, same fixed frequency and
// no recalculated clock.
TEST(TimingCalculator, RefusesUnknownFixedValueChoices) {
    Record r = Hd1080();
    EXPECT_FALSE(r.SetLast(3));
    EXPECT_FALSE(r.SetLast(-1));
    EXPECT_FALSE(r.SetLastRate(3));
    EXPECT_EQ(r.GetLast(), Axis::BackFixed);
    EXPECT_EQ(r.GetLastRate(), Record::VRateFixed);
    EXPECT_EQ(r.GetPClock(), 14850);
}

// The automatic modes

TEST(TimingCalculator, AutomaticModes) {
    struct Case {
        const char* Name;
        int32_t Mode;
        int32_t HActive, VActive;
        int64_t VRate;
        bool Interlaced;
        Porches H, V;
        bool HPolarity, VPolarity;
        int64_t PClock;
    };
    using R = Record;
    // Expected clocks are the requested rate's exact clock rounded up to the next 10 kHz. The row
    // at 120 Hz with totals 2008 and 1098 shows the direction: 2008 × 2196 × 120000 / 20000000 =
    // 26457.4 is stored as 26458. Interlaced rows give active lines per field, hence 540. In the
    // 75 Hz reduced row, 160 pixels of blanking at the same 1093 lines would need about 170.5 MHz;
    // with 88 pixels the clock is 164.61 MHz.
    const Case cases[] = {
        {"CRT standard, two passes",
         R::CrtStandardMode,
         1920,
         1080,
         60000,
         false,
         {128, 200, 328, 2576},
         {3, 5, 32, 1120},
         false,
         true,
         17311},
        {"LCD standard from the table",
         R::LcdStandardMode,
         1920,
         1080,
         60000,
         false,
         {88, 44, 148, 2200},
         {4, 5, 36, 1125},
         true,
         true,
         14850},
        {"LCD standard from the table, interlaced",
         R::LcdStandardMode,
         1920,
         540,
         60000,
         true,
         {88, 44, 148, 2200},
         {2, 5, 15, 562},
         true,
         true,
         7425},
        {"LCD standard outside the table's rates",
         R::LcdStandardMode,
         1280,
         720,
         55000,
         false,
         {48, 32, 80, 1440},
         {3, 5, 11, 739},
         true,
         false,
         5853},
        {"LCD standard by reduced blanking",
         R::LcdStandardMode,
         2560,
         1440,
         60000,
         false,
         {48, 32, 80, 2720},
         {3, 5, 33, 1481},
         true,
         false,
         24170},
        {"LCD native keeps the 60 Hz totals",
         R::LcdNativeMode,
         2560,
         1440,
         144000,
         false,
         {48, 32, 80, 2720},
         {3, 5, 33, 1481},
         true,
         false,
         58008},
        {"LCD native from the table at any rate",
         R::LcdNativeMode,
         1920,
         1080,
         75000,
         false,
         {88, 44, 148, 2200},
         {4, 5, 36, 1125},
         true,
         true,
         18563},
        {"LCD reduced at 60 Hz is not squeezed",
         R::LcdReducedMode,
         1920,
         1080,
         60000,
         false,
         {48, 32, 80, 2080},
         {3, 5, 23, 1111},
         true,
         false,
         13866},
        {"LCD reduced squeezed under 165 MHz",
         R::LcdReducedMode,
         1920,
         1080,
         75000,
         false,
         {24, 32, 32, 2008},
         {3, 5, 5, 1093},
         true,
         true,
         16461},
        {"LCD reduced past 165 MHz, smallest blanking",
         R::LcdReducedMode,
         1920,
         1080,
         120000,
         false,
         {24, 32, 32, 2008},
         {3, 5, 10, 1098},
         true,
         true,
         26458},
        {"LCD reduced, large size above 404 MHz",
         R::LcdReducedMode,
         2560,
         1440,
         120000,
         false,
         {48, 32, 64, 2704},
         {2, 2, 2, 1446},
         true,
         false,
         46920},
        {"LCD reduced, large size above 540 MHz",
         R::LcdReducedMode,
         2560,
         1440,
         240000,
         false,
         {4, 16, 2, 2582},
         {1, 1, 7, 1449},
         true,
         true,
         89792},
        {"LCD reduced, largest sizes above 540 MHz",
         R::LcdReducedMode,
         3840,
         2160,
         144000,
         false,
         {16, 24, 24, 3904},
         {3, 3, 3, 2169},
         true,
         true,
         121936},
        {"Old standard",
         R::OldStandardMode,
         1024,
         768,
         60000,
         false,
         {56, 104, 160, 1344},
         {1, 3, 23, 795},
         false,
         true,
         6411},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The DisplayID type is needed because the fastest rows have clocks of 89792 and 121936,
        // beyond the 65535 that the descriptor type can hold.
        const Record r = AutomaticTiming(c.Mode, c.HActive, c.VActive, c.VRate, c.Interlaced, DisplayIdType);
        EXPECT_EQ(r.GetMode(), c.Mode);
        ExpectPorches(r, c.H, c.V);
        EXPECT_EQ(r.GetHPolarity(), c.HPolarity);
        EXPECT_EQ(r.GetVPolarity(), c.VPolarity);
        EXPECT_EQ(r.GetPClock(), c.PClock);
        // The requested rate is reported unchanged although the rounded-up clock runs slightly
        // faster. The difference shows up only in the actual rate.
        EXPECT_EQ(r.GetVRate(), c.VRate);
        EXPECT_TRUE(ConsistentOrBlank(r));
        EXPECT_TRUE(r.IsValid());
    }
}

TEST(TimingCalculator, AutomaticModesBlankWhatTheyCannotCompute) {
    // Walks the automatic modes by number, which relies on them being contiguous from
    // LcdStandardMode up to ModeCount.
    for (int32_t mode = Record::LcdStandardMode; mode < Record::ModeCount; mode++) {
        SCOPED_TRACE(mode);
        Record r = AutomaticTiming(mode, 1920, 1080, 60000);
        ASSERT_TRUE(r.SetHActive(0));
        EXPECT_TRUE(AllBlank(r));
        // Mode and requested rate are inputs and outlive the blanking. This is what lets the next
        // width bring the whole timing back without asking for them again.
        EXPECT_EQ(r.GetMode(), mode);
        EXPECT_EQ(r.GetVRate(), 60000);
        EXPECT_FALSE(r.IsValid());
        ASSERT_TRUE(r.SetHActive(1920));
        EXPECT_FALSE(AllBlank(r));
    }
    // SetMode accepts a number that is no mode; the recalculation is what fails and blanks the
    // values. The braces around ModeCount give both list elements the same type, which the deduced
    // initializer list requires.
    for (int32_t mode : {-1, int32_t{Record::ModeCount}}) {
        Record r = Hd1080();
        ASSERT_TRUE(r.SetMode(mode));
        EXPECT_FALSE(r.Recalculate());
        EXPECT_TRUE(AllBlank(r));
    }
}

// Out of range for the record's type: an invalid active size still shows its consequences; an
// otherwise out-of-range result blanks.
TEST(TimingCalculator, AutomaticResultsOutsideTheTypesLimits) {
    // A width of 4096 is one past the descriptor's 12-bit maximum of 4095. The timing itself can
    // still be computed, so the rates are valid and only the active width is flagged.
    const Record wide = AutomaticTiming(Record::CrtStandardMode, 4096, 2160, 60000);
    EXPECT_TRUE(wide.AreRatesValid());
    EXPECT_FALSE(wide.IsValid());
    EXPECT_FALSE(wide.IsHValueValid(Axis::ActiveValue));
    EXPECT_TRUE(ConsistentOrBlank(wide));
    EXPECT_FALSE(AllBlank(wide));

    // Here the size fits but the clock does not: it exceeds 65535, or 655.35 MHz, so the
    // descriptor blanks everything. The DisplayID record below holds the same timing.
    const Record fast = AutomaticTiming(Record::CrtStandardMode, 2560, 1600, 144000);
    EXPECT_TRUE(AllBlank(fast));
    EXPECT_FALSE(fast.AreRatesValid());
    const Record fastDisplayId =
        AutomaticTiming(Record::CrtStandardMode, 2560, 1600, 144000, false, DisplayIdType);
    EXPECT_TRUE(fastDisplayId.IsValid());
    EXPECT_GT(fastDisplayId.GetPClock(), 65535);
}

// A short frame of few lines has a negative GTF duty cycle, where hActive × duty passes 64 bits; very
// long periods are capped. The raw formula values stay exact (computed with unbounded integers)
// and show because a descriptor's out-of-range width keeps them instead of blanking.
TEST(TimingCalculator, OldStandardStaysExactWherePlainProductsWouldOverflow) {
    struct Case {
        int32_t HActive, VActive;
        int64_t VRate;
        int32_t HFront, HSync, HBack;
    };
    // Half the blanking goes to the back porch, and the front porch is the other half less the
    // sync. In the first row the blanking is -4784, so the back porch is -2392 and the front porch
    // is -2392 - 16 = -2408, which leaves a total of 216 for 5000 active pixels.
    const Case cases[] = {
        {5000, 1, 60000, -2408, 16, -2392},
        {5000, 1, 1, -2488, 0, -2488},
        {65536, 1, 1, -32760, 0, -32760},
        {4096, 2, 1000, -2040, 0, -2040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.HActive << "x" << c.VActive << " @ " << c.VRate);
        const Record r = AutomaticTiming(Record::OldStandardMode, c.HActive, c.VActive, c.VRate);
        EXPECT_EQ(r.GetHFront(), c.HFront);
        EXPECT_EQ(r.GetHSync(), c.HSync);
        EXPECT_EQ(r.GetHBack(), c.HBack);
        EXPECT_EQ(r.GetVBack(), -3);
        // The sum of the parts is negative, which is no usable blanking, so it blanks and takes
        // the clock with it while the raw porches stay visible.
        EXPECT_EQ(r.GetHBlank(), Blank);
        EXPECT_EQ(r.GetPClock(), Blank64);
        EXPECT_FALSE(r.IsValid());
    }
}

TEST(TimingCalculator, SyncWidthByAspectRatio) {
    struct Case {
        int32_t HActive, VActive;
        bool Interlaced;
        int32_t Sync;
    };
    // The sync width tells the aspect ratio: 5 lines for 16:9, 6 for 16:10, 4 for 4:3, 7 for 5:4
    // and 15:9, and 10 for anything else, including a zero width. Interlaced lines are doubled
    // first, so 1920x540 counts as 1920x1080.
    const Case cases[] = {
        {1920, 1080, false, 5},  {1920, 1200, false, 6}, {1024, 768, false, 4}, {1280, 1024, false, 7},
        {2560, 1080, false, 10}, {1920, 540, true, 5},   {1280, 768, false, 7}, {0, 1080, false, 10},
    };
    for (const Case& c : cases) {
        Record r;
        // The scan type goes first because toggling it swaps the active lines for their alternate.
        // Set afterwards, it could replace the height under test.
        r.SetInterlaced(c.Interlaced);
        r.SetHActive(c.HActive);
        r.SetVActive(c.VActive);
        EXPECT_EQ(r.SyncByAspect(), c.Sync) << c.HActive << "x" << c.VActive;
    }
}

// Interlace alternates

TEST(TimingCalculator, TogglingInterlacedSwapsFieldAndFrameValues) {
    Record r = Hd1080();
    ASSERT_TRUE(r.SetInterlaced(true));
    EXPECT_EQ(r.GetVActive(), 540);
    // The field total is 1125 / 2 rounded down to 562, the front porch halves from 4 to 2 and the
    // sync stays at 5, so 562 - 540 - 2 - 5 = 15 lines remain for the back porch. Half the lines
    // at the same 60 Hz need half the clock.
    ExpectPorches(r, {88, 44, 148, 2200}, {2, 5, 15, 562});
    EXPECT_EQ(r.GetVRate(), 60000);
    EXPECT_EQ(r.GetPClock(), 7425);
    EXPECT_EQ(TextOf(r), "1920x1080i @ 60.000 Hz (74.25 MHz) [+/+]");
    ASSERT_TRUE(r.SetInterlaced(true));  // already interlaced: nothing to swap
    EXPECT_EQ(r.GetVActive(), 540);
    ASSERT_TRUE(r.SetInterlaced(false));
    EXPECT_EQ(r.GetVActive(), 1080);
    // The way back must restore the odd total of 1125, although 562 alone could equally have come
    // from 1124.
    ExpectPorches(r, {88, 44, 148, 2200}, {4, 5, 36, 1125});
    EXPECT_EQ(r.GetPClock(), 14850);

    // A 30 Hz frame rate becomes 60 fields per second, and the record still offers 30 as its
    // alternate, where the first record went from 60 back to 60.
    Record slow = Hd1080();
    ASSERT_TRUE(slow.SetVRate(30000));
    EXPECT_EQ(slow.GetAltVRate(), 60000);
    ASSERT_TRUE(slow.SetInterlaced(true));
    EXPECT_EQ(slow.GetVRate(), 60000);
    EXPECT_EQ(slow.GetAltVRate(), 30000);
}

TEST(TimingCalculator, AlternateActiveLinesByScanTypeAndSize) {
    struct Case {
        const char* Name;
        int32_t Type;
        bool Interlaced;
        int32_t HActive, VActive;
        int32_t AltVActive;
    };
    // The limits come in pairs. Halving needs an even line count and a width that is not too
    // large, except that 480 and 576 lines also halve at certain larger widths. Doubling must stay
    // within the type's maximum: 2 × 2048 = 4096 passes the descriptor's 4095 but fits DisplayID.
    const Case cases[] = {
        {"wide enough to halve", DescriptorType, false, 1280, 720, 360},
        {"too wide to halve", DescriptorType, false, 3840, 1080, 1080},
        {"odd line count", DescriptorType, false, 1920, 1081, 1081},
        {"doubled-pixel 480 lines", DescriptorType, false, 2880, 480, 240},
        {"doubled-pixel 576 lines", DescriptorType, false, 1440, 576, 288},
        {"576 lines, not doubled", DescriptorType, false, 3840, 576, 576},
        {"width unknown, 480 lines", DescriptorType, false, Blank, 480, 240},
        {"width unknown, 1200 lines", DescriptorType, false, Blank, 1200, 600},
        {"width unknown, 500 lines", DescriptorType, false, Blank, 500, 500},
        {"interlaced doubles", DescriptorType, true, 1920, 540, 1080},
        {"interlaced past half the descriptor maximum", DescriptorType, true, 1920, 2048, 2048},
        {"interlaced within half the DisplayID maximum", DisplayIdType, true, 1920, 2048, 4096},
        {"height unknown", DescriptorType, false, 1920, Blank, Blank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Record r(c.Type);
        r.SetInterlaced(c.Interlaced);
        // The width is set before the height, so it is already known when the height decides the
        // alternate lines.
        r.SetHActive(c.HActive);
        r.SetVFront(3);
        r.SetVSync(5);
        r.SetVBack(20);
        r.SetVActive(c.VActive);
        EXPECT_EQ(r.GetAltVActive(), c.AltVActive);
        // Vertical porches typed here carry over to the alternate unchanged instead of being
        // halved. Its total is therefore the alternate active size plus 3 + 5 + 20 = 28, for
        // example 360 + 28 = 388.
        EXPECT_EQ(r.GetAltVFront(), 3);
        EXPECT_EQ(r.GetAltVBlank(), 28);
        EXPECT_EQ(r.GetAltVTotal(), c.AltVActive == Blank ? Blank : c.AltVActive + 28);
    }
}

// New resolutions

TEST(TimingCalculator, MakeNewStartsFromTheNativeTableOrAStandardTiming) {
    struct Case {
        const char* Name;
        Record Start;
        bool Digital;
        Porches H, V;
        bool HPolarity, VPolarity;
        int64_t PClock, VRate;
    };
    Record stereo50 = Hd1080();
    // Stereo and the 50 Hz rate are deliberately unlike the expected result, so the test shows
    // that MakeNew clears the first and takes 60 Hz from the table rather than keeping the old
    // rate.
    stereo50.SetStereo(0x41);
    stereo50.SetVRate(50000);
    // Outside the native table the clock is rounded down to a multiple of 25, or 0.25 MHz, and the
    // refresh rate is then read back from it. Totals 2720 and 1481 need 24170 for 60 Hz; rounded
    // down to 24150 they give 59950. For analog records the old sync width decides: 32 pixels
    // leads to the LCD timing, 112 to the CRT one.
    const Case cases[] = {
        {"native size at its table rate",
         stereo50,
         false,
         {88, 44, 148, 2200},
         {4, 5, 36, 1125},
         true,
         true,
         14850,
         60000},
        {"digital: LCD standard",
         ManualTiming(2560, 48, 32, 160, 1440, 3, 5, 41, 24170),
         true,
         {48, 32, 80, 2720},
         {3, 5, 33, 1481},
         true,
         false,
         24150,
         59950},
        {"analog with a narrow sync: LCD standard",
         ManualTiming(1280, 48, 32, 160, 1024, 3, 7, 30, 9100),
         false,
         {48, 32, 80, 1440},
         {3, 7, 20, 1054},
         true,
         false,
         9100,
         59956},
        {"analog with a wide sync: CRT standard",
         ManualTiming(1280, 48, 112, 400, 1024, 3, 7, 30, 10800),
         false,
         {80, 136, 216, 1712},
         {3, 7, 29, 1063},
         false,
         true,
         10900,
         59894},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Record r = c.Start;
        ASSERT_TRUE(r.MakeNew(c.Digital));
        ExpectPorches(r, c.H, c.V);
        EXPECT_EQ(r.GetHPolarity(), c.HPolarity);
        EXPECT_EQ(r.GetVPolarity(), c.VPolarity);
        EXPECT_EQ(r.GetPClock(), c.PClock);
        EXPECT_EQ(r.GetVRate(), c.VRate);
        EXPECT_EQ(r.GetActualVRate(), c.VRate);
        EXPECT_EQ(r.GetStereo(), 0);
        EXPECT_EQ(r.GetMode(), Record::ManualMode);
        // The new timing becomes its own reset point, so a reset exists but there is nothing yet
        // to undo.
        EXPECT_TRUE(r.GetResetValid());
        EXPECT_FALSE(r.CanResetTiming());
        EXPECT_TRUE(ConsistentOrBlank(r));
    }

    // The mode stays; a CRT timing has a wide sync, so it starts a CRT timing.
    Record crt = AutomaticTiming(Record::CrtStandardMode, 1280, 1024, 75000);
    ASSERT_TRUE(crt.MakeNew(false));
    EXPECT_EQ(crt.GetMode(), Record::CrtStandardMode);
    // The record started at 75 Hz, yet these are the same totals as the 60 Hz CRT row in the table
    // above.
    ExpectPorches(crt, {80, 136, 216, 1712}, {3, 7, 29, 1063});

    // With no size to start from, MakeNew fails and must not leave a reset point or a refresh rate
    // behind.
    Record empty;
    EXPECT_FALSE(empty.MakeNew(true));
    EXPECT_FALSE(empty.GetResetValid());
    EXPECT_EQ(empty.GetVRate(), Blank64);
}

// Properties over many inputs

// Every automatic mode over common sizes and rates: consistent or blank, at the requested refresh
// rate within a clock step or two, and a valid result encodes and decodes to itself.
TEST(TimingCalculator, AutomaticModesStayConsistentOverCommonSizesAndRates) {
    const std::pair<int32_t, int32_t> sizes[] = {
        {640, 480},   {720, 480},   {720, 576},   {800, 600},   {1024, 768},  {1280, 720},
        {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 1200}, {1920, 1080}, {1920, 1200},
        {2560, 1080}, {2560, 1440}, {3440, 1440}, {3840, 2160}, {5120, 2880}, {7680, 4320},
    };
    const int64_t rates[] = {24000, 25000, 30000,  48000,  50000,  59940,  60000,  72000,
                             75000, 85000, 100000, 120000, 144000, 165000, 200000, 240000};
    int valid = 0;
    for (int32_t type : {DescriptorType, DisplayIdType})
        for (bool interlaced : {false, true})
            for (const auto& [width, height] : sizes)
                for (int64_t rate : rates)
                    for (int32_t mode = Record::LcdStandardMode; mode < Record::ModeCount; mode++) {
                        // Automatic timings take lines per field. The heights in the list are
                        // even, so halving loses nothing.
                        const int32_t lines = interlaced ? height / 2 : height;
                        const Record r = AutomaticTiming(mode, width, lines, rate, interlaced, type);
                        SCOPED_TRACE(testing::Message()
                                     << "mode " << mode << " type " << type << " " << width << "x" << lines
                                     << (interlaced ? "i" : "") << " @ " << rate);
                        ASSERT_TRUE(ConsistentOrBlank(r));
                        EXPECT_EQ(r.GetVRate(), rate);
                        if (AllBlank(r)) continue;
                        // Rounding the clock shifts the real rate by up to a step. At totals 2200
                        // and 1125 the allowance is 2 × 5 = 10 mHz.
                        EXPECT_LE(std::abs(r.GetActualVRate() - rate), 2 * ClockStepRate(r));
                        // Some of these timings do not fit the record type, for example 7680
                        // pixels in a descriptor. They have to be consistent but cannot be
                        // encoded.
                        if (!r.IsValid()) continue;
                        std::array<uint8_t, 20> bytes{};
                        ASSERT_TRUE(r.Write(bytes.data(), 20));
                        Record back(type);
                        ASSERT_TRUE(back.Read(bytes.data(), 20));
                        EXPECT_EQ(TextOf(back), TextOf(r));
                        // The totals are compared separately because the text shows size, rate,
                        // clock and polarities but not the blanking.
                        EXPECT_EQ(back.GetHTotal(), r.GetHTotal());
                        EXPECT_EQ(back.GetVTotal(), r.GetVTotal());
                        valid++;
                    }
    // Guards the round trip itself: if no timing were valid, the loop would skip the encoding and
    // still pass.
    EXPECT_GT(valid, 0);
}

// No input crashes the calculator or overflows its arithmetic (the sanitizer build checks the
// latter): sizes and rates at and past every limit, and rates whose line period is zero.
TEST(TimingCalculator, ExtremeInputsNeitherCrashNorEncodeInvalidTimings) {
    const int32_t sizes[] = {Blank, INT32_MIN, -1, 0, 1, 2, 480, 4095, 4096, 32768, 65536, 65537, INT32_MAX};
    // The close pairs straddle points where the time left for active lines reaches zero. A frame
    // at 1818182 mHz lasts just under 550 µs and one at 2173914 just under 460 µs, the minimum
    // vertical blanking times of CVT and of its reduced blanking.
    const int64_t rates[] = {Blank64, INT64_MIN, -1,      0,       1,        999,      60000,
                             1818181, 1818182,   2173913, 2173914, 10000000, 10000001, INT64_MAX};
    for (int32_t type : {DescriptorType, DisplayIdType})
        for (bool interlaced : {false, true})
            for (int32_t mode = 0; mode < Record::ModeCount; mode++)
                for (int32_t width : sizes)
                    for (int32_t height : sizes)
                        for (int64_t rate : rates) {
                            const Record r = AutomaticTiming(mode, width, height, rate, interlaced, type);
                            std::array<uint8_t, 20> bytes{};
                            // Write and IsValid have to agree in both directions: an invalid
                            // record is refused, and a valid one is never turned down.
                            ASSERT_EQ(r.Write(bytes.data(), 20), r.IsValid())
                                << mode << " " << width << "x" << height << " @ " << rate;
                            // Manual records are exempt, since a typed horizontal rate may differ
                            // from the actual one, as with 70001 and 70004, and the consistency
                            // check would reject that.
                            if (mode != Record::ManualMode && r.IsValid()) {
                                ASSERT_TRUE(ConsistentOrBlank(r));
                            }
                        }

    // Every value of a manual timing through every setter.
    bool (*const setters[])(Record&, int32_t) = {
        [](Record& r, int32_t v) { return r.SetHActive(v); },
        [](Record& r, int32_t v) { return r.SetHFront(v); },
        [](Record& r, int32_t v) { return r.SetHSync(v); },
        [](Record& r, int32_t v) { return r.SetHBack(v); },
        [](Record& r, int32_t v) { return r.SetHBlank(v); },
        [](Record& r, int32_t v) { return r.SetHTotal(v); },
        [](Record& r, int32_t v) { return r.SetVActive(v); },
        [](Record& r, int32_t v) { return r.SetVFront(v); },
        [](Record& r, int32_t v) { return r.SetVSync(v); },
        [](Record& r, int32_t v) { return r.SetVBack(v); },
        [](Record& r, int32_t v) { return r.SetVBlank(v); },
        [](Record& r, int32_t v) { return r.SetVTotal(v); },
        [](Record& r, int32_t v) { return r.SetHRate(v); },
        [](Record& r, int32_t v) { return r.SetPClock(v); },
        [](Record& r, int32_t v) { return r.SetVRate(v); },
    };
    for (int32_t type : {DescriptorType, DisplayIdType})
        for (auto setter : setters)
            for (int32_t value : sizes) {
                Record r = Hd1080(type);
                // Setters accept out-of-range values and report success. Judging them is left to
                // IsValid, so the extreme value really reaches the recalculation.
                ASSERT_TRUE(setter(r, value));
                // The results of these two calls are ignored because either may fail on such a
                // record. What counts is that the record can still be judged, written and printed
                // afterwards.
                r.SetInterlaced(true);
                r.MakeNew(false);
                std::array<uint8_t, 20> bytes{};
                ASSERT_EQ(r.Write(bytes.data(), 20), r.IsValid());
                char text[256];
                ASSERT_EQ(r.GetText(text, sizeof text, "-"), r.IsValid());
            }
}

// xcvt as an independent reference for what CVT and CVT reduced blanking define alike here: the
// totals, the horizontal back porch (half the blanking), the vertical porches and sync (for the
// standard aspect ratios) and the polarities. Its CVT clock is one formula pass rounded down to
// 0.25 MHz, so ours (the exact clock of the requested rate) lies at most one step and one line's
// worth above it. A Linux tool: the Windows build has no such test. Its absence is a failure, since
// scripts/test.sh installs it.
#ifndef _WIN32
TEST(TimingCalculator, AgreesWithXcvt) {
    struct Case {
        int32_t Mode;
        int32_t HActive, VActive;
        int32_t Rate;
    };
    const Case cases[] = {
        {Record::CrtStandardMode, 1920, 1080, 60}, {Record::CrtStandardMode, 1280, 1024, 60},
        {Record::CrtStandardMode, 1024, 768, 75},  {Record::CrtStandardMode, 2560, 1440, 60},
        {Record::CrtStandardMode, 1600, 1200, 85}, {Record::LcdReducedMode, 1920, 1080, 60},
        {Record::LcdReducedMode, 1280, 1024, 60},  {Record::LcdReducedMode, 3840, 2160, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " " << c.HActive << "x" << c.VActive);
        const bool reduced = c.Mode == Record::LcdReducedMode;
        char command[64];
        snprintf(command, sizeof command, "cvt %s%d %d %d 2>/dev/null", reduced ? "-r " : "", c.HActive,
                 c.VActive, c.Rate);
        FILE* pipe = popen(command, "r");
        ASSERT_NE(pipe, nullptr);
        char line[256];
        std::string modeline;
        // Reads to the end of the output rather than stopping at the match, because cvt prints a
        // comment line before the modeline and closing the pipe early could interrupt it.
        while (fgets(line, sizeof line, pipe) != nullptr)
            if (std::strncmp(line, "Modeline", 8) == 0) modeline = line;
        pclose(pipe);
        ASSERT_FALSE(modeline.empty())
            << "no modeline from cvt: is xcvt installed? scripts/install-deps.sh installs it";

        double clock = 0;
        int hDisplay, hSyncStart, hSyncEnd, hTotal, vDisplay, vSyncStart, vSyncEnd, vTotal;
        char hPolarity[8], vPolarity[8];
        // The quoted mode name is skipped with %*s and is not counted, which leaves 11
        // conversions: the clock, eight positions and two polarities. The width of 7 keeps each
        // polarity word within its 8-byte buffer.
        ASSERT_EQ(sscanf(modeline.c_str(), "Modeline %*s %lf %d %d %d %d %d %d %d %d %7s %7s", &clock,
                         &hDisplay, &hSyncStart, &hSyncEnd, &hTotal, &vDisplay, &vSyncStart, &vSyncEnd,
                         &vTotal, hPolarity, vPolarity),
                  11);
        const Record r = AutomaticTiming(c.Mode, c.HActive, c.VActive, c.Rate * 1000, false, DisplayIdType);
        EXPECT_EQ(r.GetHTotal(), hTotal);
        // A modeline gives positions, not widths, so each porch or sync is the difference of two
        // neighbours: the back porch runs from the end of the sync to the total.
        EXPECT_EQ(r.GetHBack(), hTotal - hSyncEnd);
        EXPECT_EQ(r.GetVFront(), vSyncStart - vDisplay);
        EXPECT_EQ(r.GetVSync(), vSyncEnd - vSyncStart);
        EXPECT_EQ(r.GetVBack(), vTotal - vSyncEnd);
        EXPECT_EQ(r.GetVTotal(), vTotal);
        EXPECT_EQ(r.GetHPolarity(), hPolarity[0] == '+');
        EXPECT_EQ(r.GetVPolarity(), vPolarity[0] == '+');
        if (reduced) continue;
        // Turns MHz into 10 kHz units. Adding 0.5 rounds to nearest, so a product that lands just
        // below a whole number in floating point is not cut to the one before.
        const int64_t theirs = static_cast<int64_t>(clock * 100 + 0.5);
        EXPECT_GE(r.GetPClock(), theirs);
        // For 1920x1080 at 60 Hz, cvt's 173.00 MHz is 17300 and ours is 17311. The limit is 17300
        // + 25 for its rounding step + 17311 / 1120 = 15 for one line + 1 for the truncated
        // division, so 17341.
        EXPECT_LE(r.GetPClock(), theirs + 25 + r.GetPClock() / r.GetVTotal() + 1);
    }
}
#endif
