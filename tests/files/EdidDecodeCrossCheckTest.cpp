#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "files/DefaultDisplayClass.h"
#include "model/DetailedResolutionClass.h"
#include "model/DetailedResolutionListClass.h"
#include "model/PropertiesClass.h"
#include "support/TestCorpus.h"

// The base block facts that both the model and edid-decode print, compared over the committed
// corpus sample; every disagreement fails unless a reason below explains it. edid-decode runs
// natively only.
#ifndef _WIN32
#include <sys/wait.h>

namespace {

// A base block's facts as text, in one notation for both sides; empty when absent.
struct Facts {
    std::string Manufacturer;
    std::string ProductCode;  // decimal
    std::string SerialID;     // decimal, empty when 0
    std::string Name;
    std::string SerialNumber;
    std::string Preferred;  // "1920x1080 @ 60.000 Hz", "1920x1080i @ ..." when interlaced
    std::string Range;      // "56-75 Hz, 30-83 kHz, 170 MHz"
    // edid-decode's back porch of the first detailed timing is negative: its sync runs past the
    // blanking.
    bool PreferredSyncPastBlanking = false;
};

struct Fact {
    const char* Name;
    std::string Facts::*Field;
};

constexpr Fact FactFields[] = {
    {"manufacturer", &Facts::Manufacturer},  {"product code", &Facts::ProductCode},
    {"serial ID", &Facts::SerialID},         {"name", &Facts::Name},
    {"serial number", &Facts::SerialNumber}, {"preferred timing", &Facts::Preferred},
    {"range limits", &Facts::Range},
};

std::string Format(const char* format, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string RangeText(int minV, int maxV, int minH, int maxH, int clock) {
    return Format("%d-%d Hz, %d-%d kHz, %d MHz", minV, maxV, minH, maxH, clock);
}

// The facts that the model decodes from an import of the whole EDID; false when it imports none.
bool ModelFacts(const CorpusEdid& edid, Facts& facts) {
    DefaultDisplayClass display;
    if (!display.GetDisplay().Import(edid.Bytes.data(), edid.Bytes.size(), true)) return false;
    PropertiesClass properties;
    display.GetDisplay().GetProperties(properties);
    const std::string id = properties.GetProductID();
    facts.Manufacturer = id.substr(0, 3);
    facts.ProductCode = std::to_string(std::strtol(id.substr(3).c_str(), nullptr, 16));
    if (properties.GetSerialID() != 0) facts.SerialID = std::to_string(properties.GetSerialID());
    if (properties.GetNamePresent()) facts.Name = properties.GetName();
    if (properties.GetSerialNumberPresent()) facts.SerialNumber = properties.GetSerialNumber();
    if (properties.GetRangeLimitsPresent())
        facts.Range = RangeText(properties.GetMinVRate(), properties.GetMaxVRate(), properties.GetMinHRate(),
                                properties.GetMaxHRate(), properties.GetMaxPClock());
    DetailedResolutionClass first;
    char text[128];
    if (display.GetDisplay().GetDetailedResolutions().Get(0, first) &&
        first.GetText(text, sizeof text, "-")) {
        // "1920x1080 @ 60.000 Hz (148.50 MHz) [+/+]": the resolution and the rate.
        facts.Preferred = text;
        facts.Preferred.resize(facts.Preferred.find(" Hz") + 3);
    }
    return true;
}

// The first descriptor text of its kind, as edid-decode quotes it: "    Display Product Name: 'X'".
void QuotedText(const char* line, const char* label, std::string& text) {
    const char* start = std::strstr(line, label);
    if (start == nullptr || !text.empty()) return;
    text = start + std::strlen(label);
    const size_t end = text.rfind('\'');
    text.resize(end == std::string::npos ? 0 : end);
}

// Reads one line of edid-decode's base block into facts; inFirstTiming tells whether the line
// belongs to "DTD 1:".
void ReadLine(const char* line, Facts& facts, bool& inFirstTiming) {
    char text[64], interlaced[2] = "";
    int a, b, c, d, e;
    // "                 Vfront    3 Vsync   5 Vback   54 Vpol N"
    if (const char* back = std::strstr(line, "back "); inFirstTiming && back != nullptr) {
        facts.PreferredSyncPastBlanking |= std::atoi(back + 5) < 0;
        return;
    }
    inFirstTiming = false;
    // The model shows the refresh rate cut to three decimals.
    if (std::sscanf(line, " DTD 1: %dx%d%1[i] %d.%3d", &a, &b, interlaced, &c, &d) == 5 ||
        std::sscanf(line, " DTD 1: %dx%d %d.%3d", &a, &b, &c, &d) == 4) {
        facts.Preferred = Format("%dx%d%s @ %d.%03d Hz", a, b, interlaced, c, d);
        inFirstTiming = true;
        return;
    }
    if (std::sscanf(line, " Manufacturer: %63s", text) == 1) facts.Manufacturer = text;
    if (std::sscanf(line, " Model: %63s", text) == 1) facts.ProductCode = text;
    if (std::sscanf(line, " Serial Number: %63s", text) == 1) facts.SerialID = text;
    QuotedText(line, "Display Product Name: '", facts.Name);
    QuotedText(line, "Display Product Serial Number: '", facts.SerialNumber);
    // "      Monitor ranges (GTF): 23-80 Hz V, 30-160 kHz H, max dotclock 600 MHz"
    const char* ranges = std::strstr(line, "Monitor ranges (");
    const char* values = ranges == nullptr ? nullptr : std::strstr(ranges, "): ");
    if (values != nullptr &&
        std::sscanf(values, "): %d-%d Hz V, %d-%d kHz H, max dotclock %d MHz", &a, &b, &c, &d, &e) == 5)
        facts.Range = RangeText(a, b, c, d, e);
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

enum class Decoded { Yes, No, Crashed };

// The facts of block 0 as edid-decode prints them.
Decoded EdidDecodeFacts(const std::string& path, Facts& facts) {
    // exec, so that a crash shows as the signal that ended edid-decode.
    const std::string command = "exec edid-decode " + ShellQuoted(path) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return Decoded::No;
    char line[512];
    bool block0 = false, decoded = false, inFirstTiming = false;
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        if (std::strncmp(line, "Block ", 6) == 0) block0 = std::strncmp(line, "Block 0,", 8) == 0;
        decoded |= block0;
        if (block0) ReadLine(line, facts, inFirstTiming);
    }
    if (WIFSIGNALED(pclose(pipe))) return Decoded::Crashed;
    return decoded ? Decoded::Yes : Decoded::No;
}

bool Version14(const CorpusEdid& edid) { return edid.Bytes[18] == 1 && edid.Bytes[19] >= 4; }

// Byte 4 of the first range limits descriptor: the rate offset flags.
int RangeOffsetFlags(const CorpusEdid& edid) {
    for (size_t slot = 54; slot <= 108; slot += 18) {
        const uint8_t* d = edid.Bytes.data() + slot;
        if (d[0] == 0 && d[1] == 0 && d[2] == 0 && d[3] == 0xFD) return d[4] & 0x0F;
    }
    return 0;
}

bool RangeInverted(const std::string& range) {
    int minV, maxV, minH, maxH;
    return std::sscanf(range.c_str(), "%d-%d Hz, %d-%d kHz", &minV, &maxV, &minH, &maxH) == 4 &&
           (minV > maxV || minH > maxH);
}

// Why the two may rightly differ on one fact of an EDID.
struct Reason {
    const char* Fact;
    const char* Why;
    bool (*Applies)(const CorpusEdid& edid, const Facts& model, const Facts& reference);
};

const Reason Reasons[] = {
    {"range limits",
     "the model reads the rate offsets of byte 4 on any EDID version, edid-decode from 1.4 only",
     [](const CorpusEdid& edid, const Facts&, const Facts&) {
         return !Version14(edid) && RangeOffsetFlags(edid) != 0;
     }},
    {"range limits", "the model leaves out range limits whose minimum rate exceeds the maximum",
     [](const CorpusEdid&, const Facts& model, const Facts& reference) {
         return model.Range.empty() && RangeInverted(reference.Range);
     }},
    {"preferred timing", "the model does not list a detailed timing whose sync runs past its blanking",
     [](const CorpusEdid&, const Facts& model, const Facts& reference) {
         return model.Preferred.empty() && reference.PreferredSyncPastBlanking;
     }},
};

const Reason* Explained(const char* fact, const CorpusEdid& edid, const Facts& model,
                        const Facts& reference) {
    for (const Reason& reason : Reasons)
        if (std::strcmp(reason.Fact, fact) == 0 && reason.Applies(edid, model, reference)) return &reason;
    return nullptr;
}

TEST(EdidDecodeCrossCheck, TheModelAndEdidDecodeAgreeOnTheBaseBlockFacts) {
    ASSERT_EQ(std::system("command -v edid-decode >/dev/null 2>&1"), 0)
        << "edid-decode is not installed (scripts/install-deps.sh installs it)";
    const std::vector<CorpusEdid>& edids = SampleEdids();
    ASSERT_FALSE(edids.empty()) << "no EDIDs in " << SampleDir();
    int32_t compared = 0;
    std::map<const Reason*, int32_t> explained;
    for (const CorpusEdid& edid : edids) {
        Facts model, reference;
        const Decoded decoded = EdidDecodeFacts(std::string(SampleDir()) + "/edid/" + edid.Name, reference);
        const bool imported = ModelFacts(edid, model);
        // This edid-decode crashes on some CEA-861 data blocks that run past their collection.
        if (decoded == Decoded::Crashed) {
            std::printf("  %s: edid-decode crashes, not compared\n", edid.Name.c_str());
            continue;
        }
        EXPECT_EQ(imported, decoded == Decoded::Yes)
            << edid.Name << ": the model " << (imported ? "imports" : "refuses") << " it";
        if (!imported || decoded != Decoded::Yes) continue;
        compared++;
        for (const Fact& fact : FactFields) {
            if (model.*fact.Field == reference.*fact.Field) continue;
            if (const Reason* reason = Explained(fact.Name, edid, model, reference)) {
                explained[reason]++;
                continue;
            }
            ADD_FAILURE() << edid.Name << ", " << fact.Name << ": the model has \"" << model.*fact.Field
                          << "\", edid-decode \"" << reference.*fact.Field << "\"";
        }
    }
    EXPECT_GT(compared, 200);
    // A reason that explains nothing in the sample is out of date.
    for (const Reason& reason : Reasons) {
        EXPECT_GT(explained[&reason], 0) << "no disagreement because " << reason.Why;
        std::printf("  %s of %d EDIDs: %s\n", reason.Fact, explained[&reason], reason.Why);
    }
}

}  // namespace
#endif
