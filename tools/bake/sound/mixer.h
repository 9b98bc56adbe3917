#pragma once

#include <vector>

#include "bake/sound/recipe.h"
#include "bake/sound/samples.h"

namespace topsy::bake {

/// The finished sound of each recipe, in order. Fails if one is silent or cannot come near its loudness.
std::vector<Samples> Mix(const Ensemble& ensemble);

}  // namespace topsy::bake
