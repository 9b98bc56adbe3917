/*
 * Splits CSV text into rows of cells in one pass, gathering characters in a cell that a comma, a
 * line break or the end of the text closes. Carriage returns are dropped, even inside quotes. A
 * blank line gives a row with one empty cell.
 */
#include "services/language/csv_reader.h"

#include <utility>

namespace topsy {

std::vector<std::vector<std::string>> CSVReader::ParseFromString(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    bool cellPending = false;
    const auto endCell = [&] {
        row.push_back(std::exchange(cell, {}));
        quoted = false;
        cellPending = false;
    };
    const auto endRow = [&] {
        rows.push_back(row);
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool last = i + 1 == text.size();
        if (c == '\r') continue;
        if (c == '"') {
            if (!quoted) {
                quoted = true;
                cellPending = true;
                continue;
            }
            // A doubled quote inside quotes stands for one: "a""b" gives a"b.
            if (!last && text[i + 1] == '"') {
                cell += '"';
                ++i;
                continue;
            }
            if (last) {
                endCell();
                endRow();
                continue;
            }
            quoted = false;
            continue;
        }
        if (!quoted && (c == ',' || c == '\n')) {
            endCell();
            if (c == '\n') endRow();
            continue;
        }
        cell += c;
        cellPending = true;
    }
    // Flushes a last line that has no line break. The row test covers a trailing comma: "a," gives
    // "a" and an empty cell.
    if (cellPending || !row.empty()) {
        endCell();
        endRow();
    }
    return rows;
}

}  // namespace topsy
