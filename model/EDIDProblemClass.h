#pragma once

#include <cstdint>

// One problem that the checker found in an EDID: how grave it is, the block it is in and one line
// for the user, "error: block 1 (CEA-861), checksum: ...".
class EDIDProblemClass {
public:
    // Error: a driver or monitor will likely reject or mis-read the EDID. Warning: the EDID asks for
    // more than the monitor itself declares.
    enum class Severity { Error, Warning };
    static constexpr int32_t TextSize = 256;

    // The line "<severity>: block <block> (<kind>), <field>: <message>", cut to fit.
    void Set(Severity severity, int32_t block, const char* blockName, const char* field, const char* message);

    Severity GetSeverity() const { return ProblemSeverity; }
    int32_t GetBlock() const { return Block; }
    const char* GetText() const { return Text; }
    bool SameAs(const EDIDProblemClass& other) const;

private:
    Severity ProblemSeverity = Severity::Error;
    int32_t Block = 0;
    char Text[TextSize] = {};
};
