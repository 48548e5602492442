/*
 * Turns record fields into text cells, joins the cells into lines and writes the finished table
 * under the data folder. Text works from a value's type descriptor and calls itself for list
 * items; a record goes through a Collector, whose OnField calls Text again for its fields. Quoting
 * happens last, in Line, so Text's results are still raw. No state is kept between calls.
 */
#include "game/debug/DesignCsv.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"

namespace Tarvel {

std::string DesignCsv::Quote(std::string_view value) {
    // The ";" counts as special because Text joins list items with it, so a cell such as 1;2 comes
    // out in quotes. A value like a"b becomes "a""b".
    if (value.find_first_of(",;\"\r\n") == std::string_view::npos) return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string DesignCsv::Number(double value) {
    // NaN and the infinities are settled first, as to_chars would spell them "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Fixed notation has no exponent: the largest double has 309 digits before the point and the
    // smallest 324 decimals, so the buffer must be this long.
    char buf[512];
    // Floats print as the float they are (0.1f is "0.1", not its double's digits).
    const float f = float(value);
    auto res = double(f) == value ? std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed)
                                  : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc()) return std::to_string(value);
    return std::string(buf, res.ptr);
}

std::string DesignCsv::Fixed2(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    return std::string(buf, res.ptr);
}

std::string DesignCsv::Text(engine::FieldRef ref) {
    using engine::FieldKind;
    const engine::TypeDesc& t = *ref.type;
    switch (t.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(ref.ptr) ? "True" : "False";
        case FieldKind::Int32: return std::to_string(*static_cast<const int32_t*>(ref.ptr));
        case FieldKind::Int64: return std::to_string(*static_cast<const int64_t*>(ref.ptr));
        case FieldKind::Float: return Number(*static_cast<const float*>(ref.ptr));
        case FieldKind::Double: return Number(*static_cast<const double*>(ref.ptr));
        case FieldKind::String: return *static_cast<const std::string*>(ref.ptr);
        case FieldKind::Enum: {
            // A value without a matching name, or an enum without a name table, falls back to its
            // number, so the cell still tells what was stored.
            const int32_t v = t.getEnum(ref.ptr);
            if (t.enumNames)
                for (auto& [name, value] : t.enumNames())
                    if (value == v) return std::string(name);
            return std::to_string(v);
        }
        case FieldKind::List: {
            std::string out;
            const size_t n = t.count(ref.ptr);
            // Nested lists come out flat: {1,2} and {3} read "1;2;3". An empty list gives an empty
            // cell.
            for (size_t i = 0; i < n; ++i) {
                if (i) out += ";";
                out += Text({t.at(ref.ptr, i), t.elem});
            }
            return out;
        }
        case FieldKind::Record: {
            Collector c;
            // Without this flag the Collector would gather field names instead of their values.
            c.values = true;
            if (t.visit) t.visit(ref.ptr, c);
            std::string out;
            for (size_t i = 0; i < c.cells.size(); ++i) out += (i ? ";" : "") + c.cells[i];
            return out;
        }
        // An unsupported kind still yields a cell, an empty one, which keeps the row in step with
        // the header.
        default: return "";
    }
}

std::string DesignCsv::Line(const std::vector<std::string>& cells) {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) out += ",";
        out += Quote(cells[i]);
    }
    return out;
}

std::filesystem::path DesignCsv::PathFor(std::string_view fileName) {
    std::filesystem::path dir = engine::DataFolder::Root() / "design";
    // With an error code the call does not throw, and a folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Folders in the given name are dropped: "a/b.csv" ends up as "b.csv" directly in the design
    // folder.
    return dir / std::filesystem::path(fileName).filename();
}

bool DesignCsv::Write(std::string_view fileName, std::string_view text) {
    const std::filesystem::path path = PathFor(fileName);
    std::string error;
    if (!engine::WriteFileAtomic(path, text, &error)) {
        engine::Log::Error("Design table " + path.string() + " was not written: " + error);
        return false;
    }
    engine::Log::Info("Design table written: " + path.string());
    return true;
}

}  // namespace Tarvel
