#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace topsy {

/// Comma-separated cells, one row a line. A cell may be quoted, and then holds commas, line breaks and doubled quotes.
struct CSVReader {
    static std::vector<std::vector<std::string>> ParseFromString(std::string_view text);
};

}  // namespace topsy
