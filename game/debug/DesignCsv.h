#pragma once
// The tables the design tools write: a header of the record's fields in declaration order, then one line per
// record, values joined by ",". A value holding ",", ";", a quote or a line break is quoted, its quotes doubled,
// so every spreadsheet reads the file back as written. Numbers have one text form on every machine (a point for
// the decimals, the shortest form that reads back the same: 3 is "3"). Files go to the "design" folder of the
// player's data folder, written whole or not at all.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace Tarvel {

class DesignCsv {
public:
    static std::string Quote(std::string_view value);
    static std::string Number(double value);
    // "0.00": two decimals, rounded.
    static std::string Fixed2(double value);
    // A value of one field in its text form: numbers as Number, bools "True"/"False", enums by member name, lists
    // with ";" between items, a record of one field as that field.
    static std::string Text(engine::FieldRef ref);

    // The header line of a record type.
    template <class R>
    static std::string Header() {
        R r;
        return Line(Names(r));
    }
    template <class R>
    static std::string Table(std::vector<R>& rows) {
        std::string out = Header<R>();
        for (R& r : rows) out += "\n" + Line(Values(r));
        return out;
    }
    // Where a file of that name goes, the folder made when missing.
    static std::filesystem::path PathFor(std::string_view fileName);
    // Writes `text` to the file named `fileName` in the design folder; false (logged) when it failed.
    static bool Write(std::string_view fileName, std::string_view text);
    template <class R>
    static bool Write(std::string_view fileName, std::vector<R>& rows) {
        return Write(fileName, Table(rows));
    }

private:
    static std::string Line(const std::vector<std::string>& cells);
    struct Collector : engine::FieldVisitor {
        bool values = false;
        std::vector<std::string> cells;
        void OnField(const char* name, engine::FieldRef ref, engine::FieldFlags) override {
            cells.push_back(values ? Text(ref) : std::string(name));
        }
    };
    template <class R>
    static std::vector<std::string> Names(R& r) {
        Collector c;
        r.Visit(c);
        return c.cells;
    }
    template <class R>
    static std::vector<std::string> Values(R& r) {
        Collector c;
        c.values = true;
        r.Visit(c);
        return c.cells;
    }
};

}  // namespace Tarvel
