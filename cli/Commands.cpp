/*
 * Keeps one table from which both the full usage text and the usage lines of a single command are
 * printed. A command with several forms has a row for each, under the same name and entry point.
 */
#include "Commands.h"

#include <cstdio>
#include <cstring>

void PrintUsage(FILE* out) {
    // Both prefixes are six characters wide, so that the lines align.
    for (int i = 0; i < CommandCount; i++)
        fprintf(out, "%s veltrane-cli %s\n", i == 0 ? "Usage:" : "  or: ", Commands[i].Usage);
}

static int RunHelp(int, char**) {
    PrintUsage(stdout);
    return 0;
}

// The extern declaration in the header gives this const array external linkage; without it, other
// sources could not link to it.
const CommandClass Commands[] = {
    {"help", "help", RunHelp},
    {"--version", "--version", RunVersion},
    {"timing", "timing MODE WIDTH HEIGHT RATE [--interlaced] [--displayid]", RunTiming},
    {"diagnose", "diagnose [--registry FILE.reg]", RunDiagnose},
    {"list", "list [--registry FILE.reg]", RunList},
    {"export", "export DISPLAY OUT [--format bin|dat|inf|txt] [--model NAME] [--registry FILE.reg]",
     RunExport},
    {"import", "import DISPLAY FILE|- [--complete] [--registry FILE.reg]", RunImport},
    {"delete", "delete DISPLAY [--registry FILE.reg]", RunDelete},
    {"show", "show FILE|-", RunShow},
    {"convert", "convert IN|- OUT [--format bin|dat|inf|txt] [--model NAME] [--keep-identity]", RunConvert},
    {"check", "check FILE|-", RunCheck},
    {"check", "check DISPLAY [--registry FILE.reg]", RunCheck},
#ifdef __linux__
    {"list", "list --drm [--root DIR]", RunList},
    {"export", "export DISPLAY OUT --drm [--format bin|dat|inf|txt] [--model NAME] [--root DIR]", RunExport},
    {"import", "import DISPLAY FILE --drm [--complete] [--live] [--root DIR]", RunImport},
    {"delete", "delete DISPLAY --drm [--live] [--root DIR]", RunDelete},
    {"check", "check DISPLAY --drm [--root DIR]", RunCheck},
#endif
};
const int CommandCount = sizeof Commands / sizeof Commands[0];

int UsageError(const char* name) {
    // The loop goes on after a match, as names repeat: on Linux, check prints three lines. An
    // unknown name prints none and still gives 2.
    for (int i = 0; i < CommandCount; i++)
        if (strcmp(Commands[i].Name, name) == 0)
            fprintf(stderr, "usage: veltrane-cli %s\n", Commands[i].Usage);
    return 2;
}
