#include "cli/ArgumentsClass.h"
#include "cli/Commands.h"
#include "cli/DisplaySessionClass.h"

// veltrane-cli delete DISPLAY [--registry FILE.reg]: marks the display for deletion and saves, as
// Delete and OK in the window do: its override and its "EDID" value are removed.

int RunDelete(int argc, char** argv) {
    ArgumentsClass arguments;
    if (!arguments.Parse(argc, argv, {"--registry"}, {}) || arguments.GetCount() != 1)
        return UsageError(argv[0]);
    DisplaySessionClass session(arguments.GetValue("--registry"), DisplaySessionClass::Log::None,
                                DisplaySessionClass::Access::Change);
    DisplayClass* display;
    if (const int status = session.Load()) return status;
    if (const int status = session.Find(arguments.Get(0), display)) return status;
    display->MarkDeleted();
    return session.Save();
}
