#include "tools/tablec/CsvReader.h"

#include <gtest/gtest.h>

namespace Tarvel {
namespace {

std::vector<std::vector<std::string>> Texts(const std::vector<CsvRow>& rows) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : rows) {
        out.emplace_back();
        for (const auto& cell : row) out.back().push_back(cell.text);
    }
    return out;
}

TEST(CsvReader, ACarriageReturnBeforeTheEndOfTheTextEndsTheRow) {
    // An editor that writes CRLF line ends may leave the last line with its CR and without the LF.
    struct EndCase { const char* text; std::vector<std::vector<std::string>> rows; };
    std::vector<EndCase> cases{
        {"a,b\r\n1,2\r", {{"a", "b"}, {"1", "2"}}},
        {"a,b\r\n1,\"2\"\r", {{"a", "b"}, {"1", "2"}}},
        {"a,b\r\n1,\r", {{"a", "b"}, {"1", ""}}},
        {"a,b\r", {{"a", "b"}}},
        {"a,b\r\n\r", {{"a", "b"}}},
    };
    for (const auto& c : cases) {
        std::vector<CsvRow> rows;
        std::string error;
        EXPECT_TRUE(CsvReader::Parse(c.text, rows, error)) << c.text << ": " << error;
        EXPECT_EQ(Texts(rows), c.rows) << c.text;
    }
}

}  // namespace
}  // namespace Tarvel
