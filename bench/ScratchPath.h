#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A file of this process in the temporary folder (TMPDIR), so that parallel runs do not meet.
inline std::string ScratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("veltrane-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}
