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

// Skips the running test, saying where the corpus was looked for, when it is absent.
#define SKIP_WITHOUT_CORPUS()                                                                  \
    do {                                                                                       \
        if (CorpusEdids().empty()) GTEST_SKIP() << "EDID corpus not found at " << CorpusDir(); \
    } while (0)
