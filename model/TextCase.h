#pragma once

#include <type_traits>

// Case of the ASCII letters only, whatever the locale: the names and keywords that it compares
// (key paths, file keywords) are ASCII. Written without a branch, as paths mix the cases from one
// character to the next.
template <typename Char>
constexpr Char ToUpperCase(Char c) {
    const bool lowerCase = static_cast<std::make_unsigned_t<Char>>(c - 'a') < 26;
    return static_cast<Char>(c - (lowerCase << 5));
}

template <typename Char>
constexpr Char ToLowerCase(Char c) {
    const bool upperCase = static_cast<std::make_unsigned_t<Char>>(c - 'A') < 26;
    return static_cast<Char>(c + (upperCase << 5));
}

// Whether two texts are the same without regard to the case of ASCII letters; null is the empty text.
inline bool EqualsIgnoringCase(const char* a, const char* b) {
    if (a == nullptr) a = "";
    if (b == nullptr) b = "";
    for (; *a != '\0' && ToUpperCase(*a) == ToUpperCase(*b); a++, b++) {
    }
    return *a == '\0' && *b == '\0';
}
