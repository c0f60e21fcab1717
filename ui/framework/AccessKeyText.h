#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Access keys of captions: the key is one character of the caption (compared without case), shown
// underlined by a '&' before it; every other '&' of the caption is doubled so that it shows as
// itself. The caption's text is otherwise unchanged.
class AccessKeyText {
public:
    // The keys of a window's captions, in tab order: as many captions as their characters allow
    // get a key of their own (keys is 0 for the others). A caption keeps the key it had in keys
    // while that leaves as many keyed; each prefers the letter or digit that starts a word, then any
    // other letter or digit (an underline under punctuation reads as a stray "_"), and earlier
    // captions choose first.
    static void Assign(const std::vector<const char*>& captions, std::vector<char>& keys);
    // The characters that a caption can take as its key, in that order of preference, once each.
    static std::string Candidates(const char* caption);
    // The caption with key marked (key 0 or absent: only the doubled '&'), cut to fit outSize.
    static bool Mark(const char* caption, char key, char* out, int32_t outSize);
    // The text as shown: each single '&' removed, "&&" as "&".
    static bool Strip(const char* text, char* out, int32_t outSize);
    // The key that a marked text shows, lower case; 0 for none.
    static char KeyOf(const char* text);
    static bool Contains(const char* caption, char key);
    static char Fold(char c);
};
