#pragma once
// Comma-separated text as RFC 4180 writes it: fields split at ",", rows at line ends (LF or CRLF, or a CR ending
// the text); a field in double quotes may hold commas, line ends and doubled quotes. Every cell keeps where it
// starts, for messages.
#include <string>
#include <string_view>
#include <vector>

namespace Tarvel {

struct CsvCell {
    std::string text;
    int line = 0;    // 1-based
    int column = 0;  // 1-based, in characters of the line
};
using CsvRow = std::vector<CsvCell>;

class CsvReader {
public:
    // The rows of text (a leading UTF-8 byte-order mark is skipped, empty lines are left out). False with a
    // "line:column: reason" message on malformed quoting.
    static bool Parse(std::string_view text, std::vector<CsvRow>& rows, std::string& error);
};

}  // namespace Tarvel
