#pragma once

#include <fmt/core.h>

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace topsy::bake {

/// Where an author should look for a fault.
struct Place {
    std::filesystem::path file;
    int line = 0;  ///< Counted from 1; 0 when unknown.
};

/// Abandons the current job with an error that reads `path:line: message`.
template <typename... Args>
[[noreturn]] void Fail(const Place& place, fmt::format_string<Args...> message, Args&&... args) {
    const std::string line = place.line > 0 ? fmt::format(":{}", place.line) : "";
    throw std::runtime_error(
        fmt::format("{}{}: {}", place.file.string(), line, fmt::format(message, std::forward<Args>(args)...)));
}

}  // namespace topsy::bake
