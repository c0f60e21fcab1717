#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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
    std::printf("%s: %d of %d EDIDs keep every byte outside the documented normalisations\n", path,
                tally.Kept, tally.Judged);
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
        if (IsReadable(edid.Bytes))
            Judge(edid.Bytes, SavedFromRegistry(edid.Bytes), documented, registry, edid.Name);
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

#ifndef _WIN32
constexpr int MaxEDIDsWorseForEdidDecode = 0;

// What edid-decode requires of the versions that documented normalisations write: a failure it
// names only because the save applied that normalisation.
struct CausedFailure {
    const char* Text;
    const char* Class;
};
constexpr CausedFailure CausedFailures[] = {
    {"Missing Display Range Limits Descriptor", "version"},
    {"Missing Display Product Name", "version"},
    // A standard timing's aspect code 00 means 1:1 before EDID 1.3 and 16:10 from it on.
    {"0 or negative horizontal front porch", "version"},
    {"Missing VCDB, needed for Set Selectable RGB Quantization", "cea-revision"},
    {"Missing VCDB, needed for Set Selectable RGB Quantization", "version"},
    {"Required 640x480p60 timings are missing", "cea-revision"},
    {"Required 640x480p60 timings are missing", "established-legacy"},
    {"Missing preferred timing", "feature-preferred-timing"},
    {"Missing preferred timing", "impossible-timing"},
    {"There are more Native DTDs", "impossible-timing"},
    {"A native interlaced timing is present", "impossible-timing"},
    {"A native interlaced timing is present", "empty-cea-block"},
    {"Missing VCDB, needed for Set Selectable RGB Quantization", "empty-cea-block"},
    {"Required 640x480p60 timings are missing", "empty-cea-block"},
    // Timings that readers did not see behind the padding, now in view.
    {"The DTD max image size is", "cea-timings-after-padding"},
    {"Mismatch of image size", "cea-timings-after-padding"},
    {"Pixelclock < 10 MHz", "cea-timings-after-padding"},
    {"A native interlaced timing is present", "cea-timings-after-padding"},
    {"There are more Native DTDs", "cea-timings-after-padding"},
    // A data block that ran past its collection, cut to the room there is.
    {"Broken CTA-861 audio block length", "malformed-collection"},
    {"is not enough to contain an OUI", "malformed-collection"},
    {"Empty Data Block with length 0", "malformed-collection"},
    {"Unknown HDMI VIC", "malformed-collection"},
};

// Each run of digits as one '#'.
std::string MaskNumbers(const std::string& text) {
    std::string masked;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit)
            masked += c;
        else if (masked.empty() || masked.back() != '#')
            masked += '#';
    }
    return masked;
}

bool IsCausedByNormalisation(const std::string& failure, const std::set<std::string>& classes) {
    for (const CausedFailure& caused : CausedFailures) {
        if (failure.find(MaskNumbers(caused.Text)) != std::string::npos && classes.count(caused.Class) != 0)
            return true;
    }
    return false;
}

// The failures that edid-decode --check reports for an EDID, each with its block.
std::set<std::string> EdidDecodeFailures(const Bytes& edid, const std::string& path) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(edid.data()), static_cast<std::streamsize>(edid.size()));
    std::set<std::string> failures;
    FILE* pipe = popen(("edid-decode --check " + path + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return failures;
    char line[1024];
    bool inFailures = false;
    std::string block;
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        if (text == "Failures:\n") inFailures = true;
        // Lines indented further give the values of the failure above: they are not failures.
        if (!inFailures || text == "\n" || text.rfind("EDID conformity", 0) == 0 ||
            text.rfind("    ", 0) == 0)
            continue;
        if (text[0] != ' ') {
            block = text;
            continue;
        }
        // What failed, without the descriptor or timing that holds it (a save may move it) and
        // with its numbers masked (a repaired neighbour may change them).
        const size_t label = text.find(": ");
        failures.insert(block + MaskNumbers(label == std::string::npos ? text : text.substr(label + 2)));
    }
    pclose(pipe);
    return failures;
}
#endif

// An independent judge: edid-decode finds no failure in a saved EDID that it did not find in the
// EDID that was read.
TEST_F(FidelityCorpus, EdidDecodeFindsNoNewFailureInWhatASaveWrote) {
#ifdef _WIN32
    GTEST_SKIP() << "edid-decode runs on the native build";
#else
    SKIP_WITHOUT_CORPUS();
    if (std::system("command -v edid-decode >/dev/null") != 0) GTEST_SKIP() << "edid-decode is not installed";
    ScratchFile read("fidelity-read.bin"), written("fidelity-written.bin");
    int judged = 0, worse = 0;
    std::map<std::string, int> added;
    for (const CorpusEdid& edid : CorpusEdids()) {
        if (!IsReadable(edid.Bytes)) continue;
        const Bytes saved = SavedFromRegistry(edid.Bytes);
        if (saved.empty()) continue;
        judged++;
        const std::set<std::string> before = EdidDecodeFailures(edid.Bytes, read.GetPath());
        const std::set<std::string> classes = EDIDFidelity::Classify(edid.Bytes, saved, {.Name = true});
        bool newFailure = false;
        for (const std::string& failure : EdidDecodeFailures(saved, written.GetPath())) {
            if (before.count(failure) != 0 || IsCausedByNormalisation(failure, classes)) continue;
            newFailure = true;
            if (added[failure]++ == 0) std::printf("  %s: %s", edid.Name.c_str(), failure.c_str());
        }
        worse += newFailure ? 1 : 0;
    }
    std::printf("edid-decode judged %d saved EDIDs: %d have a failure that their input did not have\n",
                judged, worse);
    // The saves that edid-decode still finds worse are open faults (the list above); their number
    // may only go down.
    EXPECT_LE(worse, MaxEDIDsWorseForEdidDecode);
#endif
}

}  // namespace
