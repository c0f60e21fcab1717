#include <benchmark/benchmark.h>

#include "CorpusEDIDs.h"
#include "files/ByteStreamClass.h"
#include "files/DefaultDisplayClass.h"

namespace {

// Import of every corpus EDID from memory into the display that files are converted with, each
// followed by the encoding that Export writes: decoding every block into the model and encoding it
// back, without the file system.
void ImportAndExportCorpus(benchmark::State& state) {
    const auto& edids = CorpusEDIDs();
    DefaultDisplayClass display;
    int64_t imported = 0;
    for (auto _ : state) {
        for (const auto& edid : edids) {
            ByteStreamClass input(edid.data(), edid.size());
            if (display.GetDisplay().Import(input, true)) imported++;
            benchmark::DoNotOptimize(display.GetDisplay().EncodeEDID().data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(edids.size()));
    state.counters["imported"] = benchmark::Counter(static_cast<double>(imported) / state.iterations());
    state.SetLabel(edids.empty() ? "corpus not found" : "per EDID: see items_per_second");
}

}  // namespace

BENCHMARK(ImportAndExportCorpus)->Unit(benchmark::kMillisecond);
