#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// An oracle for round trips that judges, field by field from the EDID layout alone, how an EDID
// written by a save differs from the EDID it was read from. Each difference is named by a class;
// the classes that a save may cause without the user asking are those listed in
// docs/edid-fidelity.md, the others are faults.
namespace EDIDFidelity {

using Bytes = std::vector<uint8_t>;

// What the user changed in the round trip; a difference there is the user's.
struct UserChanges {
    bool Name = false;
};

// An 18-byte detailed timing that cannot be one: no active pixels or lines, or a sync that ends
// past its blanking.
bool IsImpossibleTiming(const uint8_t* timing);

// The classes of every difference between input (the EDID as read: 1 to 4 blocks) and output
// (the blocks that the save wrote, as many as its byte 126 counts).
std::set<std::string> Classify(const Bytes& input, const Bytes& output, UserChanges changes);

// The class names that docs/edid-fidelity.md documents, as the `name` of each list item that starts
// with "- `name`": the normalisations, and after the heading "## Not kept yet" the changes that
// are still faults.
struct DocumentedClasses {
    std::set<std::string> Normalisations;
    std::set<std::string> Open;
};
DocumentedClasses ReadDocumentedClasses(const std::string& documentPath);

}  // namespace EDIDFidelity
