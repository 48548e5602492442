/*
 * Splits comma-separated text into rows of cells in one pass from left to right. Parse moves a
 * byte index, a line and a column together, so cells and messages can name their place. An inner
 * loop reads one field, quoted or plain, and the code after it lets a comma continue the row or a
 * line end close it. Malformed quoting stops the pass at once, and rows already read stay in the
 * output.
 */
#include "tools/tablec/CsvReader.h"

namespace Tarvel {
namespace {

std::string Where(int line, int column) { return std::to_string(line) + ":" + std::to_string(column) + ": "; }

}  // namespace

bool CsvReader::Parse(std::string_view text, std::vector<CsvRow>& rows, std::string& error) {
    // Dropped before counting starts, so the first header cell holds just its name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    rows.clear();
    size_t i = 0;
    int line = 1, column = 1;
    auto advance = [&](size_t n = 1) {
        for (size_t k = 0; k < n; ++k, ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                ++column;  // count characters, not UTF-8 continuation bytes
            }
        }
    };
    // A row ends at LF, at CRLF, or at a CR that is the last byte of the text (a CRLF line cut before its LF).
    auto atRowEnd = [&] {
        // The size test comes first because it guards text[i]. A CR elsewhere stays in the field
        // as ordinary text.
        return i >= text.size() || text[i] == '\n' || text.substr(i, 2) == "\r\n" || text.substr(i) == "\r";
    };

    CsvRow row;
    while (i < text.size()) {
        CsvCell cell{{}, line, column};
        bool quoted = text[i] == '"';
        if (quoted) {
            advance();
            while (true) {
                if (i >= text.size()) {
                    error = Where(cell.line, cell.column) + "a quoted field has no closing quote";
                    return false;
                }
                if (text[i] == '"') {
                    // A doubled quote stands for one: "a""b" in the file gives a"b.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell.text += '"';
                        advance(2);
                        continue;
                    }
                    advance();
                    break;
                }
                cell.text += text[i];
                advance();
            }
            if (!atRowEnd() && text[i] != ',') {
                error = Where(line, column) + "text after the closing quote of a field";
                return false;
            }
        } else {
            while (!atRowEnd() && text[i] != ',') {
                if (text[i] == '"') {
                    error = Where(line, column) + "a quote inside a field that does not start with a quote";
                    return false;
                }
                cell.text += text[i];
                advance();
            }
        }
        row.push_back(std::move(cell));
        if (i < text.size() && text[i] == ',') {
            advance();
            // For "a," the row gets two cells, a and an empty one.
            if (atRowEnd()) row.push_back(CsvCell{{}, line, column});  // a trailing comma ends in an empty field
            else continue;
        }
        // End of the row.
        bool blank = row.size() == 1 && row[0].text.empty() && !quoted;
        // A line holding just "" is kept as a row with one empty cell.
        if (!blank) rows.push_back(std::move(row));
        row.clear();
        if (i < text.size()) advance(text.substr(i, 2) == "\r\n" ? 2 : 1);
    }
    return true;
}

}  // namespace Tarvel
