#pragma once

#include <vector>

#include "bake/files.h"
#include "bake/sound/recipe.h"

namespace topsy::bake {

/// Reads a song as one ensemble, or a file of recipes as an ensemble for each recipe and variant.
std::vector<Ensemble> ReadSoundFile(const Source& source);

}  // namespace topsy::bake
