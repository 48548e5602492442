// libFuzzer target: the CSV reader of the table compiler. Every cell must lie inside the text, in order.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tablec/CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Tarvel::CsvRow> rows;
    std::string error;
    bool ok = Tarvel::CsvReader::Parse(text, rows, error);
    if (ok == !error.empty()) std::abort();  // a failure always says why, a success never does
    if (!ok) return 0;
    int line = 0;
    size_t cells = 0;
    for (const auto& row : rows) {
        if (row.empty()) std::abort();
        for (const auto& cell : row) {
            if (cell.line < line || cell.line < 1 || cell.column < 1 || cell.text.size() > size) std::abort();
            line = cell.line;
            ++cells;
        }
    }
    if (cells > size + rows.size()) std::abort();
    return 0;
}
