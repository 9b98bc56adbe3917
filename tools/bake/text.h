#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace topsy::bake {

inline constexpr std::string_view kWhitespace = " \t\r\n";

/// The pieces of `text` between any of the `separators`, empty ones included. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);

/// Like Split, without the empty pieces.
std::vector<std::string_view> Words(std::string_view text, std::string_view separators = kWhitespace);

/// Nothing unless the whole of `text` is one finite number.
std::optional<double> ParseNumber(std::string_view text);

/// The values that an author may give a number, ends included.
struct Range {
    double min = 0;
    double max = 0;

    bool Contains(double value) const { return min <= value && value <= max; }
};

}  // namespace topsy::bake
