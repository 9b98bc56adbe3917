#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/hash.h"

namespace topsy::bake {

struct Options {
    std::filesystem::path content;
    std::filesystem::path out;
    unsigned threads = 1;
    Hash toolHash = 0;  ///< When this changes, everything is baked again.
};

/// Identifies the running executable together with the renderers and instruments that it uses.
Hash ToolHash();

/// Brings `out` up to date with `content`. Returns the errors, each reading `path:line: message`.
[[nodiscard]] std::vector<std::string> Bake(const Options& options);

}  // namespace topsy::bake
