/*
 * Writes baked files and their stamps, and later clears away what the run no longer uses.
 * HasOutput and HasBlob tell a job whether it can skip its work; WriteOutput and WriteBlob go
 * through Replace, which fills a draft in the cache and renames it into place. Paths that pass
 * through Claim gather in one set behind a mutex, and Sweep spares just those.
 */
#include "bake/store.h"

#include <utility>

#include "bake/files.h"

namespace topsy::bake {

namespace fs = std::filesystem;

namespace {

/// An empty file is what a power cut tends to leave of a fresh one, so it counts as missing.
bool IsPresent(const fs::path& file) {
    std::error_code error;
    return fs::file_size(file, error) > 0 && !error;
}

bool Holds(const fs::path& file, std::string_view bytes) {
    return IsPresent(file) && ReadFile(file) == bytes;
}

}  // namespace

Store::Store(fs::path folder, Hash toolHash)
    : folder_(std::move(folder)), cache_(folder_ / ".cache"), toolHash_(toolHash) {}

bool Store::HasOutput(const fs::path& name, Hash key) {
    // The stamp is claimed only if the output is there; otherwise WriteOutput has to claim it.
    return IsPresent(Claim(folder_ / name)) && Holds(Claim(StampPath(name)), Signature(key));
}

void Store::WriteOutput(const fs::path& name, Hash key, std::string_view bytes) {
    const fs::path file = Claim(folder_ / name);
    const fs::path stamp = Claim(StampPath(name));
    // The old stamp goes first, so a run that stops before the last line leaves an output without
    // a stamp, not new bytes under an old key.
    fs::remove(stamp);
    if (!Holds(file, bytes)) Replace(file, bytes);
    Replace(stamp, Signature(key));
}

bool Store::HasBlob(Hash key) {
    return IsPresent(Claim(BlobPath(key)));
}

// Claims nothing: HasBlob or WriteBlob must have claimed the blob, or the sweep takes it.
std::string Store::ReadBlob(Hash key) const {
    return ReadFile(BlobPath(key));
}

void Store::WriteBlob(Hash key, std::string_view bytes) {
    Replace(Claim(BlobPath(key)), bytes);
}

void Store::RemoveUnclaimed(std::initializer_list<std::string_view> subfolders) const {
    Sweep(cache_);
    for (const auto subfolder : subfolders) Sweep(folder_ / subfolder);
}

std::string Store::Signature(Hash key) const {
    return fmt::format("{:016x}", HashOf(toolHash_, key));
}

fs::path Store::StampPath(const fs::path& name) const {
    return cache_ / fmt::format("{:016x}.stamp", HashOf(name.native()));
}

fs::path Store::BlobPath(Hash key) const {
    return cache_ / (Signature(key) + ".blob");
}

fs::path Store::Claim(fs::path file) {
    const std::scoped_lock lock(claimsMutex_);
    claims_.insert(file.native());
    return file;
}

void Store::Replace(const fs::path& file, std::string_view bytes) {
    // The atomic counter gives jobs that write at once a draft each.
    const fs::path draft = cache_ / fmt::format("{}.draft", drafts_++);
    WriteFile(draft, bytes);
    fs::create_directories(file.parent_path());
    fs::rename(draft, file);
}

void Store::Sweep(const fs::path& folder) const {
    if (!fs::exists(folder)) return;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory() && !entry.is_symlink()) {
            Sweep(entry.path());
        } else if (!claims_.contains(entry.path().native())) {
            fs::remove(entry.path());
        }
    }
    if (fs::is_empty(folder)) fs::remove(folder);
}

}  // namespace topsy::bake
