#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace topsy {

/// The bytes of a file, or nothing when it cannot be read to its end.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// A file's bytes, mapped into memory for as long as this lives rather than copied: a large file so read takes no room
/// that outlasts it. Empty when the file cannot be mapped or is empty.
class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const std::filesystem::path& path);
    MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }
    MappedFile& operator=(MappedFile&& other) noexcept;
    ~MappedFile();

    std::string_view Bytes() const { return {static_cast<const char*>(start_), size_}; }

private:
    void* start_ = nullptr;
    std::size_t size_ = 0;
};

/// Replaces a file, making its folders as needed. Whatever goes wrong, a kill or a power cut included, the path then
/// holds either all of the old bytes or all of the new.
[[nodiscard]] std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace topsy
