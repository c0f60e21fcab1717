#include <cstdio>

#include "cli/ArgumentsClass.h"
#include "cli/Commands.h"
#include "cli/DisplaySessionClass.h"
#include "cli/TerminalTextClass.h"

// veltrane-cli list [--registry FILE.reg]: one line per display in display order, with the index
// and the DEVICE\INSTANCE name by which the other commands take it, then its line with status.
// Nothing is written, not even the diagnostic log.

int RunList(int argc, char** argv) {
    ArgumentsClass arguments;
    if (!arguments.Parse(argc, argv, {"--registry"}, {}) || arguments.GetCount() != 0)
        return UsageError(argv[0]);
    DisplaySessionClass session(arguments.GetValue("--registry"), DisplaySessionClass::Log::None);
    if (const int status = session.Load()) return status;
    const DisplayListClass& displays = session.GetDisplays();
    char line[DisplayClass::TextSize];
    for (int32_t i = 0; displays.GetText(i, line, sizeof line); i++) {
        char name[DisplaySessionClass::NameSize];
        DisplaySessionClass::GetName(*displays.Get(i), name);
        printf("%d\t%s\t%s\n", static_cast<int>(i), TerminalTextClass::Escape(name).c_str(),
               TerminalTextClass::Escape(line).c_str());
    }
    return 0;
}
