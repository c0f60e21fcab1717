/*
 * Computes one timing from four positional arguments and two flags and prints it as a list text
 * followed by one line of name=value pairs. Arguments that cannot be parsed come back as -1 or
 * Blank and end in a usage error before a record is made. The record then gets its type,
 * interlacing and mode, and after them width, height and rate; the table Pairs reads the results
 * back in the order of the output. An invalid timing is printed as well, and only the exit status
 * sets it apart.
 */
#include <cstdio>
#include <cstring>

#include "cli/ArgumentsClass.h"
#include "cli/Commands.h"
#include "model/Blank.h"
#include "model/DetailedResolutionClass.h"
#include "model/FieldTextClass.h"

// veltrane-cli timing MODE WIDTH HEIGHT RATE [--interlaced] [--displayid]: computes a timing as the
// detailed resolution dialog would and prints its list text and every value.

namespace {

using Record = DetailedResolutionClass;

// The position is the mode number given to SetMode, so the order must follow the record's modes.
// Each of the ModeCount entries needs a name, because ParseMode hands them all to strcmp.
constexpr const char* ModeNames[Record::ModeCount] = {
    "manual", "lcd-standard", "lcd-native", "lcd-reduced", "crt-standard", "old-standard",
};

// The mode's index, from its number or its name; -1 for neither.
int32_t ParseMode(const char* text) {
    // A number must be a single digit: "3" and "lcd-reduced" both give 3, while "03" matches
    // nothing. This works for up to ten modes.
    for (int32_t mode = 0; mode < Record::ModeCount; mode++)
        if (strcmp(text, ModeNames[mode]) == 0 || (text[0] == '0' + mode && text[1] == '\0')) return mode;
    return -1;
}

// Decides how PrintPair writes a value: Polarity as + or -, Number as digits or "blank", Flag as
// digits without the test for Blank.
enum class ValueKind { Number, Polarity, Flag };

// Get is a plain function pointer, so the lambdas in the table must not capture anything. Every
// getter is widened to int64_t, so that one print path serves them all.
struct PairClass {
    const char* Name;
    ValueKind Kind;
    int64_t (*Get)(const Record&);
};

// clang-format off
constexpr PairClass Pairs[] = {
    {"mode",        ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetMode(); }},
    {"hactive",     ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetHActive(); }},
    {"hfront",      ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetHFront(); }},
    {"hsync",       ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetHSync(); }},
    {"hback",       ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetHBack(); }},
    {"hblank",      ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetHBlank(); }},
    {"htotal",      ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetHTotal(); }},
    {"hpol",        ValueKind::Polarity, [](const Record& r) -> int64_t { return r.GetHPolarity(); }},
    {"vactive",     ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetVActive(); }},
    {"vfront",      ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetVFront(); }},
    {"vsync",       ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetVSync(); }},
    {"vback",       ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetVBack(); }},
    {"vblank",      ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetVBlank(); }},
    {"vtotal",      ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetVTotal(); }},
    {"vpol",        ValueKind::Polarity, [](const Record& r) -> int64_t { return r.GetVPolarity(); }},
    {"interlaced",  ValueKind::Flag,     [](const Record& r) -> int64_t { return r.GetInterlaced(); }},
    {"vrate",       ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetVRate(); }},
    {"actualvrate", ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetActualVRate(); }},
    {"hrate",       ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetHRate(); }},
    {"actualhrate", ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetActualHRate(); }},
    {"pclock",      ValueKind::Number,   [](const Record& r) -> int64_t { return r.GetPClock(); }},
};
// clang-format on

void PrintPair(const PairClass& pair, const Record& record) {
    const int64_t value = pair.Get(record);
    if (pair.Kind == ValueKind::Polarity)
        printf("%s=%s", pair.Name, value != 0 ? "+" : "-");
    else if (pair.Kind == ValueKind::Number && value == Blank)
        printf("%s=blank", pair.Name);
    else
        printf("%s=%lld", pair.Name, static_cast<long long>(value));
}

}  // namespace

int RunTiming(int argc, char** argv) {
    ArgumentsClass arguments;
    if (!arguments.Parse(argc, argv, {}, {"--interlaced", "--displayid"}) || arguments.GetCount() != 4)
        return UsageError(argv[0]);
    const int32_t mode = ParseMode(arguments.Get(0));
    const int32_t width = FieldTextClass::ParseInt(arguments.Get(1));
    const int32_t height = FieldTextClass::ParseInt(arguments.Get(2));
    const int64_t rate = FieldTextClass::ParseFixed(arguments.Get(3), 3);
    // Blank is what the field parsers give for text that is no number, so it is tested here and
    // does not reach the setters.
    if (mode < 0 || width == Blank || height == Blank || rate == Blank) return UsageError(argv[0]);

    Record record(arguments.HasFlag("--displayid") ? Record::DisplayIdType : Record::DescriptorType);
    if (arguments.HasFlag("--interlaced")) record.SetInterlaced(true);
    record.SetMode(mode);
    record.SetHActive(width);
    record.SetVActive(height);
    record.SetVRate(rate);

    char text[256];
    // A record without a list text still prints its first line, so the pairs are on the second
    // line in either case.
    if (!record.GetText(text, sizeof text, "-")) snprintf(text, sizeof text, "invalid");
    printf("%s\n", text);
    for (const PairClass& pair : Pairs) {
        // The loop variable is a reference into Pairs, so its address equals the start of the
        // array for the first pair alone, and the line gets no leading space.
        if (&pair != Pairs) printf(" ");
        PrintPair(pair, record);
    }
    printf("\n");
    return record.IsValid() ? 0 : 1;
}
