#include <cstdio>

#include "cli/ArgumentsClass.h"
#include "cli/Commands.h"
#include "cli/SessionClass.h"

// veltrane-cli list [--registry FILE.reg]: one line per display in display order, with the index
// and the DEVICE\INSTANCE name by which the other commands take it, then its line with status.
// Nothing is written, not even the diagnostic log. With --drm, one line per connector of the
// kernel's DRM drivers instead.

int RunList(int argc, char** argv) {
    ArgumentsClass arguments;
    if (!arguments.Parse(argc, argv, {"--registry", "--root"}, {"--drm"}) || arguments.GetCount() != 0)
        return UsageError(argv[0]);
    const std::unique_ptr<SessionClass> session = SessionClass::Open(arguments);
    if (session == nullptr) return UsageError(argv[0]);
    if (const int status = session->Load()) return status;
    return session->List();
}
