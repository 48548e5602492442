#include "tools/tablec/TableCompiler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <utility>

#include "engine/nrbf/Nrbf.h"
#include "game/data/QuorExtensions.h"
#include "game/data/Tables.h"
#include "tools/tablec/CsvReader.h"

namespace Tarvel {
namespace {

using engine::FieldKind;
using engine::FieldRef;
using engine::TypeDesc;

// The stored fields of one record, in stored order (a base record's fields follow where its Visit calls them).
class FieldCollector : public engine::FieldVisitor {
public:
    // The name is copied, while the ref points into the visited record.
    void OnField(const char* name, FieldRef ref, engine::FieldFlags flags) override {
        if (!engine::HasFlag(flags, engine::FieldFlags::NotStored)) fields.emplace_back(name, ref);
    }
    // Called for a record that is a list; for others listBase.ptr stays null, which Fill and
    // Export report as "is not a table".
    void OnListBase(FieldRef items) override { listBase = items; }

    std::vector<std::pair<std::string, FieldRef>> fields;
    FieldRef listBase;
};

// The refs point into the given record, so they may be used only while that record lives and stays
// in place.
std::vector<std::pair<std::string, FieldRef>> FieldsOf(FieldRef record) {
    FieldCollector c;
    engine::VisitRecord(record, c);
    // The explicit move is needed: a member of a local object would otherwise be copied on return.
    return std::move(c.fields);
}

// A record of one text field (QuorValue): its cell is that text.
FieldRef SingleTextField(FieldRef ref) {
    // An empty FieldRef means no match, and CellKindSupported tests for it through its null ptr. A
    // record with two fields, or with one field that is not a string, gives that result.
    if (ref.type->kind != FieldKind::Record) return {};
    auto fields = FieldsOf(ref);
    if (fields.size() == 1 && fields[0].second.type->kind == FieldKind::String) return fields[0].second;
    return {};
}

// Guards SetCell and CellText, whose Record cases use the pointer from SingleTextField without
// testing it. Fill and Export therefore run this over all columns before they touch a cell.
bool CellKindSupported(FieldRef ref) {
    switch (ref.type->kind) {
        case FieldKind::Bool:
        case FieldKind::Int32:
        case FieldKind::Int64:
        case FieldKind::Float:
        case FieldKind::Double:
        case FieldKind::String:
        case FieldKind::Enum: return true;
        case FieldKind::Record: return SingleTextField(ref).ptr != nullptr;
        default: return false;
    }
}

std::string KindName(const TypeDesc& t) {
    switch (t.kind) {
        case FieldKind::Bool: return "a bool (true, false, 1 or 0)";
        case FieldKind::Int32: return "an int";
        case FieldKind::Int64: return "a 64-bit int";
        case FieldKind::Float: return "a float";
        case FieldKind::Double: return "a number";
        case FieldKind::Enum: return "a member of " + std::string(t.name);
        // Strings and one-text records end up here, but SetCell accepts any text for them, so Fill
        // has no mismatch to report.
        default: return "a value";
    }
}

// Compares byte by byte. The casts are needed because tolower is undefined for negative char
// values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Sets one field from its cell text; false when the text is not of the field's kind.
bool SetCell(FieldRef ref, const std::string& text) {
    // A number that does not parse leaves the field as it was. Text goes in unchanged, so an empty
    // cell is a valid string but not a valid bool.
    switch (ref.type->kind) {
        case FieldKind::Bool: {
            bool v;
            if (EqualsIgnoreCase(text, "true") || text == "1") v = true;
            else if (EqualsIgnoreCase(text, "false") || text == "0") v = false;
            else return false;
            *static_cast<bool*>(ref.ptr) = v;
            return true;
        }
        case FieldKind::Int32: {
            auto v = QuorExtensions::ParseInt(text);
            if (v) *static_cast<int32_t*>(ref.ptr) = *v;
            return v.has_value();
        }
        case FieldKind::Int64: {
            auto v = QuorExtensions::ParseInt64(text);
            if (v) *static_cast<int64_t*>(ref.ptr) = *v;
            return v.has_value();
        }
        case FieldKind::Float: {
            auto v = QuorExtensions::ParseFloat(text);
            if (v) *static_cast<float*>(ref.ptr) = *v;
            return v.has_value();
        }
        case FieldKind::Double: {
            auto v = QuorExtensions::ParseDouble(text);
            if (v) *static_cast<double*>(ref.ptr) = *v;
            return v.has_value();
        }
        case FieldKind::String: *static_cast<std::string*>(ref.ptr) = text; return true;
        case FieldKind::Enum: {
            // Names are tried first and must match in case, unlike true and false. Text that
            // matches no name is read as an int, and that number is not checked against the named
            // values, so a value without a name can still be written.
            if (ref.type->enumNames) {
                for (auto [name, value] : ref.type->enumNames()) {
                    if (name == text) {
                        ref.type->setEnum(ref.ptr, value);
                        return true;
                    }
                }
            }
            auto v = QuorExtensions::ParseInt(text);
            if (v) ref.type->setEnum(ref.ptr, *v);
            return v.has_value();
        }
        case FieldKind::Record: *static_cast<std::string*>(SingleTextField(ref).ptr) = text; return true;
        default: return false;
    }
}

// The cell text of one field: the form SetCell reads back to the same value.
std::string CellText(FieldRef ref) {
    // Fixed notation needs room: the largest double has 309 digits before the point, and the
    // smallest ones need more than 320 decimals. 400 bytes hold both with a sign, so the result
    // code is not tested.
    char buf[400];
    switch (ref.type->kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(ref.ptr) ? "true" : "false";
        case FieldKind::Int32: return std::to_string(*static_cast<const int32_t*>(ref.ptr));
        case FieldKind::Int64: return std::to_string(*static_cast<const int64_t*>(ref.ptr));
        case FieldKind::Float: {
            // Without a precision, to_chars writes the fewest digits that read back to the same
            // float, so 0.1f becomes 0.1 and not 0.100000001. The fixed format keeps exponents out
            // of the cells.
            auto r = std::to_chars(buf, buf + sizeof buf, *static_cast<const float*>(ref.ptr), std::chars_format::fixed);
            return std::string(buf, r.ptr);
        }
        case FieldKind::Double: {
            auto r = std::to_chars(buf, buf + sizeof buf, *static_cast<const double*>(ref.ptr), std::chars_format::fixed);
            return std::string(buf, r.ptr);
        }
        case FieldKind::String: return *static_cast<const std::string*>(ref.ptr);
        case FieldKind::Enum: {
            const int32_t v = ref.type->getEnum(ref.ptr);
            // When several names share a value, the first one listed is written. A value with no
            // name falls through to its number, which SetCell also takes.
            if (ref.type->enumNames)
                for (auto [name, value] : ref.type->enumNames())
                    if (value == v) return std::string(name);
            return std::to_string(v);
        }
        case FieldKind::Record: return *static_cast<const std::string*>(SingleTextField(ref).ptr);
        default: return "";
    }
}

// A cell quoted when it holds a separator, a quote or a line break, its quotes doubled.
std::string CsvCellText(const std::string& text) {
    // Example: the text a,"b" is written as "a,""b""", which CsvReader turns back into a,"b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Builds the same line:column form as the reader's own messages, with the file name in front.
std::string At(std::string_view file, const CsvCell& cell) {
    return std::string(file) + ":" + std::to_string(cell.line) + ":" + std::to_string(cell.column) + ": ";
}

// Destroys a value made by type->create() on every way out of a function, including the early
// error returns. One Owned per value: a copy would destroy it twice.
struct Owned {
    const TypeDesc* type;
    void* ptr;
    ~Owned() { type->destroy(ptr); }
};

}  // namespace

const engine::TypeDesc* TableCompiler::TableTypeFor(std::string_view tableName) {
    // The compared addresses carry the "Tables/" prefix, so callers pass the name without it.
    auto named = [&](std::string_view address) { return "Tables/" + std::string(tableName) == address; };
    // Any name under these two prefixes gets the spawner type; whether such a level exists is not
    // checked here.
    if (tableName.starts_with("Levels/") || tableName.starts_with("LevelsGauntlet/"))
        return &engine::TypeOf<SpawnerTable>();
    const std::pair<std::string_view, const TypeDesc*> tables[] = {
        {Tables::TowerTableAddress, &engine::TypeOf<TowerTable>()},
        {Tables::EffectTableAddress, &engine::TypeOf<EffectTable>()},
        {Tables::CreepTableAddress, &engine::TypeOf<CreepTable>()},
        {Tables::TowerStarAddress, &engine::TypeOf<TowerStarTable>()},
        {Tables::TowerEvolveAddress, &engine::TypeOf<TowerEvolveTable>()},
        {Tables::SkillAddress, &engine::TypeOf<SkillTable>()},
        {Tables::SkillCreepAddress, &engine::TypeOf<SkillTable>()},
        {Tables::MapTableAddress, &engine::TypeOf<MapTable>()},
        {Tables::GameConfigAddress, &engine::TypeOf<GameConfigTable>()},
        {Tables::PerkTableAddress, &engine::TypeOf<PerkTable>()},
        {Tables::AbilityTableAddress, &engine::TypeOf<AbilityTable>()},
        {Tables::PerkTierTableAddress, &engine::TypeOf<PerkTierTable>()},
        {Tables::MapGauntletTableAddress, &engine::TypeOf<MapTableGauntlet>()},
        {Tables::GameEventsTableAddress, &engine::TypeOf<GameEventsTable>()},
        {Tables::UnlockItemsTableAddress, &engine::TypeOf<UnlockItemTalbe>()},
        {Tables::GameTipsTableAddress, &engine::TypeOf<GameTipTable>()},
    };
    for (auto& [address, type] : tables)
        if (named(address)) return type;
    return nullptr;
}

// The table must already be a constructed value of the given type. Errors up to and including the
// header check leave its records alone; a later error leaves it with the rows read so far, the
// last one perhaps half set. Compile discards its table in that case.
bool TableCompiler::Fill(const TypeDesc& type, void* table, std::string_view csvText, std::string_view fileName,
                         std::string& error) {
    FieldCollector tableFields;
    engine::VisitRecord(FieldRef{table, &type}, tableFields);
    FieldRef items = tableFields.listBase;
    if (!items.ptr) {
        error = std::string(fileName) + ": " + std::string(type.name) + " is not a table";
        return false;
    }
    const TypeDesc& recordType = *items.type->elem;

    std::vector<CsvRow> rows;
    std::string csvError;
    if (!CsvReader::Parse(csvText, rows, csvError)) {
        // The reader's message begins with line:column, so joining it with a colon gives
        // file:line:column.
        error = std::string(fileName) + ":" + csvError;
        return false;
    }
    if (rows.empty()) {
        error = std::string(fileName) + ":1:1: no header row";
        return false;
    }

    // The header names the stored fields of the record, in order.
    Owned probe{&recordType, recordType.create()};
    // Fields are found by visiting a real record, and the table may hold none yet, so a throwaway
    // one is made. It must outlive columns, whose refs point into it.
    auto columns = FieldsOf(FieldRef{probe.ptr, &recordType});
    const CsvRow& header = rows[0];
    // Running to the longer of the two lists lets one loop find both missing and extra columns.
    // With 3 header cells and 5 fields, c = 3 reports the fourth field, placed at the last header
    // cell since there is no cell of its own.
    for (size_t c = 0; c < std::max(header.size(), columns.size()); ++c) {
        if (c >= header.size()) {
            // header.back() is valid because the reader never stores a row without cells.
            error = At(fileName, header.back()) + "the header lacks the column \"" + columns[c].first + "\" of " +
                    std::string(recordType.name);
            return false;
        }
        if (c >= columns.size()) {
            error = At(fileName, header[c]) + "column \"" + header[c].text + "\" is not a field of " +
                    std::string(recordType.name);
            return false;
        }
        // Names must match exactly and in order, because cells are later paired with fields by
        // position alone.
        if (header[c].text != columns[c].first) {
            error = At(fileName, header[c]) + "column " + std::to_string(c + 1) + " is \"" + header[c].text +
                    "\", expected \"" + columns[c].first + "\" (the fields of " + std::string(recordType.name) +
                    " in their stored order)";
            return false;
        }
        if (!CellKindSupported(columns[c].second)) {
            error = At(fileName, header[c]) + "column \"" + columns[c].first + "\" has a type that a cell cannot hold";
            return false;
        }
    }

    // Replaces the old records instead of adding to them. A file with just a header gives an empty
    // table.
    items.type->clear(items.ptr);
    for (size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        // Must precede the cell loop, which indexes row[c] by field number. A trailing comma
        // counts as a cell, so "1,2," under two columns is refused as 3 cells.
        if (row.size() != columns.size()) {
            error = At(fileName, row.front()) + "the row has " + std::to_string(row.size()) + " cells, the header " +
                    std::to_string(columns.size());
            return false;
        }
        size_t n = items.type->count(items.ptr);
        items.type->resize(items.ptr, n + 1);
        FieldRef record{items.type->at(items.ptr, n), &recordType};
        // Collected anew for each record, after the resize, so the refs point into the element
        // just added.
        auto fields = FieldsOf(record);
        for (size_t c = 0; c < fields.size(); ++c) {
            if (!SetCell(fields[c].second, row[c].text)) {
                error = At(fileName, row[c]) + "column \"" + fields[c].first + "\": \"" + row[c].text + "\" is not " +
                        KindName(*fields[c].second.type);
                return false;
            }
        }
    }
    return true;
}

bool TableCompiler::Export(const TypeDesc& type, const void* table, std::string& csv, std::string& error) {
    FieldCollector tableFields;
    // FieldRef takes a mutable pointer, hence the const_cast; the fields are only read here.
    engine::VisitRecord(FieldRef{const_cast<void*>(table), &type}, tableFields);
    FieldRef items = tableFields.listBase;
    if (!items.ptr) {
        error = std::string(type.name) + " is not a table";
        return false;
    }
    const TypeDesc& recordType = *items.type->elem;
    Owned probe{&recordType, recordType.create()};
    auto columns = FieldsOf(FieldRef{probe.ptr, &recordType});
    // Checked on the probe, so an unsupported column is refused even when the table is empty, and
    // before csv is cleared.
    for (auto& [name, ref] : columns)
        if (!CellKindSupported(ref)) {
            error = "column \"" + name + "\" has a type that a cell cannot hold";
            return false;
        }
    csv.clear();
    // The comma goes before each cell but the first; one at the line's end would read back as an
    // extra empty cell.
    for (size_t c = 0; c < columns.size(); ++c) csv += (c ? "," : "") + CsvCellText(columns[c].first);
    csv += "\n";
    const size_t n = items.type->count(items.ptr);
    for (size_t r = 0; r < n; ++r) {
        auto fields = FieldsOf(FieldRef{items.type->at(items.ptr, r), &recordType});
        for (size_t c = 0; c < fields.size(); ++c) csv += (c ? "," : "") + CsvCellText(CellText(fields[c].second));
        csv += "\n";
    }
    return true;
}

bool TableCompiler::Decompile(std::string_view tableName, const std::vector<uint8_t>& stream, std::string& csv,
                              std::string& error) {
    const TypeDesc* type = TableTypeFor(tableName);
    if (!type) {
        error = "no table is named \"" + std::string(tableName) + "\"";
        return false;
    }
    Owned table{type, type->create()};
    // The table is decoded into a temporary value that Owned destroys after Export has copied its
    // text into csv.
    if (!engine::nrbf::ReadObject(stream, *type, table.ptr, error)) return false;
    return Export(*type, table.ptr, csv, error);
}

bool TableCompiler::Compile(std::string_view tableName, std::string_view csvText, std::string_view fileName,
                            std::vector<uint8_t>& out, std::string& error) {
    const TypeDesc* type = TableTypeFor(tableName);
    if (!type) {
        error = std::string(fileName) + ": no table is named \"" + std::string(tableName) + "\"";
        return false;
    }
    Owned table{type, type->create()};
    if (!Fill(*type, table.ptr, csvText, fileName, error)) return false;
    // Assigned only after Fill succeeds, so a failed compile leaves out unchanged.
    out = engine::nrbf::WriteObject(*type, table.ptr);
    return true;
}

}  // namespace Tarvel
