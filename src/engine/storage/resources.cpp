/*
 * Finds the app's files by searching the folders in their given order and stopping at the first
 * hit. Locating, reading and listing first refuse a path that could climb out. Parsed data stays
 * in a map for the run, so later requests skip the disk.
 */
#include "engine/storage/resources.h"

#include <algorithm>
#include <set>

#include "engine/storage/files.h"

namespace topsy {
namespace fs = std::filesystem;
namespace {

// Looks for ".." as a whole part: "a..b" passes, while "a/../b" is refused although it would end
// up inside.
bool StaysInside(const fs::path& path) {
    return path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

}  // namespace

std::optional<fs::path> Resources::Locate(std::string_view path) {
    if (!StaysInside(path)) return std::nullopt;
    for (const fs::path& folder : Get().folders_) {
        std::error_code error;
        if (fs::path file = folder / path; fs::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::Read(std::string_view path) {
    const auto file = Locate(path);
    return file ? ReadFile(*file) : std::nullopt;
}

MappedFile Resources::Map(std::string_view path) {
    const auto file = Locate(path);
    return file ? MappedFile(*file) : MappedFile();
}

std::optional<std::string> Resources::ReadText(std::string_view name) {
    if (!StaysInside(name)) return std::nullopt;
    for (const fs::path& folder : Get().folders_) {
        // The folder counts before the ending: a .txt in the first folder wins over a .json in the
        // second.
        for (const char* ending : {".json", ".csv", ".txt"}) {
            if (auto text = ReadFile(folder / std::string(name).append(ending))) return text;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder) {
    if (!StaysInside(folder)) return {};
    // The set sorts and merges: "a.json" and "a.csv", or one file in two folders, give a single
    // "a".
    std::set<std::string> names;
    for (const fs::path& root : Get().folders_) {
        std::error_code missing;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, missing)) {
            if (!entry.is_regular_file(missing)) continue;
            names.insert(entry.path().lexically_relative(root).replace_extension().generic_string());
        }
    }
    return {names.begin(), names.end()};
}

const Data* Resources::ReadData(std::string_view path) {
    auto& parsed = Get().parsed_;
    if (const auto known = parsed.find(path); known != parsed.end()) return &known->second;
    const auto text = Read(path);
    if (!text) return nullptr;
    // Adding to a map moves no entries, so pointers handed out earlier stay valid.
    return &parsed.emplace(path, Data::Parse(*text, std::string(path))).first->second;
}

}  // namespace topsy
