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
int RunShow(int argc, char** argv);  // ShowCommand.cpp
extern const char ShowUsage[];
int RunConvert(int argc, char** argv);  // ConvertCommand.cpp
extern const char ConvertUsage[];

const CommandClass Commands[] = {
    {"help", "help", RunHelp},
    {"timing", "timing MODE WIDTH HEIGHT RATE [--interlaced] [--displayid]", RunTiming},
    {"diagnose", DiagnoseUsage, RunDiagnose},
    {"show", ShowUsage, RunShow},
    {"convert", ConvertUsage, RunConvert},
};
const int CommandCount = sizeof Commands / sizeof Commands[0];
