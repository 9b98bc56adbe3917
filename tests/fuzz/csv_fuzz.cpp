// The language tables' CSV reader, on any text: it never fails, agrees with a plain split where nothing is quoted,
// and reads back any cells that are written quoted.

#include <algorithm>

#include "fuzz_run.h"
#include "services/language/csv_reader.h"
#include "services/language/language_manager.h"

namespace topsy::fuzz {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::vector<std::string> Split(std::string_view text, char at) {
    std::vector<std::string> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t to = text.find(at, from);
        pieces.emplace_back(text.substr(from, to - from));
        if (to == std::string_view::npos) return pieces;
        from = to + 1;
    }
}

/// Without quotes and carriage returns a table is lines of cells; a last line break ends the last row.
Rows PlainRows(std::string_view text) {
    Rows rows;
    std::vector<std::string> lines = Split(text, '\n');
    if (lines.back().empty()) lines.pop_back();
    for (const std::string& line : lines) rows.push_back(Split(line, ','));
    return rows;
}

/// Every cell quoted and its quotes doubled, cells parted by commas and rows by line breaks.
std::string Quoted(const Rows& rows) {
    std::string text;
    for (const auto& row : rows) {
        if (!text.empty()) text += '\n';
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += ',';
            text += '"';
            for (const char c : row[i]) text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
    }
    return text;
}

}  // namespace
}  // namespace topsy::fuzz

void topsy::fuzz::TestOne(std::string_view text) {
    const Rows rows = CSVReader::ParseFromString(text);
    if (text.find_first_of("\"\r") == std::string_view::npos && rows != PlainRows(text)) {
        Fail("a table without quotes is not read as its lines and commas");
    }

    // The same bytes as cells: 0x1e ends a row and 0x1f a cell. Carriage returns are never kept, quoted or not.
    Rows cells;
    std::string kept(text);
    std::erase(kept, '\r');
    if (!kept.empty()) {
        for (const std::string& row : Split(kept, '\x1e')) cells.push_back(Split(row, '\x1f'));
    }
    if (CSVReader::ParseFromString(Quoted(cells)) != cells) Fail("quoted cells are not read back as they were");

    LanguageManager languages;
    languages.Load_CsvFile(text);
}
