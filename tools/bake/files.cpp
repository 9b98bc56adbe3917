/*
 * Finds, reads, hashes and writes files in binary, and turns failed stream operations into errors
 * through Fail.
 */
#include "bake/files.h"

#include <algorithm>
#include <fstream>

#include "bake/error.h"

namespace topsy::bake {

namespace fs = std::filesystem;

std::vector<Source> FindSources(const fs::path& folder, std::string_view extension) {
    std::vector<Source> sources;
    if (!fs::exists(folder)) return sources;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        sources.push_back({entry.path(), entry.path().lexically_relative(folder).replace_extension().generic_string()});
    }
    // Directory iteration has no set order, so sorting keeps results the same between runs and
    // machines.
    std::ranges::sort(sources, {}, &Source::name);
    return sources;
}

std::string ReadFile(const fs::path& file) {
    if (std::ifstream stream{file, std::ios::binary}) {
        std::string bytes(fs::file_size(file), '\0');
        // An empty file passes: reading 0 bytes succeeds and gives an empty string.
        if (stream.read(bytes.data(), std::ssize(bytes))) return bytes;
    }
    Fail({file}, "cannot be read");
}

Hash HashFile(const fs::path& file) {
    constexpr std::size_t kPieceBytes = 64 * 1024;
    std::ifstream stream(file, std::ios::binary);
    std::string piece(kPieceBytes, '\0');
    Hash hash = 0;
    // The last, short piece sets the fail bit but still has a count above 0, so it is hashed too.
    while (stream.read(piece.data(), std::ssize(piece)).gcount() > 0) {
        hash = HashOf(hash, std::string_view(piece.data(), stream.gcount()));
    }
    // A file that did not open fails without reaching its end.
    if (!stream.eof()) Fail({file}, "cannot be read");
    return hash;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // Flushing here brings out a late fault, such as a full disk, which the destructor would
    // swallow.
    if (!stream.write(bytes.data(), std::ssize(bytes)).flush()) Fail({file}, "cannot be written");
}

}  // namespace topsy::bake
