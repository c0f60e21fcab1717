#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The real-EDID sample corpus (../shared/corpus), read once per test run.
struct CorpusEdid {
    std::string Name;  // file name, for failure messages
    std::vector<uint8_t> Bytes;
};

// The corpus folder this build was configured with.
const char* CorpusDir();
// Every edid/*.bin of the corpus in name order; empty when the corpus is absent.
const std::vector<CorpusEdid>& CorpusEdids();

// The sample of the corpus committed under tests/fixtures/corpus-sample (its README says how it
// was picked), for tests that must run without ../shared.
const char* SampleDir();
// Every edid/*.bin of the sample in name order.
const std::vector<CorpusEdid>& SampleEdids();

// Skips the running test, saying where the corpus was looked for, when it is absent.
#define SKIP_WITHOUT_CORPUS()                                                                  \
    do {                                                                                       \
        if (CorpusEdids().empty()) GTEST_SKIP() << "EDID corpus not found at " << CorpusDir(); \
    } while (0)
