#include <cstdio>

#include "cli/ArgumentsClass.h"
#include "cli/Commands.h"
#include "cli/DisplaySessionClass.h"
#include "cli/TerminalTextClass.h"

// veltrane-cli diagnose [--registry FILE.reg]: the program's start-up pass without its window. It
// loads the displays of the system registry, or of a .reg file into an in-memory registry, appends
// the diagnostic log to test.log in the current directory and prints each display's line with its
// status, in display order. It warns on stderr when test.log could not be written, or not all of it.

namespace {

// The log skips what it cannot write; the user should know that it was not written, or not all.
void WarnIfLogFailed(const DiagnosticLogClass& log) {
    switch (log.GetProblem()) {
        case DiagnosticLogClass::Problem::None:
            return;
        case DiagnosticLogClass::Problem::NotOpened:
            fprintf(stderr, "veltrane-cli: warning: cannot write %s; the diagnostic log was not written\n",
                    log.GetPath());
            return;
        case DiagnosticLogClass::Problem::NotWritten:
            fprintf(stderr,
                    "veltrane-cli: warning: writing %s failed: %s; the diagnostic log is incomplete\n",
                    log.GetPath(), FileSystemClass::Describe(log.GetFailure()));
            return;
    }
}

}  // namespace

int RunDiagnose(int argc, char** argv) {
    ArgumentsClass arguments;
    if (!arguments.Parse(argc, argv, {"--registry"}, {}) || arguments.GetCount() != 0)
        return UsageError(argv[0]);
    DisplaySessionClass session(arguments.GetValue("--registry"), DisplaySessionClass::Log::TestLog);
    if (const int status = session.Load()) return status;
    WarnIfLogFailed(session.GetDiagnosticLog());
    char line[DisplayClass::TextSize];
    for (int32_t i = 0; session.GetDisplays().GetText(i, line, sizeof line); i++)
        printf("%s\n", TerminalTextClass::Escape(line).c_str());
    return 0;
}
