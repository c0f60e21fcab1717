/*
 * Builds the finished text line of one problem and compares problems by severity and that line.
 */
#include "EDIDProblemClass.h"

#include <cstdio>
#include <cstring>

void EDIDProblemClass::Set(Severity severity, int32_t block, const char* blockName, const char* field,
                           const char* message) {
    ProblemSeverity = severity;
    Block = block;
    snprintf(Text, sizeof Text, "%s: block %d (%s), %s: %s",
             severity == Severity::Error ? "error" : "warning", static_cast<int>(block), blockName, field,
             message);
}

// The block number needs no test of its own, as it is part of the text.
bool EDIDProblemClass::SameAs(const EDIDProblemClass& other) const {
    return ProblemSeverity == other.ProblemSeverity && std::strcmp(Text, other.Text) == 0;
}
