#include <cstdio>

#include "cli/ArgumentsClass.h"
#include "cli/Commands.h"
#include "cli/SessionClass.h"
#include "displays/DisplayClass.h"
#include "files/FileConverterClass.h"
#include "files/FileNameClass.h"

// veltrane-cli export DISPLAY OUT [--format bin|dat|inf|txt] [--model NAME] [--registry FILE.reg]:
// writes the display's edited EDID (its override, if it has one) as Export in the window does. The
// format is --format or else OUT's extension, the driver file's model name --model or else OUT's
// name, as convert takes them. With --drm, the display is a DRM connector and its override the
// firmware file configured for it.

int RunExport(int argc, char** argv) {
    ArgumentsClass arguments;
    if (!arguments.Parse(argc, argv, {"--registry", "--format", "--model", "--root"}, {"--drm"}) ||
        arguments.GetCount() != 2)
        return UsageError(argv[0]);
    const char* out = arguments.Get(1);
    const int32_t format = FileConverterClass::FindFormat(arguments.GetValue("--format"), out);
    if (format == 0) return UsageError(argv[0]);
    char modelName[DisplayClass::TextSize];
    if (arguments.GetValue("--model") != nullptr)
        snprintf(modelName, sizeof modelName, "%s", arguments.GetValue("--model"));
    else
        FileNameClass::GetModelName(out, modelName, sizeof modelName);

    const std::unique_ptr<SessionClass> session = SessionClass::Open(arguments);
    if (session == nullptr) return UsageError(argv[0]);
    DisplayClass* display;
    if (const int status = session->Load()) return status;
    if (const int status = session->Find(arguments.Get(0), display)) return status;
    if (!display->Export(out, format, modelName)) {
        fprintf(stderr, "Failed to write file.\n");
        return 1;
    }
    return 0;
}
