#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchRegistry.h"
#include "ScratchPath.h"
#include "TypicalEDID.h"
#include "displays/DiagnosticLogClass.h"
#include "displays/DisplayClass.h"
#include "displays/DisplayListClass.h"
#include "displays/MemoryRegistryClass.h"
#include "displays/NoLibraryLoaderClass.h"
#include "files/EDIDFilesClass.h"

namespace {

constexpr char Device[] = "VLT2701";
constexpr char Instance[] = "5&12a4b3c&0&UID4353";

// One display's whole load from its registry values, and the save that finds nothing changed; the
// log has no file, as its writes are the file system's cost.
void LoadAndSaveDisplay(benchmark::State& state) {
    const auto edid = TypicalEDID();
    MemoryRegistryClass registry;
    AddDisplay(registry, Device, Instance, edid.data(), edid.size(), true);
    const DiagnosticLogClass log("");
    for (auto _ : state) {
        DisplayClass display(registry, log, EDIDFiles);
        if (!display.Open(Device, Instance)) state.SkipWithError("the display does not open");
        display.FinishLoading();
        if (display.Save() != DisplayClass::SaveUnchanged) state.SkipWithError("the display saved a change");
        benchmark::DoNotOptimize(display.GetEditEDID());
    }
}

// Displays recorded in the registry: devices of 10 instances, the first instance of each present.
void FillRegistry(MemoryRegistryClass& registry, int32_t displays) {
    const auto edid = TypicalEDID();
    for (int device = 0; device < displays / 10; device++) {
        for (int instance = 0; instance < 10; instance++) {
            char deviceName[16];
            char instanceName[32];
            std::snprintf(deviceName, sizeof deviceName, "VLT%04d", device);
            std::snprintf(instanceName, sizeof instanceName, "5&%x&0&UID%d", 0x12a4b3c + device, instance);
            AddDisplay(registry, deviceName, instanceName, edid.data(), edid.size(), instance == 0);
        }
    }
}

// DisplayListClass.Load over as many displays as the first argument says, with the log in a file
// (second argument 1) as the program writes it, or without one (0). The time per display is the
// same at every count when loading is linear in their number.
void LoadDisplayList(benchmark::State& state) {
    const auto displays = static_cast<int32_t>(state.range(0));
    MemoryRegistryClass registry;
    FillRegistry(registry, displays);
    NoLibraryLoaderClass libraries;
    const std::string logPath =
        state.range(1) != 0 ? (std::filesystem::temp_directory_path() / "veltrane-bench-test.log").string()
                            : "";
    const DiagnosticLogClass log(logPath);
    for (auto _ : state) {
        DisplayListClass list(registry, libraries, EDIDFiles, log);
        if (!list.Load() || list.GetCount() != displays) state.SkipWithError("the displays do not load");
        benchmark::DoNotOptimize(list.GetCount());
        state.PauseTiming();
        if (!logPath.empty()) std::remove(logPath.c_str());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * displays);
    state.SetLabel(logPath.empty() ? "no log file" : "log file");
}

}  // namespace

BENCHMARK(LoadAndSaveDisplay);
BENCHMARK(LoadDisplayList)->Args({1000, 0})->Args({1000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);
