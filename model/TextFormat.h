#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#if defined(__MINGW32__)
#define VELTRANE_PRINTF_FORMAT __attribute__((format(gnu_printf, 3, 4)))
#else
#define VELTRANE_PRINTF_FORMAT __attribute__((format(printf, 3, 4)))
#endif

// Formats into out (at most size bytes, always terminated); false when out is null or size is not
// positive.
inline bool FormatText(char* out, int32_t size, const char* format, ...) VELTRANE_PRINTF_FORMAT;

inline bool FormatText(char* out, int32_t size, const char* format, ...) {
    if (out == nullptr || size <= 0) return false;
    va_list args;
    va_start(args, format);
    vsnprintf(out, static_cast<size_t>(size), format, args);
    va_end(args);
    return true;
}
