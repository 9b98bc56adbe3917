#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/run_service.h"
#include "engine/data/data.h"
#include "engine/storage/files.h"

namespace topsy {

/// Something loaded from the resources and shared by its users: a sprite, a sound, a clip, a template.
template <class T>
using Asset = std::shared_ptr<const T>;

/// The app's read-only files, by their path with forward slashes. A path cannot lead out of the resource folders.
class Resources : public RunService<Resources> {
public:
    /// A file in an earlier folder hides one of the same path in a later folder.
    explicit Resources(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

    /// Where the file is on the disk, if anywhere.
    static std::optional<std::filesystem::path> Locate(std::string_view path);
    static std::optional<std::string> Read(std::string_view path);
    /// The file mapped into memory; empty if it is missing or cannot be mapped.
    static MappedFile Map(std::string_view path);
    /// Reads a text resource by its name without the ending: .json, .csv or .txt.
    static std::optional<std::string> ReadText(std::string_view name);
    /// The names, without endings, of all files in and below a folder, sorted: "Language/Dialogs".
    static std::vector<std::string> List(std::string_view folder);

    /// A YAML file, parsed once and kept for the run. Null when it is missing; throws ContentError when malformed.
    static const Data* ReadData(std::string_view path);

    /// The asset of that name, made on first use by `T::Load(name)` and kept for the run. Null when there is none;
    /// throws ContentError when it is malformed.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        auto& assets = Get().assets_[typeid(T)];
        if (const auto known = assets.find(name); known != assets.end()) {
            return std::static_pointer_cast<T>(known->second);
        }
        std::shared_ptr<T> asset = T::Load(std::string(name));
        if (asset) assets.emplace(name, asset);
        return asset;
    }

private:
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    std::vector<std::filesystem::path> folders_;
    ByName<Data> parsed_;
    std::map<std::type_index, ByName<std::shared_ptr<void>>> assets_;
};

}  // namespace topsy
