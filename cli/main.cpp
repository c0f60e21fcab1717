/*
 * Runs the command that the first argument names and hands it the arguments from that name on; a
 * missing or unknown name prints the usage to stderr and returns 2.
 */
#include <cstdio>
#include <cstring>

#include "Commands.h"
#include "Version.h"

static int Usage() {
    PrintUsage(stderr);
    return 2;
}

int RunVersion(int argc, char**) {
    if (argc != 1) return UsageError("--version");
    printf("veltrane-cli %s\n", VELTRANE_VERSION);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    for (int i = 0; i < CommandCount; i++)
        if (strcmp(argv[1], Commands[i].Name) == 0) return Commands[i].Run(argc - 1, argv + 1);
    return Usage();
}
