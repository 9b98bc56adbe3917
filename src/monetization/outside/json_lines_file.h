#pragma once

#include <cstddef>
#include <filesystem>

#include <nlohmann/json_fwd.hpp>

namespace topsy {

/// Appends one JSON object a line to a file of the data folder. When the file would grow over its cap it is moved
/// aside, replacing the one moved aside before, so that the two together hold at most twice the cap. Failures go to
/// the engine's log alone, so that logging them cannot loop back here.
class JsonLinesFile {
public:
    JsonLinesFile(std::filesystem::path path, std::size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

    /// Adds the time, in whole seconds since 1970, as "t".
    void Append(nlohmann::json line);
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::size_t maxBytes_;
    bool failed_ = false;  ///< Said once.
};

}  // namespace topsy
