#include <cstdio>

#include "cli/ArgumentsClass.h"
#include "cli/Commands.h"
#include "cli/InputClass.h"
#include "cli/SessionClass.h"
#include "displays/DisplayClass.h"
#include "files/ByteStreamClass.h"

// veltrane-cli import DISPLAY FILE [--complete] [--registry FILE.reg]: imports the file (standard
// input for -) into the display as Import in the window does ("Import complete EDID" with
// --complete) and saves as OK does: the override with its checksums and additional values, and the
// "EDID" values of the other active displays. With --drm, the override goes to the firmware folder
// (and to debugfs with --live) and the kernel command line it needs is printed.

int RunImport(int argc, char** argv) {
    ArgumentsClass arguments;
    if (!arguments.Parse(argc, argv, {"--registry", "--root"}, {"--complete", "--drm", "--live"}) ||
        arguments.GetCount() != 2)
        return UsageError(argv[0]);
    InputClass input;
    if (const int status = input.Read(arguments.Get(1), ByteStreamClass::MaxFileSize, InputClass::Kind::EDID))
        return status;
    const std::unique_ptr<SessionClass> session = SessionClass::Open(arguments, SessionClass::Access::Change);
    if (session == nullptr) return UsageError(argv[0]);
    DisplayClass* display;
    if (const int status = session->Load()) return status;
    if (const int status = session->Find(arguments.Get(0), display)) return status;
    if (!display->Import(input.GetData(), input.GetSize(),
                         arguments.HasFlag("--complete") || session->ImportsWhole())) {
        fprintf(stderr, "Failed to import file.\n");
        return 1;
    }
    return session->Save();
}
