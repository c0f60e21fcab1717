#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ScratchPath.h"
#include "TypicalEDID.h"
#include "files/DefaultDisplayClass.h"
#include "files/FileWriterClass.h"

namespace {

const char* const FormatNames[] = {"", "bin", "dat", "inf", "txt"};

// Import of the typical EDID from a file in the format given by the argument, then its export in
// the same format, through the display that files are converted with.
void ImportAndExport(benchmark::State& state) {
    const auto format = static_cast<int32_t>(state.range(0));
    const std::string raw = ScratchPath("typical.bin");
    const std::string in = ScratchPath(std::string("in.") + FormatNames[format]);
    const std::string out = ScratchPath(std::string("out.") + FormatNames[format]);
    const auto edid = TypicalEDID();
    std::ofstream(raw, std::ios::binary).write(reinterpret_cast<const char*>(edid.data()), edid.size());

    DefaultDisplayClass display;
    if (!display.GetDisplay().Import(raw.c_str(), true) ||
        !display.GetDisplay().Export(in.c_str(), format, "VLT 2701"))
        state.SkipWithError("the typical EDID does not convert");
    for (auto _ : state) {
        if (!display.GetDisplay().Import(in.c_str(), true)) state.SkipWithError("the import failed");
        if (!display.GetDisplay().Export(out.c_str(), format, "VLT 2701"))
            state.SkipWithError("the export failed");
    }
    state.SetLabel(FormatNames[format]);
    for (const std::string& path : {raw, in, out}) std::remove(path.c_str());
}

}  // namespace

BENCHMARK(ImportAndExport)->DenseRange(FileWriterClass::BinFormat, FileWriterClass::TxtFormat);
