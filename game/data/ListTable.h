#pragma once
// A packaged table that is a list of rows: its stored class name, its rows, and the first-match and filter scans
// its lookups are made of.
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace Tarvel {

// A class name given as a template argument: ListTable<EffectRecord, "Tarvel.EffectTable">.
template <size_t N>
struct TableName {
    constexpr TableName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view View() const { return {chars, N - 1}; }
    char chars[N];
};

// The stored form is the list alone; a table with more serialized fields declares its own Visit, visits them, and
// then calls ListTable::Visit.
template <class Row, TableName Name>
struct ListTable {
    static constexpr std::string_view TypeName = Name.View();
    using ListElement = Row;

    void Visit(engine::FieldVisitor& v) { v.ListBase(items); }

    // The first row that `match` accepts, or null.
    template <class Match>
    const Row* First(Match match) const {
        for (auto& row : items)
            if (match(row)) return &row;
        return nullptr;
    }
    // Copies of the rows that `match` accepts, in table order.
    template <class Match>
    std::vector<Row> Where(Match match) const {
        std::vector<Row> rows;
        for (auto& row : items)
            if (match(row)) rows.push_back(row);
        return rows;
    }

    std::vector<Row> items;
};

}  // namespace Tarvel
