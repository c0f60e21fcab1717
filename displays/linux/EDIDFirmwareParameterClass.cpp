#include "EDIDFirmwareParameterClass.h"

#include <sstream>

#include "KernelCommandLineClass.h"

namespace {

constexpr const char* BuiltInEDIDs[] = {
    "edid/800x600.bin",   "edid/1024x768.bin",  "edid/1280x1024.bin",
    "edid/1600x1200.bin", "edid/1680x1050.bin", "edid/1920x1080.bin",
};

// Set by its own module after drm's, so that it wins over drm.edid_firmware.
constexpr const char* DeprecatedName = "drm_kms_helper.edid_firmware";

std::vector<std::string> SplitAtCommas(const std::string& value) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t comma; (comma = value.find(',', start)) != std::string::npos; start = comma + 1)
        items.push_back(value.substr(start, comma - start));
    items.push_back(value.substr(start));
    return items;
}

// The connector part of an entry CONNECTOR:FILE; false for an entry without one.
bool GetConnector(const std::string& item, std::string& connector) {
    const size_t colon = item.find(':');
    if (colon == std::string::npos) return false;
    connector = item.substr(0, colon);
    return true;
}

bool HasBlank(const std::string& text) { return text.find_first_of(" \t\n\v\f\r") != std::string::npos; }

}  // namespace

bool EDIDFirmwareParameterClass::ParseCommandLine(const std::string& commandLine) {
    const KernelCommandLineClass::Parameter* found = nullptr;
    const KernelCommandLineClass::Parameter* deprecated = nullptr;
    const std::vector<KernelCommandLineClass::Parameter> parameters =
        KernelCommandLineClass::Split(commandLine);
    for (const KernelCommandLineClass::Parameter& parameter : parameters) {
        if (!parameter.HasValue) continue;
        if (KernelCommandLineClass::IsNamed(parameter.Name, Name)) found = &parameter;
        if (KernelCommandLineClass::IsNamed(parameter.Name, DeprecatedName)) deprecated = &parameter;
    }
    if (deprecated != nullptr) found = deprecated;
    SetValue(found != nullptr ? found->Value : "", found != nullptr ? found->Text : "");
    Deprecated = deprecated != nullptr;
    return found != nullptr;
}

void EDIDFirmwareParameterClass::SetValue(const std::string& value, const std::string& text,
                                          Setting setting) {
    Value = value;
    Deprecated = false;
    FileSetting = std::move(setting);
    Items = value.empty() ? std::vector<std::string>() : SplitAtCommas(value);
    Text = text.empty() ? Format(Items) : text;
}

// drm_edid_load_firmware: the entries in order, up to the first whose connector begins the name.
std::string EDIDFirmwareParameterClass::Find(const std::vector<std::string>& items,
                                             const std::string& connector, bool& named) {
    named = false;
    const std::string* fallback = nullptr;
    const std::string* file = nullptr;
    std::string entryConnector;
    for (const std::string& item : items) {
        if (GetConnector(item, entryConnector)) {
            if (connector.compare(0, entryConnector.size(), entryConnector) != 0) continue;
            named = true;
            file = &item;
            break;
        }
        if (!item.empty()) fallback = &item;
    }
    std::string name;
    if (file != nullptr)
        name = file->substr(file->find(':') + 1);
    else if (fallback != nullptr)
        name = *fallback;
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

std::string EDIDFirmwareParameterClass::Find(const std::string& connector, bool& named) const {
    return Find(Items, connector, named);
}

// Quoted as the command line needs it when it holds a blank.
std::string EDIDFirmwareParameterClass::Format(const std::vector<std::string>& items) {
    if (items.empty()) return "";
    std::string value;
    for (size_t i = 0; i < items.size(); i++) value += (i > 0 ? "," : "") + items[i];
    return std::string(Name) + "=" + (HasBlank(value) ? "\"" + value + "\"" : value);
}

std::vector<std::string> EDIDFirmwareParameterClass::Except(const std::string& connector) const {
    std::vector<std::string> items;
    std::string entryConnector;
    for (const std::string& item : Items)
        if (!GetConnector(item, entryConnector) || entryConnector != connector) items.push_back(item);
    return items;
}

// The latest place where the entry gives connector its file and changes the fewest of the others.
std::string EDIDFirmwareParameterClass::With(const std::string& connector, const std::string& file,
                                             const std::vector<std::string>& others) const {
    const std::vector<std::string> rest = Except(connector);
    std::vector<std::string> best;
    size_t bestChanged = others.size() + 1;
    for (size_t at = rest.size() + 1; at-- > 0;) {
        std::vector<std::string> items = rest;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), connector + ":" + file);
        bool named;
        if (Find(items, connector, named) != file || !named) continue;
        size_t changed = 0;
        for (const std::string& other : others) {
            bool before, after;
            if (Find(Items, other, before) != Find(items, other, after)) changed++;
        }
        if (changed < bestChanged) {
            best = items;
            bestChanged = changed;
        }
    }
    return Format(best);
}

std::string EDIDFirmwareParameterClass::Without(const std::string& connector) const {
    return Format(Except(connector));
}

bool EDIDFirmwareParameterClass::IsBuiltIn(const std::string& file) {
    for (const char* builtIn : BuiltInEDIDs)
        if (file == builtIn) return true;
    return false;
}

bool EDIDFirmwareParameterClass::IsLoadable(const std::string& file) {
    if (file.empty()) return false;
    std::istringstream parts(file);
    for (std::string part; std::getline(parts, part, '/');)
        if (part == "..") return false;
    return true;
}
