/*
 * Cuts text into views and reads numbers strictly. Words filters what Split returns, so the text
 * must outlive the pieces of both.
 */
#include "bake/text.h"

#include <charconv>
#include <cmath>

namespace topsy::bake {

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (true) {
        const std::size_t end = text.find_first_of(separators);
        // Without a further separator this takes the rest, so "a,,b" gives "a", "" and "b", and an
        // empty text gives one empty piece.
        pieces.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string_view> Words(std::string_view text, std::string_view separators) {
    auto words = Split(text, separators);
    std::erase(words, std::string_view{});
    return words;
}

std::optional<double> ParseNumber(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // from_chars also reads "inf" and "nan", and stops early in "12px".
    if (error != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace topsy::bake
