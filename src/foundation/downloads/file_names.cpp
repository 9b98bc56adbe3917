/*
 * Escapes a text byte by byte into a single path component and joins it to a folder. Bad lengths
 * surface as std::invalid_argument, which LoadPersistentImage catches to answer null.
 */
#include "foundation/downloads/file_names.h"

#include <fmt/core.h>

#include <stdexcept>

namespace topsy {
namespace {

constexpr std::size_t kLongestName = 200;  // bytes; file systems allow 255, and a ".tmp" ending is added on writing

bool KeptAsItIs(unsigned char c) {
    if (c >= 0x80) return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view(" -_.()+,'!&~=@[]{};#$").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string PathComponent(std::string_view text) {
    if (text.empty()) throw std::invalid_argument("an empty name cannot be a file name");
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A dot is escaped only in first place: ".." becomes "%2E.", while "a.png" stays as it is.
        if (KeptAsItIs(c) && !(i == 0 && c == '.')) {
            name += static_cast<char>(c);
        } else {
            name += fmt::format("%{:02X}", c);
        }
    }
    // Measured after escaping, when one byte may have become three: a text of 67 slashes gives 201
    // bytes and throws.
    if (name.size() > kLongestName) {
        throw std::invalid_argument(fmt::format("a name of {} bytes is too long for a file name", name.size()));
    }
    return name;
}

std::filesystem::path FileIn(const std::filesystem::path& folder, std::string_view fileName) {
    return folder / PathComponent(fileName);
}

}  // namespace topsy
