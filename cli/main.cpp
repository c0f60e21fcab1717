#include <cstdio>
#include <cstring>

#include "Commands.h"

static int Usage() {
    fprintf(stderr, "usage:\n");
    for (int i = 0; i < CommandCount; i++) fprintf(stderr, "  veltrane-cli %s\n", Commands[i].Usage);
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    for (int i = 0; i < CommandCount; i++)
        if (strcmp(argv[1], Commands[i].Name) == 0) return Commands[i].Run(argc - 1, argv + 1);
    return Usage();
}
