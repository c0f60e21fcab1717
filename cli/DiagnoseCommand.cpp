#include <cstdio>
#include <cstring>

#include "displays/DiagnosticLogClass.h"
#include "displays/DisplayListClass.h"
#include "displays/MemoryRegistryClass.h"
#include "displays/RegistryFileClass.h"
#ifdef _WIN32
#include "displays/win32/SystemLibraryLoaderClass.h"
#include "displays/win32/WindowsRegistryClass.h"
#else
#include "displays/NoLibraryLoaderClass.h"
#endif

// veltrane-cli diagnose [--registry FILE.reg]: the program's start-up pass without its window. It
// loads the displays of the system registry, or of a .reg file into an in-memory registry, appends
// the diagnostic log to test.log in the current directory and prints each display's line with its
// status, in display order.

extern const char DiagnoseUsage[] = "diagnose [--registry FILE.reg]";

namespace {

#ifdef _WIN32
using VendorLibraryLoaderClass = SystemLibraryLoaderClass;
#else
// No vendor library exists outside Windows.
using VendorLibraryLoaderClass = NoLibraryLoaderClass;
#endif

int UsageError() {
    fprintf(stderr, "usage: veltrane-cli %s\n", DiagnoseUsage);
    return 2;
}

int ListDisplays(RegistryClass& registry) {
    VendorLibraryLoaderClass libraries;
    DiagnosticLogClass log;
    DisplayListClass displays(registry, libraries, log);
    if (!displays.Load()) {
        fprintf(stderr, "Failed to load displays from the registry.\n");
        return 1;
    }
    if (displays.GetCount() == 0) {
        fprintf(stderr, "No displays found in the registry.\n");
        return 1;
    }
    char line[DisplayClass::TextSize];
    for (int32_t i = 0; displays.GetText(i, line, sizeof line); i++) printf("%s\n", line);
    return 0;
}

int ListDisplaysOfFile(const char* path) {
    RegistryFileClass file;
    MemoryRegistryClass registry;
    if (!file.ReadFile(path) || !file.Apply(registry)) {
        fprintf(stderr, "veltrane-cli: cannot read the registry file %s\n", path);
        return 1;
    }
    return ListDisplays(registry);
}

int ListDisplaysOfSystem() {
#ifdef _WIN32
    WindowsRegistryClass registry;
    return ListDisplays(registry);
#else
    fprintf(stderr,
            "veltrane-cli: this build has no system registry; name a file with --registry FILE.reg\n");
    return 2;
#endif
}

}  // namespace

int RunDiagnose(int argc, char** argv) {
    if (argc == 1) return ListDisplaysOfSystem();
    if (argc == 3 && strcmp(argv[1], "--registry") == 0) return ListDisplaysOfFile(argv[2]);
    return UsageError();
}
