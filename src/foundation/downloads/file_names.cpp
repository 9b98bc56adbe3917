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

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string PathComponent(std::string_view text) {
    if (text.empty()) throw std::invalid_argument("an empty name cannot be a file name");
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (KeptAsItIs(c) && !(i == 0 && c == '.')) {
            name += static_cast<char>(c);
        } else {
            name += fmt::format("%{:02X}", c);
        }
    }
    if (name.size() > kLongestName) {
        throw std::invalid_argument(fmt::format("a name of {} bytes is too long for a file name", name.size()));
    }
    return name;
}

std::filesystem::path FileIn(const std::filesystem::path& folder, std::string_view fileName) {
    return folder / PathComponent(fileName);
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int count = 0;
    int digits = 0;
    int padding = 0;
    for (const char c : text) {
        if (c == '\n' || c == '\r') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int digit = Base64Digit(c);
        if (digit < 0 || padding > 0) return std::nullopt;
        ++digits;
        bits = (bits << 6) | static_cast<unsigned>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    if (digits % 4 == 1 || padding > 2 || (padding > 0 && (digits + padding) % 4 != 0)) return std::nullopt;
    return bytes;
}

}  // namespace topsy
