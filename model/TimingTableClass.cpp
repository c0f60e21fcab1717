/*
 * Looks up timings for common TV sizes in two fixed tables, one by size and refresh rate, the
 * other by size alone. Rates are in thousandths of a hertz, and interlaced rows hold the lines and
 * rate of a single field, so 1080i is looked up as 1920 x 540. Both searches return the first
 * matching row, as a pointer into static data that must not be freed, or null.
 */
#include "TimingTableClass.h"

namespace {

using Row = TimingTableClass::RowClass;

constexpr bool P = true;    // positive sync
constexpr bool N = false;   // negative sync
constexpr bool I = true;    // interlaced
constexpr bool Pr = false;  // progressive

// clang-format off
constexpr Row StandardRows[] = {
    {3840, 2160, Pr, 59500, 60500, 176,  88, 296,  8, 10, 72, P, P},
    {3840, 2160, Pr, 29500, 30500, 176,  88, 296,  8, 10, 72, P, P},
    {1920, 1080, Pr, 59500, 60500,  88,  44, 148,  4,  5, 36, P, P},
    {1920, 1080, Pr, 47500, 50500, 528,  44, 148,  4,  5, 36, P, P},
    {1920, 1080, Pr, 29500, 30500,  88,  44, 148,  4,  5, 36, P, P},
    {1920, 1080, Pr, 24500, 25500, 528,  44, 148,  4,  5, 36, P, P},
    {1920, 1080, Pr, 23500, 24500, 638,  44, 148,  4,  5, 36, P, P},
    {1920,  540,  I, 59500, 60500,  88,  44, 148,  2,  5, 15, P, P},
    {1920,  540,  I, 47500, 50500, 528,  44, 148,  2,  5, 15, P, P},
    {1440,  288,  I, 47500, 50500,  24, 126, 138,  2,  3, 19, N, N},
    {1440,  240,  I, 59500, 60500,  38, 124, 114,  4,  3, 15, N, N},
    {1366,  768, Pr, 59500, 60500,  70, 143, 213,  3,  3, 24, P, P},
    {1360,  768, Pr, 59500, 60500,  64, 112, 256,  3,  6, 18, P, P},
    {1280,  720, Pr, 59500, 60500, 110,  40, 220,  5,  5, 20, P, P},
    {1280,  720, Pr, 47500, 50500, 440,  40, 220,  5,  5, 20, P, P},
    { 720,  576, Pr, 47500, 50500,  12,  64,  68,  5,  5, 39, N, N},
    { 720,  480, Pr, 59500, 60500,  16,  62,  60,  9,  6, 30, N, N},
    { 640,  480, Pr, 59500, 63500,  16,  96,  48, 10,  2, 33, N, N},
};

// One row per size, with equal lower and upper rate, so a row found here also states its exact
// rate. Its porches and sync widths equal those of the StandardRows entry whose range includes
// that rate.
constexpr Row NativeRows[] = {
    {3840, 2160, Pr, 60000, 60000, 176,  88, 296,  8, 10, 72, P, P},
    {1920, 1080, Pr, 60000, 60000,  88,  44, 148,  4,  5, 36, P, P},
    {1920,  540,  I, 60000, 60000,  88,  44, 148,  2,  5, 15, P, P},
    {1440,  288,  I, 50000, 50000,  24, 126, 138,  2,  3, 19, N, N},
    {1440,  240,  I, 59940, 59940,  38, 124, 114,  4,  3, 15, N, N},
    {1366,  768, Pr, 59789, 59789,  70, 143, 213,  3,  3, 24, P, P},
    {1360,  768, Pr, 60015, 60015,  64, 112, 256,  3,  6, 18, P, P},
    {1280,  720, Pr, 60000, 60000, 110,  40, 220,  5,  5, 20, P, P},
    { 720,  576, Pr, 50000, 50000,  12,  64,  68,  5,  5, 39, N, N},
    { 720,  480, Pr, 59940, 59940,  16,  62,  60,  9,  6, 30, N, N},
    { 640,  480, Pr, 60000, 60000,  16,  96,  48, 10,  2, 33, N, N},
};
// clang-format on

bool HasSize(const Row& row, int32_t hActive, int32_t vActive, bool interlaced) {
    return row.HActive == hActive && row.VActive == vActive && row.Interlaced == interlaced;
}

}  // namespace

// The rate separates rows of equal size: 1280 x 720 has a front porch of 110 and 1650 pixels per
// line at 60000, but 440 and 1980 at 50000; with 750 lines both come to 74.25 MHz. A rate between
// the ranges, such as 55000, gives null.
const TimingTableClass::RowClass* TimingTableClass::FindStandard(int32_t hActive, int32_t vActive,
                                                                 bool interlaced, int64_t vRate) {
    // Row order matters where ranges touch: at 1920 x 1080 the rate 24500 lies in two rows and
    // gets the earlier one, with front porch 528.
    for (const Row& row : StandardRows)
        if (HasSize(row, hActive, vActive, interlaced) && vRate >= row.MinVRate && vRate <= row.MaxVRate)
            return &row;
    return nullptr;
}

const TimingTableClass::RowClass* TimingTableClass::FindNative(int32_t hActive, int32_t vActive,
                                                               bool interlaced) {
    // No rate is compared, and as no size repeats in this table, row order does not matter.
    for (const Row& row : NativeRows)
        if (HasSize(row, hActive, vActive, interlaced)) return &row;
    return nullptr;
}
