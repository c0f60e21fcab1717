#include "cli/ArgumentsClass.h"
#include "cli/Commands.h"
#include "cli/SessionClass.h"
#include "displays/DisplayClass.h"

// veltrane-cli delete DISPLAY [--registry FILE.reg]: marks the display for deletion and saves, as
// Delete and OK in the window do: its override and its "EDID" value are removed. With --drm, the
// firmware file that Veltrane wrote is removed (and the run-time override reset with --live).

int RunDelete(int argc, char** argv) {
    ArgumentsClass arguments;
    if (!arguments.Parse(argc, argv, {"--registry", "--root"}, {"--drm", "--live"}) ||
        arguments.GetCount() != 1)
        return UsageError(argv[0]);
    const std::unique_ptr<SessionClass> session = SessionClass::Open(arguments, SessionClass::Access::Change);
    if (session == nullptr) return UsageError(argv[0]);
    DisplayClass* display;
    if (const int status = session->Load()) return status;
    if (const int status = session->Find(arguments.Get(0), display)) return status;
    display->MarkDeleted();
    return session->Save();
}
