#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace topsy {

/// The folders beside the executable that hold the shipped resources.
std::vector<std::filesystem::path> BundledResources();

/// How a run is set up. A host fills in what is left empty.
struct Options {
    PixelSize size{1280, 720};
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataFolder;
    /// A file in an earlier folder hides one of the same name in a later folder.
    std::vector<std::filesystem::path> resourceFolders = BundledResources();
    std::string language;  ///< By its English name.
};

}  // namespace topsy
