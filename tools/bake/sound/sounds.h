#pragma once

#include <filesystem>
#include <span>

#include "bake/files.h"
#include "bake/jobs.h"
#include "bake/store.h"

namespace topsy::bake {

/// Bakes recipe and song files into WAV files in the store's `folder`.
void BakeSounds(std::span<const Source> sources, const std::filesystem::path& folder, Store& store, Jobs& jobs);

}  // namespace topsy::bake
