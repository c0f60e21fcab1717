#include <cstdio>
#include <cstring>

#include "cli/Commands.h"
#include "cli/InputClass.h"
#include "files/ByteStreamClass.h"
#include "files/FileConverterClass.h"

// veltrane-cli convert IN OUT [--format bin|dat|inf|txt] [--model NAME] [--keep-identity]: imports
// IN (standard input for -) in any layout, as an import of the complete EDID unless --keep-identity keeps the
// default EDID's identity as an import without it does, and exports it as OUT in the format named, else the
// one OUT's extension names. The driver file's model name defaults to OUT's file name without directory and
// extension.

int RunConvert(int argc, char** argv) {
    const char* files[2] = {};
    int count = 0;
    const char* formatName = nullptr;
    const char* modelName = nullptr;
    bool keepIdentity = false;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--keep-identity") == 0)
            keepIdentity = true;
        else if (strcmp(argv[i], "--format") == 0 && i + 1 < argc)
            formatName = argv[++i];
        else if (strcmp(argv[i], "--model") == 0 && i + 1 < argc)
            modelName = argv[++i];
        else if (strncmp(argv[i], "--", 2) == 0 || count == 2)
            return UsageError(argv[0]);
        else
            files[count++] = argv[i];
    }
    if (count != 2) return UsageError(argv[0]);
    const int32_t format = FileConverterClass::FindFormat(formatName, files[1]);
    if (format == 0) return UsageError(argv[0]);

    InputClass input;
    if (const int status = input.Read(files[0], ByteStreamClass::MaxFileSize, InputClass::Kind::EDID))
        return status;
    switch (FileConverterClass::Convert(input.GetData(), input.GetSize(), files[1], format, modelName,
                                        !keepIdentity)) {
        case FileConverterClass::Converted:
            return 0;
        case FileConverterClass::ImportFailed:
            fprintf(stderr, "Failed to import file.\n");
            return 1;
        default:
            fprintf(stderr, "Failed to write file.\n");
            return 1;
    }
}
