/*
 * Chooses a distinct access key for as many captions as possible and converts between plain
 * captions and text marked with '&'. Assign collects each caption's candidates in order of
 * preference, then lets KeyMatching hand them out, moving keys already given where that makes
 * room. Mark writes a chosen key into a caption, while Strip and KeyOf read marked text back. Keys
 * are handled in lower case throughout, folded for ASCII letters only.
 */
#include "AccessKeyText.h"

namespace {

bool IsAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

char AccessKeyText::Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Makes two passes, and add drops repeats: "Max luminance" gives "ml" from the word starts, then
// "axuince" from the rest.
std::string AccessKeyText::Candidates(const char* caption) {
    std::string keys;
    const auto add = [&](char c) {
        if (keys.find(Fold(c)) == std::string::npos) keys += Fold(c);
    };
    for (const char* c = caption; *c != '\0'; c++) {
        if (IsAlphanumeric(*c) && (c == caption || !IsAlphanumeric(c[-1]))) add(*c);
    }
    for (const char* c = caption; *c != '\0'; c++) {
        if (IsAlphanumeric(*c)) add(*c);
    }
    return keys;
}

namespace {

// A matching of captions to keys, grown one caption at a time along augmenting paths, so that the
// number of keyed captions is the largest that their characters allow.
class KeyMatching {
public:
    explicit KeyMatching(const std::vector<std::string>& candidates)
        : Candidates(candidates), Keys(candidates.size(), 0) {}

    // Gives caption a key, moving the keys of others where that frees one; false when none can be.
    bool Match(size_t caption) {
        // Cleared for each call, because within one call a key is tried at most once; that is what
        // ends the recursion in Augment.
        Visited.assign(256, false);
        return Augment(caption);
    }
    const std::vector<char>& GetKeys() const { return Keys; }

private:
    bool Augment(size_t caption) {
        for (char key : Candidates[caption]) {
            const auto index = static_cast<unsigned char>(key);
            if (Visited[index]) continue;
            Visited[index] = true;
            // Takes a free key, or one whose owner can move to another. With candidates "ad" and
            // "a", the first caption takes a; the second then pushes it to d and takes a itself.
            if (Owner[index] < 0 || Augment(static_cast<size_t>(Owner[index]))) {
                Owner[index] = static_cast<int32_t>(caption);
                Keys[caption] = key;
                return true;
            }
        }
        return false;
    }

    // Held by reference, so the caller's vector must outlive the matching.
    const std::vector<std::string>& Candidates;
    std::vector<char> Keys;
    // The inverse of Keys: the index of the caption that holds each key, or -1 while the key is
    // free.
    std::vector<int32_t> Owner = std::vector<int32_t>(256, -1);
    std::vector<bool> Visited;
};

}  // namespace

void AccessKeyText::Assign(const std::vector<const char*>& captions, std::vector<char>& keys) {
    std::vector<std::string> candidates;
    for (size_t i = 0; i < captions.size(); i++) {
        std::string mine = Candidates(captions[i]);
        // The key it had comes first.
        const char kept = i < keys.size() ? keys[i] : 0;
        const size_t at = kept != 0 ? mine.find(kept) : std::string::npos;
        // Moves the old key to the front, so that "mlax" with x kept becomes "xmla". A key that
        // the caption no longer contains is ignored.
        if (at != std::string::npos) mine = kept + mine.erase(at, 1);
        candidates.push_back(mine);
    }
    KeyMatching matching(candidates);
    // A caption once keyed may be given another key but never loses its place; one for which Match
    // fails stays at 0.
    for (size_t i = 0; i < captions.size(); i++) matching.Match(i);
    keys = matching.GetKeys();
}

bool AccessKeyText::Contains(const char* caption, char key) {
    for (const char* c = caption; key != 0 && *c != '\0'; c++) {
        // Only the caption's character is folded, so key must already be lower case.
        if (Fold(*c) == key) return true;
    }
    return false;
}

bool AccessKeyText::Mark(const char* caption, char key, char* out, int32_t outSize) {
    if (out == nullptr || outSize <= 0) return false;
    int32_t length = 0;
    bool marked = false;
    const auto put = [&](char c) {
        // Keeps one place for the terminator: with outSize 4, three characters fit.
        if (length + 1 >= outSize) return false;
        out[length++] = c;
        return true;
    };
    bool fits = true;
    for (const char* c = caption; fits && *c != '\0'; c++) {
        if (*c == '&') {
            fits = put('&') && put('&');
        } else if (!marked && key != 0 && Fold(*c) == key) {
            // Only the first match is marked, so "Reset" with e becomes "R&eset".
            marked = true;
            fits = put('&') && put(*c);
        } else {
            fits = put(*c);
        }
    }
    out[length] = '\0';
    return fits;
}

bool AccessKeyText::Strip(const char* text, char* out, int32_t outSize) {
    if (out == nullptr || outSize <= 0) return false;
    int32_t length = 0;
    for (const char* c = text; *c != '\0'; c++) {
        if (*c == '&') {
            // A single '&' is dropped; of a pair, the first is skipped and the second copied, so
            // "A && &B" becomes "A & B".
            if (c[1] != '&') continue;
            c++;
        }
        if (length + 1 >= outSize) {
            out[length] = '\0';
            return false;
        }
        out[length++] = *c;
    }
    out[length] = '\0';
    return true;
}

char AccessKeyText::KeyOf(const char* text) {
    for (const char* c = text; *c != '\0'; c++) {
        if (*c != '&') continue;
        // A single '&' at the very end returns the terminator, which is the same 0 as no key.
        if (c[1] != '&') return Fold(c[1]);
        // Steps over the second '&' of a pair, which would otherwise be taken for a marker.
        c++;
    }
    return 0;
}
