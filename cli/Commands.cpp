#include "Commands.h"

#include <cstdio>

static int RunHelp(int, char**) {
    printf("usage:\n");
    for (int i = 0; i < CommandCount; i++) printf("  veltrane-cli %s\n", Commands[i].Usage);
    return 0;
}

int RunTiming(int argc, char** argv);    // TimingCommand.cpp
int RunDiagnose(int argc, char** argv);  // DiagnoseCommand.cpp
extern const char DiagnoseUsage[];

const CommandClass Commands[] = {
    {"help", "help", RunHelp},
    {"timing", "timing MODE WIDTH HEIGHT RATE [--interlaced] [--displayid]", RunTiming},
    {"diagnose", DiagnoseUsage, RunDiagnose},
};
const int CommandCount = sizeof Commands / sizeof Commands[0];
