#include <cstdio>

#include "cli/ArgumentsClass.h"
#include "cli/Commands.h"
#include "cli/DisplaySessionClass.h"
#include "cli/InputClass.h"
#include "files/ByteStreamClass.h"

// veltrane-cli import DISPLAY FILE [--complete] [--registry FILE.reg]: imports the file (standard
// input for -) into the display as Import in the window does ("Import complete EDID" with --complete) and
// saves as OK does: the override with its checksums and additional values, and the "EDID" values of the other
// active displays.

int RunImport(int argc, char** argv) {
    ArgumentsClass arguments;
    if (!arguments.Parse(argc, argv, {"--registry"}, {"--complete"}) || arguments.GetCount() != 2)
        return UsageError(argv[0]);
    InputClass input;
    if (const int status =
            input.Read(arguments.Get(1), ByteStreamClass::MaxFileSize, "Failed to import file."))
        return status;
    DisplaySessionClass session(arguments.GetValue("--registry"), DisplaySessionClass::Log::None,
                                DisplaySessionClass::Access::Change);
    DisplayClass* display;
    if (const int status = session.Load()) return status;
    if (const int status = session.Find(arguments.Get(0), display)) return status;
    if (!display->Import(input.GetData(), input.GetSize(), arguments.HasFlag("--complete"))) {
        fprintf(stderr, "Failed to import file.\n");
        return 1;
    }
    return session.Save();
}
