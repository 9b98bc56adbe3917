#pragma once

#include <filesystem>
#include <span>

#include "bake/files.h"
#include "bake/jobs.h"
#include "bake/store.h"

namespace topsy::bake {

/// Bakes sheets into pages and `atlas.json` in the store's `folder`. If any sheet fails, the old atlas stays.
void BakeAtlas(std::span<const Source> sheets, const std::filesystem::path& folder, Store& store, Jobs& jobs);

}  // namespace topsy::bake
