#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace topsy {

/// The bytes of a file, or nothing when it cannot be read to its end.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
/// The same into `bytes`, whose room is kept for the next file; false, with `bytes` unspecified, if it cannot be read.
bool ReadFileInto(const std::filesystem::path& path, std::string& bytes);

/// Replaces a file, making its folders as needed. Whatever goes wrong, a kill or a power cut included, the path then
/// holds either all of the old bytes or all of the new.
[[nodiscard]] std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace topsy
