/*
 * Chooses the kind of session from the options and parses display indexes for the sessions. Open
 * refuses options of the other kind instead of ignoring them, and its nullptr stands for a usage
 * error, with the reason already on stderr.
 */
#include "SessionClass.h"

#include <cstdio>
#include <cstring>

#include "cli/ArgumentsClass.h"
#include "cli/DisplaySessionClass.h"
#ifdef __linux__
#include "cli/linux/DRMSessionClass.h"
#endif

std::unique_ptr<SessionClass> SessionClass::Open(const ArgumentsClass& arguments, Access access) {
    const char* root = arguments.GetValue("--root");
    const bool live = arguments.HasFlag("--live");
    if (!arguments.HasFlag("--drm")) {
        if (root == nullptr && !live)
            return std::make_unique<DisplaySessionClass>(arguments.GetValue("--registry"),
                                                         DisplaySessionClass::Log::None, access);
        fprintf(stderr, "veltrane-cli: --root and --live go with --drm\n");
        return nullptr;
    }
    if (arguments.GetValue("--registry") != nullptr) {
        fprintf(stderr, "veltrane-cli: --drm and --registry cannot go together\n");
        return nullptr;
    }
#ifdef __linux__
    return std::make_unique<DRMSessionClass>(root != nullptr ? root : "/", live, access);
#else
    fprintf(stderr, "veltrane-cli: --drm works on Linux only\n");
    return nullptr;
#endif
}

int32_t SessionClass::ParseIndex(const char* text) {
    const size_t length = std::strlen(text);
    // At most nine digits keep the sum in range: 999999999 is below the int32_t maximum of
    // 2147483647, while ten digits could exceed it. Leading zeros pass: 007 gives 7.
    if (length == 0 || length > 9 || std::strspn(text, "0123456789") != length) return -1;
    int32_t index = 0;
    for (size_t i = 0; i < length; i++) index = index * 10 + (text[i] - '0');
    return index;
}
