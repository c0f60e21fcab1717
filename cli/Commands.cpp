#include "Commands.h"

#include <cstdio>

static int RunHelp(int, char**) {
    printf("usage:\n");
    for (int i = 0; i < CommandCount; i++) printf("  veltrane-cli %s\n", Commands[i].Usage);
    return 0;
}

const CommandClass Commands[] = {
    {"help", "help", RunHelp},
};
const int CommandCount = sizeof Commands / sizeof Commands[0];
