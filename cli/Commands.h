#pragma once

#include <cstdio>

// One veltrane-cli command: its name, a usage line and its entry point. Each returns the exit
// status: 0 success, 1 a failed or invalid result, 2 a usage error.
struct CommandClass {
    const char* Name;
    const char* Usage;
    int (*Run)(int argc, char** argv);  // argv[0] is the command name
};

// The entry points, one source each (TimingCommand.cpp and so on); RunVersion in main.cpp.
int RunVersion(int argc, char** argv);
int RunTiming(int argc, char** argv);
int RunDiagnose(int argc, char** argv);
int RunList(int argc, char** argv);
int RunExport(int argc, char** argv);
int RunImport(int argc, char** argv);
int RunDelete(int argc, char** argv);
int RunShow(int argc, char** argv);
int RunConvert(int argc, char** argv);
int RunCheck(int argc, char** argv);

// The commands, in the order the usage text lists them.
extern const CommandClass Commands[];
extern const int CommandCount;

// Prints the usage lines of every command, one line each ("Usage: ...", then "  or:  ...").
void PrintUsage(FILE* out);

// Prints the usage line of the command named name on stderr; 2.
int UsageError(const char* name);
