#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>

namespace topsy::bake {

using Hash = std::size_t;

/// Hashes a sequence of strings and numbers. Every run of one build of the tool gives the same result.
template <typename... Parts>
Hash HashOf(const Parts&... parts) {
    std::string joined;
    ((joined += fmt::format("{},", std::hash<Parts>{}(parts))), ...);
    return std::hash<std::string>{}(joined);
}

}  // namespace topsy::bake
