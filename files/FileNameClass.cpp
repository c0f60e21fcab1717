/*
 * Splits a path's file name at its last dot. Both functions search from NameOf's result, so a dot
 * in a folder does not count: "v1.2/Panel" has no extension.
 */
#include "FileNameClass.h"

#include <cstring>

#include "model/TextFormat.h"

namespace {

// A drive letter ends the folder part too: "C:Monitor.inf" is Monitor.inf in drive C's folder.
const char* NameOf(const char* path) {
    const char* name = path;
    for (const char* c = path; *c != '\0'; c++)
        if (*c == '/' || *c == '\\' || *c == ':') name = c + 1;
    return name;
}

}  // namespace

bool FileNameClass::GetModelName(const char* path, char* out, int32_t outSize) {
    if (path == nullptr) return false;
    const char* name = NameOf(path);
    const char* dot = strrchr(name, '.');
    // "Panel.v2.inf" gives length 8, thus "Panel.v2", while ".inf" gives an empty name.
    const size_t length = dot != nullptr ? static_cast<size_t>(dot - name) : strlen(name);
    return FormatText(out, outSize, "%.*s", static_cast<int>(length), name);
}

const char* FileNameClass::GetExtension(const char* path) {
    if (path == nullptr) return "";
    const char* dot = strrchr(NameOf(path), '.');
    return dot != nullptr ? dot + 1 : "";
}
