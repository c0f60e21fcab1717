#include <cstdio>
#include <cstring>

#include "cli/ArgumentsClass.h"
#include "cli/CheckReportClass.h"
#include "cli/Commands.h"
#include "cli/InputClass.h"
#include "cli/SessionClass.h"
#include "displays/DisplayClass.h"
#include "displays/InputFileClass.h"
#include "files/ByteStreamClass.h"

// veltrane-cli check FILE|-: checks the EDID of a file (standard input for -) as it stands, before
// an import would normalise it. veltrane-cli check DISPLAY [--registry FILE.reg | --drm]: checks
// the display's override as the store holds it, or its own EDID as Veltrane encodes it when it has
// none. Prints one line per problem, or "No problems found."; 0 when there is none, 1 when there are
// problems or the EDID cannot be read, 2 for a usage error. Without --registry and --drm the argument is a
// file when it is - or names one, else a display of the system registry.

namespace {

int PrintReport(const CheckReportClass& report) {
    if (!report.HasProblems()) {
        printf("No problems found.\n");
        return 0;
    }
    report.Print(stdout);
    return 1;
}

int CheckFile(const char* path) {
    InputClass input;
    if (const int status = input.Read(path, ByteStreamClass::MaxFileSize, InputClass::Kind::EDID))
        return status;
    CheckReportClass report;
    if (!report.CheckFile(input.GetData(), input.GetSize())) {
        fprintf(stderr, "Failed to import file.\n");
        return 1;
    }
    return PrintReport(report);
}

int CheckDisplay(const ArgumentsClass& arguments, const char* command) {
    const std::unique_ptr<SessionClass> session = SessionClass::Open(arguments);
    if (session == nullptr) return UsageError(command);
    DisplayClass* display;
    if (const int status = session->Load()) return status;
    if (const int status = session->Find(arguments.Get(0), display)) return status;
    const DisplayClass::Image& image =
        display->GetHasOverride() ? display->GetOverrideAsRead() : display->EncodeEDID();
    CheckReportClass report;
    report.CheckImage(image.data(), EDIDCheckerClass::CountBlocks(image.data()));
    return PrintReport(report);
}

// A display is named by its index or as DEVICE\INSTANCE; anything else, and a file that exists, is a
// file.
bool NamesFile(const ArgumentsClass& arguments) {
    if (arguments.GetValue("--registry") != nullptr || arguments.HasFlag("--drm") ||
        arguments.GetValue("--root") != nullptr)
        return false;
    const char* name = arguments.Get(0);
    const bool displayName =
        std::strspn(name, "0123456789") == std::strlen(name) || std::strchr(name, '\\') != nullptr;
    return !displayName ||
           InputFileClass::Check(name, ByteStreamClass::MaxFileSize) != InputFileClass::Result::Unreadable;
}

}  // namespace

int RunCheck(int argc, char** argv) {
    ArgumentsClass arguments;
    if (!arguments.Parse(argc, argv, {"--registry", "--root"}, {"--drm"}) || arguments.GetCount() != 1)
        return UsageError(argv[0]);
    return NamesFile(arguments) ? CheckFile(arguments.Get(0)) : CheckDisplay(arguments, argv[0]);
}
