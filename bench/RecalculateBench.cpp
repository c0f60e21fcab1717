#include <benchmark/benchmark.h>

#include "model/DetailedResolutionClass.h"

namespace {

using Record = DetailedResolutionClass;

// One Recalculate of a 1920x1080 timing at 60 Hz in the mode given by the argument; the manual
// mode starts from the LCD standard timing.
void Recalculate(benchmark::State& state) {
    const auto mode = static_cast<int32_t>(state.range(0));
    Record record;
    record.SetMode(mode == Record::ManualMode ? Record::LcdStandardMode : mode);
    record.SetHActive(1920);
    record.SetVActive(1080);
    record.SetVRate(60000);
    record.SetMode(mode);
    if (!record.Recalculate()) state.SkipWithError("the timing does not calculate");
    for (auto _ : state) {
        bool calculated = record.Recalculate();
        benchmark::DoNotOptimize(calculated);
        benchmark::ClobberMemory();
    }
    char name[64];
    Record::GetModeText(mode, name, sizeof name);
    state.SetLabel(name);
}

}  // namespace

BENCHMARK(Recalculate)->DenseRange(0, Record::ModeCount - 1);
