/*
 * Turns a connector's sysfs folder into an object and defines the order in which connectors are
 * listed. Read first splits the folder name through ParseName, then loads the EDID, and only then
 * the two state attributes, so other entries of the folder are turned away before any file is
 * opened. A failed Read may leave some fields already set, so the object should be dropped.
 */
#include "DRMConnectorClass.h"

#include <cctype>

#include "KernelFileClass.h"

namespace {

constexpr char CardPrefix[] = "card";
constexpr size_t MaxCardDigits = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares text with runs of digits compared by their value.
int CompareNatural(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            size_t endA = i, endB = j;
            while (endA < a.size() && IsDigit(a[endA])) endA++;
            while (endB < b.size() && IsDigit(b[endB])) endB++;
            while (i + 1 < endA && a[i] == '0') i++;
            while (j + 1 < endB && b[j] == '0') j++;
            if (endA - i != endB - j) return endA - i < endB - j ? -1 : 1;
            const int digits = a.compare(i, endA - i, b, j, endB - j);
            if (digits != 0) return digits;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
            i++;
            j++;
        }
    }
    // When one text is the start of the other, the shorter one comes first.
    return (i < a.size()) - (j < b.size());
}

}  // namespace

bool DRMConnectorClass::IsConnectorName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

bool DRMConnectorClass::ParseName(const std::string& folderName) {
    const size_t prefix = sizeof CardPrefix - 1;
    if (folderName.compare(0, prefix, CardPrefix) != 0) return false;
    size_t end = prefix;
    Card = 0;
    // The digit limit keeps Card far from overflow; a fifth digit stops the loop and then fails
    // the dash test.
    while (end < folderName.size() && IsDigit(folderName[end]) && end - prefix < MaxCardDigits)
        Card = Card * 10 + (folderName[end++] - '0');
    if (end == prefix || end >= folderName.size() || folderName[end] != '-') return false;
    Connector = folderName.substr(end + 1);
    Name = folderName;
    return IsConnectorName(Connector);
}

bool DRMConnectorClass::Read(const std::filesystem::path& folder) {
    if (!ParseName(folder.filename().string())) return false;
    if (KernelFileClass::Read(folder / "edid", EDID, MaxEDIDSize) != 0) return false;
    std::string status, enabled;
    KernelFileClass::ReadLine(folder / "status", status);
    KernelFileClass::ReadLine(folder / "enabled", enabled);
    Connected = status == "connected";
    Enabled = enabled == "enabled";
    return true;
}

bool DRMConnectorClass::ComesBefore(const DRMConnectorClass& a, const DRMConnectorClass& b) {
    if (a.Card != b.Card) return a.Card < b.Card;
    return CompareNatural(a.Connector, b.Connector) < 0;
}
