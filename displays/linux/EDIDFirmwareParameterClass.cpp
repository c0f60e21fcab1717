/*
 * Turns the drm.edid_firmware word of a kernel command line into a list of connector and file
 * pairs, answers which file a connector takes, and writes the list back as text. Parse fills the
 * list and has to run first; the other methods only read it. With and Without change a copy and
 * return its text, so the list still describes the command line that was parsed. The order of
 * entries matters, because Find stops at the first one that names the connector.
 */
#include "EDIDFirmwareParameterClass.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "DRMConnectorClass.h"

namespace {

bool IsFileCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '+' || c == '-' ||
           c == '/';
}

}  // namespace

// The kernel compares an entry's connector name with the start of the connector's name only.
bool EDIDFirmwareParameterClass::Names(const Entry& entry, const std::string& connector) {
    // An entry for DP-1 therefore names DP-10 as well. A connector shorter than the entry's name
    // compares unequal, and an entry without a connector names nothing here, since Find treats it
    // as the fallback.
    return !entry.Connector.empty() && connector.compare(0, entry.Connector.size(), entry.Connector) == 0;
}

bool EDIDFirmwareParameterClass::IsSafeFileName(const std::string& file) {
    if (file.empty() || file.front() == '/' || file.back() == '/') return false;
    for (char c : file)
        if (!IsFileCharacter(c)) return false;
    std::istringstream parts(file);
    // getline yields no empty part after a final slash, which is why that slash is tested above;
    // "a//b" does give an empty part here and is refused.
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

void EDIDFirmwareParameterClass::Parse(const std::string& commandLine) {
    const std::string prefix = std::string(Name) + "=";
    std::istringstream words(commandLine);
    std::string value;
    bool found = false;
    for (std::string word; words >> word;) {
        if (word.compare(0, prefix.size(), prefix) != 0) continue;
        value = word.substr(prefix.size());
        found = true;
    }
    // Entries of an earlier call go even when this command line lacks the parameter.
    Entries.clear();
    if (!found) return;
    std::istringstream items(value);
    for (std::string item; std::getline(items, item, ',');) {
        // Only the first colon splits the item. A second one stays in the file name, where
        // IsSafeFileName refuses it.
        const size_t colon = item.find(':');
        Entry entry;
        if (colon != std::string::npos) {
            entry.Connector = item.substr(0, colon);
            if (!DRMConnectorClass::IsConnectorName(entry.Connector)) continue;
        }
        entry.File = colon == std::string::npos ? item : item.substr(colon + 1);
        if (IsSafeFileName(entry.File)) Entries.push_back(entry);
    }
}

std::string EDIDFirmwareParameterClass::Find(const std::string& connector, bool& named) const {
    named = false;
    std::string fallback;
    for (const Entry& entry : Entries) {
        if (Names(entry, connector)) {
            named = true;
            return entry.File;
        }
        // A general entry is only remembered, because a later one may still name the connector:
        // with "a.bin,DP-1:b.bin", DP-1 takes b.bin and HDMI-A-1 takes a.bin.
        if (entry.Connector.empty() && fallback.empty()) fallback = entry.File;
    }
    return fallback;
}

std::string EDIDFirmwareParameterClass::Format(const std::vector<Entry>& entries) {
    if (entries.empty()) return "";
    std::string text = std::string(Name) + "=";
    for (size_t i = 0; i < entries.size(); i++) {
        if (i > 0) text += ',';
        if (!entries[i].Connector.empty()) text += entries[i].Connector + ":";
        text += entries[i].File;
    }
    return text;
}

std::vector<EDIDFirmwareParameterClass::Entry> EDIDFirmwareParameterClass::Except(
    const std::string& connector) const {
    std::vector<Entry> entries;
    // Compares whole names, unlike Names, so that taking out DP-1 keeps the entry of DP-10.
    for (const Entry& entry : Entries)
        if (entry.Connector != connector) entries.push_back(entry);
    return entries;
}

std::string EDIDFirmwareParameterClass::GetText() const { return Format(Entries); }

// Longer connector names go first, so that DP-10 finds its own entry before that of DP-1.
std::string EDIDFirmwareParameterClass::With(const std::string& connector, const std::string& file) const {
    std::vector<Entry> entries = Except(connector);
    entries.push_back({connector, file});
    // Being stable, the sort keeps names of equal length in their order. General entries have
    // length 0 and end up last, with the first of them still the one that Find falls back to.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.Connector.size() > b.Connector.size(); });
    return Format(entries);
}

std::string EDIDFirmwareParameterClass::Without(const std::string& connector) const {
    return Format(Except(connector));
}
