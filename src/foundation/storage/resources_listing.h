#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "foundation/singleton.h"

namespace topsy {

/// One file of a listing: its name with its ending, and its folder below the listed root, empty for the root itself.
struct ResourcesListingManagerSaveEntity {
    std::string Name;
    std::string Path;
    bool operator==(const ResourcesListingManagerSaveEntity&) const = default;
};

/// What a listing file holds: {"Values": [{"Name": ..., "Path": ...}, ...]}.
struct ResourcesListingManagerSaveData {
    std::vector<ResourcesListingManagerSaveEntity> Values;

    /// Throws std::invalid_argument when the text is not such a listing.
    static ResourcesListingManagerSaveData Parse(const std::string& json);
    std::string ToJson() const;
};

/// The files below `root` whose names match `pattern` (with * and ?), each with its folder relative to `root` in
/// forward slashes, in a stable order. The file named `skipped` is left out.
std::vector<ResourcesListingManagerSaveEntity> ListResourceFiles(const std::filesystem::path& root,
                                                                 const std::string& pattern,
                                                                 const std::string& skipped);

/// A singleton that answers in which folder of the resources a file lies, from a listing among the resources. The
/// listing is made beforehand by BuildList and Save. A subclass names the listing's place in its constructor.
template <class T>
class ResourcesListingManagerBase : public InstanceBehaviour<T> {
public:
    COMPONENT(ResourcesListingManagerBase, InstanceBehaviour<T>)

    ResourcesListingManagerBase(std::string savePath, std::string fileName)
        : m_SavePath(std::move(savePath)), m_FileName(std::move(fileName)) {}

    /// By file name with its ending.
    std::map<std::string, std::string, std::less<>> m_Files;
    /// The resource folder that holds the listing, and the listing's file name with its ending.
    std::string m_SavePath;
    std::string m_FileName;

    /// Empty when the file is not listed.
    std::string GetPath(std::string_view name) const {
        const auto found = m_Files.find(name);
        return found == m_Files.end() ? std::string() : found->second;
    }

    /// Reads the listing from the resources. A later entry of the same name wins.
    void Load() {
        const std::string stem = std::filesystem::path(m_FileName).stem().string();
        const std::optional<std::string> text = Resources::ReadText(m_SavePath + "/" + stem);
        if (!text) throw std::runtime_error("there is no listing " + m_SavePath + "/" + m_FileName);
        for (const auto& entry : ResourcesListingManagerSaveData::Parse(*text).Values) m_Files[entry.Name] = entry.Path;
    }

    /// Lists the files below `root` afresh; of two with the same name, the one found last keeps its folder.
    void BuildList(const std::filesystem::path& root, const std::string& pattern) {
        m_Files.clear();
        for (const auto& entry : ListResourceFiles(root, pattern, m_FileName)) m_Files[entry.Name] = entry.Path;
    }

    /// Writes the listing to its place in the resource folder `resources`.
    void Save(const std::filesystem::path& resources) const;

    /// Overridden by a subclass that decides what to list.
    virtual void BuildListing() {}

protected:
    void OnWake() override {
        InstanceBehaviour<T>::OnWake();
        Load();
    }
};

/// Writes a listing atomically. Throws std::system_error when it cannot.
void SaveResourcesListing(const std::filesystem::path& file,
                          const std::map<std::string, std::string, std::less<>>& files);

template <class T>
void ResourcesListingManagerBase<T>::Save(const std::filesystem::path& resources) const {
    SaveResourcesListing(resources / m_SavePath / m_FileName, m_Files);
}

}  // namespace topsy
