/*
 * Builds, writes and reads the listing that maps file names to folders. A folder walk filtered by
 * a wildcard matcher yields sorted entries, which become compact JSON on saving and entries again
 * on parsing. Failures to parse or write surface as exceptions, not as an empty result.
 */
#include "foundation/storage/resources_listing.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/storage/files.h"

namespace topsy {
namespace {

/// `*` stands for any run of characters, `?` for any one.
bool Matches(std::string_view pattern, std::string_view name) {
    // Greedy matching with one fallback point: `star` is the last `*` seen and `resume` the place
    // in the name where the text after it is tried next. An earlier `*` never needs another try,
    // since the later one can absorb whatever is left.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // The `*` takes one more character and the rest of the pattern starts over. For
            // `*.txt` and `a.b.txt`, the dot after `a` matches but `b` does not match `t`, so the
            // search goes on until the second dot.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left at the end match nothing, but any other remainder means the name was too short.
    return p == pattern.size();
}

}  // namespace

ResourcesListingManagerSaveData ResourcesListingManagerSaveData::Parse(const std::string& json) {
    try {
        ResourcesListingManagerSaveData data;
        const nlohmann::json parsed = nlohmann::json::parse(json);
        for (const auto& value : parsed.at("Values")) {
            // A missing name is an error, while a missing path reads as the root folder.
            data.Values.push_back({value.at("Name").get<std::string>(), value.value("Path", std::string())});
        }
        return data;
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("not a listing: ") + error.what());
    }
}

std::string ResourcesListingManagerSaveData::ToJson() const {
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto& entry : Values) values.push_back({{"Name", entry.Name}, {"Path", entry.Path}});
    // Non-ASCII characters are written as escapes, so the file is plain ASCII on one line.
    return nlohmann::ordered_json{{"Values", values}}.dump(-1, ' ', true);
}

std::vector<ResourcesListingManagerSaveEntity> ListResourceFiles(const std::filesystem::path& root,
                                                                 const std::string& pattern,
                                                                 const std::string& skipped) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && Matches(pattern, entry.path().filename().string())) {
            // Kept relative so that the listing does not depend on where the root lies.
            found.push_back(entry.path().lexically_relative(root));
        }
    }
    // The walk's own order differs between file systems.
    std::ranges::sort(found);
    std::vector<ResourcesListingManagerSaveEntity> listed;
    for (const auto& path : found) {
        const std::string name = path.filename().string();
        // Compared by name alone, so a file called this is left out in every folder.
        if (name == skipped) continue;
        listed.push_back({name, path.parent_path().generic_string()});
    }
    return listed;
}

void SaveResourcesListing(const std::filesystem::path& file,
                          const std::map<std::string, std::string, std::less<>>& files) {
    ResourcesListingManagerSaveData data;
    for (const auto& [name, path] : files) data.Values.push_back({name, path});
    std::filesystem::create_directories(file.parent_path());
    if (const std::error_code error = WriteFileAtomically(file, data.ToJson())) {
        throw std::system_error(error, "cannot write " + file.string());
    }
}

}  // namespace topsy
