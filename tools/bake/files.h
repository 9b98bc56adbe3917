#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bake/hash.h"

namespace topsy::bake {

/// A file that an author wrote.
struct Source {
    std::filesystem::path file;
    std::string name;  ///< The path below the folder searched, without the extension: `gui/dock`.
};

/// The files with this extension anywhere below `folder`, sorted by name. An absent folder has none.
std::vector<Source> FindSources(const std::filesystem::path& folder, std::string_view extension);

std::string ReadFile(const std::filesystem::path& file);

/// Reads piece by piece, which for a large file is quicker than holding all of it.
Hash HashFile(const std::filesystem::path& file);

/// Also makes the folders that lead to `file`.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace topsy::bake
