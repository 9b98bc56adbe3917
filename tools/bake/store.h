#pragma once

#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

#include "bake/hash.h"

namespace topsy::bake {

/// The output folder and its cache. A key is the hash of everything that a file is made from.
///
/// An output has a stamp in the cache that holds its key; a blob is an intermediate result named after its key.
/// Files appear whole or not at all, and no stamp outlives what it vouches for, so a run may be killed at any moment.
/// Asking about a file or writing it claims it for this run. Jobs may share one store.
class Store {
public:
    /// Nothing that was stored under another `toolHash` counts as present.
    Store(std::filesystem::path folder, Hash toolHash);

    bool HasOutput(const std::filesystem::path& name, Hash key);
    /// A file that already holds these bytes is left untouched.
    void WriteOutput(const std::filesystem::path& name, Hash key, std::string_view bytes);

    bool HasBlob(Hash key);
    std::string ReadBlob(Hash key) const;
    void WriteBlob(Hash key, std::string_view bytes);

    /// Deletes what this run has not claimed from the cache and from these sub-folders. Call it after the last job.
    void RemoveUnclaimed(std::initializer_list<std::string_view> subfolders) const;

private:
    std::string Signature(Hash key) const;
    std::filesystem::path StampPath(const std::filesystem::path& name) const;
    std::filesystem::path BlobPath(Hash key) const;
    std::filesystem::path Claim(std::filesystem::path file);
    void Replace(const std::filesystem::path& file, std::string_view bytes);
    void Sweep(const std::filesystem::path& folder) const;

    std::filesystem::path folder_;
    std::filesystem::path cache_;
    Hash toolHash_;
    std::atomic<int> drafts_ = 0;
    std::mutex claimsMutex_;
    std::unordered_set<std::string> claims_;
};

}  // namespace topsy::bake
