/*
 * Loads the tab-separated corpus index once and answers questions about its rows by column name.
 * The header line gives the names under which the fields of later lines are stored, and list
 * columns are split again at commas. FindCorpusEdid leads from a file name to the EDID bytes held
 * by the corpus loader.
 */
#include "CorpusIndex.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, separator)) fields.push_back(field);
    // getline yields no field after a final separator, so it is added here: "a," gives "a" and an
    // empty field, while empty text gives no field.
    if (!text.empty() && text.back() == separator) fields.emplace_back();
    return fields;
}

std::vector<CorpusIndexRow> LoadIndex() {
    std::vector<CorpusIndexRow> rows;
    std::ifstream in(std::filesystem::path(CorpusDir()) / "index.tsv");
    std::string line;
    if (!std::getline(in, line)) return rows;
    const std::vector<std::string> header = Split(line, '\t');
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = Split(line, '\t');
        CorpusIndexRow row;
        // A short row leaves its last columns unset, and Get then returns an empty string; surplus
        // fields are dropped.
        for (size_t i = 0; i < header.size() && i < fields.size(); i++) row.Columns[header[i]] = fields[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

const std::string& CorpusIndexRow::Get(const std::string& column) const {
    // Static because Get returns a reference that must outlive the call.
    static const std::string none;
    const auto found = Columns.find(column);
    return found == Columns.end() ? none : found->second;
}

std::vector<std::string> CorpusIndexRow::GetList(const std::string& column) const {
    const std::string& value = Get(column);
    return value.empty() ? std::vector<std::string>() : Split(value, ',');
}

bool CorpusIndexRow::HasFlag(const std::string& flag) const {
    const std::vector<std::string> flags = GetList("flags");
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

const std::vector<CorpusIndexRow>& CorpusIndexRows() {
    static const std::vector<CorpusIndexRow> rows = LoadIndex();
    return rows;
}

const CorpusEdid* FindCorpusEdid(const std::string& name) {
    const std::vector<CorpusEdid>& edids = CorpusEdids();
    // The binary search relies on CorpusEdids being sorted by name.
    const auto found =
        std::lower_bound(edids.begin(), edids.end(), name,
                         [](const CorpusEdid& edid, const std::string& n) { return edid.Name < n; });
    return found != edids.end() && found->Name == name ? &*found : nullptr;
}
