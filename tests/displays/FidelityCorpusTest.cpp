#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "displays/DisplayClass.h"
#include "files/DefaultDisplayClass.h"
#include "tests/displays/DisplayFixture.h"
#include "tests/support/EDIDFidelity.h"
#include "tests/support/TestCorpus.h"

namespace {

constexpr char NewName[] = "Renamed";

// The blocks of an image that its byte 126 counts.
Bytes CountedBlocks(const uint8_t* image) {
    return Bytes(image, image + 128 * (1 + std::min<size_t>(image[126], 3)));
}

void Rename(DisplayClass& display) {
    PropertiesClass properties;
    display.GetProperties(properties);
    properties.SetName(NewName);
    display.SetProperties(properties);
}

class FidelityCorpus : public DisplayFixture {
protected:
    // A monitor's own EDID, opened without an override, renamed and saved; the override read back.
    Bytes SavedFromRegistry(const Bytes& edid) {
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, true);
        registry.PutEDID(Device, Instance, edid);
        DisplayClass display(registry, Log, EDIDFiles);
        if (!display.Open(Device, Instance)) return Bytes();
        display.FinishLoading();
        Rename(display);
        if (display.Save() != DisplayClass::SaveDone) return Bytes();
        const std::string key = registry.OverridePath(Device, Instance);
        Bytes written = registry.Read(key, "0");
        const size_t count = written.size() == 128 ? written[126] : 0;
        for (size_t k = 1; k <= std::min<size_t>(count, 3); k++) {
            const Bytes block = registry.Read(key, std::to_string(k).c_str());
            written.insert(written.end(), block.begin(), block.end());
        }
        return written;
    }

    // The same EDID imported as a complete file into a display of its own, renamed and encoded.
    static Bytes SavedFromImport(const Bytes& edid) {
        DefaultDisplayClass target;
        DisplayClass& display = target.GetDisplay();
        if (!display.Import(edid.data(), edid.size(), true)) return Bytes();
        Rename(display);
        return CountedBlocks(display.EncodeEDID().data());
    }
};

// Only a value of one to four blocks that starts with the header is a monitor's EDID.
bool IsReadable(const Bytes& edid) {
    return edid.size() >= 128 && edid.size() <= 512 && DisplayClass::HasHeader(edid.data());
}

struct Tally {
    int Judged = 0;
    int Kept = 0;  // every byte outside the documented normalisations kept
    std::map<std::string, int> Normalised, Open, Faults;
};

void Judge(const Bytes& input, const Bytes& output, const EDIDFidelity::DocumentedClasses& documented,
           Tally& tally, const std::string& name) {
    tally.Judged++;
    bool kept = true;
    for (const std::string& c : EDIDFidelity::Classify(input, output, {.Name = true})) {
        if (documented.Normalisations.count(c) != 0) {
            tally.Normalised[c]++;
            continue;
        }
        std::map<std::string, int>& named = documented.Open.count(c) != 0 ? tally.Open : tally.Faults;
        if (named[c]++ < 3) std::printf("  %s: %s\n", name.c_str(), c.c_str());
        kept = false;
    }
    tally.Kept += kept ? 1 : 0;
}

void Report(const char* path, const Tally& tally) {
    std::printf("%s: %d of %d EDIDs keep every byte outside the documented normalisations\n", path, tally.Kept,
                tally.Judged);
    for (const auto& [c, n] : tally.Normalised) std::printf("  normalised %-32s %d\n", c.c_str(), n);
    for (const auto& [c, n] : tally.Open) std::printf("  not kept   %-32s %d\n", c.c_str(), n);
    for (const auto& [c, n] : tally.Faults) std::printf("  FAULT      %-32s %d\n", c.c_str(), n);
}

// A monitor's EDID is opened from the registry (as a user opens their monitor) and imported as a
// complete file; each is renamed and saved, and what was written is judged against what was read.
TEST_F(FidelityCorpus, EveryByteTheUserDidNotChangeComesBackAsRead) {
    SKIP_WITHOUT_CORPUS();
    const EDIDFidelity::DocumentedClasses documented =
        EDIDFidelity::ReadDocumentedClasses(std::string(VELTRANE_SOURCE_DIR) + "/docs/edid-fidelity.md");
    ASSERT_FALSE(documented.Normalisations.empty()) << "docs/edid-fidelity.md lists no classes";
    Tally registry, import;
    for (const CorpusEdid& edid : CorpusEdids()) {
        if (IsReadable(edid.Bytes)) Judge(edid.Bytes, SavedFromRegistry(edid.Bytes), documented, registry, edid.Name);
        if (edid.Bytes.size() >= 128 && DisplayClass::HasHeader(edid.Bytes.data()))
            Judge(edid.Bytes, SavedFromImport(edid.Bytes), documented, import, edid.Name);
    }
    Report("opened from the registry", registry);
    Report("imported as a complete file", import);
    EXPECT_TRUE(registry.Faults.empty());
    EXPECT_TRUE(import.Faults.empty());
    EXPECT_GE(registry.Kept * 100, registry.Judged * 99);
    EXPECT_GE(import.Kept * 100, import.Judged * 99);
}

}  // namespace
