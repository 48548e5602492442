#pragma once
// Compiles a table authored as CSV into its packaged MS-NRBF resource. The header row names the record's stored
// fields in their stored order; each further row is one record. Cells: numbers in "." notation, bools as
// true/false or 1/0, enumerations by member name or number, QuorValue cells as their text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace Tarvel {

class TableCompiler {
public:
    // The table class of a resource name under "Binary/Tables/" ("Tower", "SkillCreep", "Levels/level_0007");
    // null for a name that no table has.
    static const engine::TypeDesc* TableTypeFor(std::string_view tableName);

    // The stream of the table, or false with a "file:line:column: reason" message.
    static bool Compile(std::string_view tableName, std::string_view csvText, std::string_view fileName,
                        std::vector<uint8_t>& out, std::string& error);

    // The CSV text of a table value of `type`: the header of the record's stored fields, then one row per
    // record; compiling it again gives the same table.
    static bool Export(const engine::TypeDesc& type, const void* table, std::string& csv, std::string& error);
    // The CSV text of a packaged table stream.
    static bool Decompile(std::string_view tableName, const std::vector<uint8_t>& stream, std::string& csv,
                          std::string& error);

    // Fills a table value of `type` from CSV text (the step before encoding).
    static bool Fill(const engine::TypeDesc& type, void* table, std::string_view csvText, std::string_view fileName,
                     std::string& error);
};

}  // namespace Tarvel
