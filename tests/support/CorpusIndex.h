#pragma once

#include <map>
#include <string>
#include <vector>

#include "TestCorpus.h"

// One row of the corpus's index.tsv, its columns by the names of the header row.
struct CorpusIndexRow {
    std::map<std::string, std::string> Columns;

    // The value of the column; empty when the row has none.
    const std::string& Get(const std::string& column) const;
    // The value split at its commas; empty for an empty value.
    std::vector<std::string> GetList(const std::string& column) const;
    bool HasFlag(const std::string& flag) const;
};

// Every row of index.tsv in file order; empty when the corpus is absent.
const std::vector<CorpusIndexRow>& CorpusIndexRows();
// The corpus EDID of that file name, or nullptr.
const CorpusEdid* FindCorpusEdid(const std::string& name);
