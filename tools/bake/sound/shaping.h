#pragma once

#include "bake/sound/noise.h"
#include "bake/sound/recipe.h"
#include "bake/sound/samples.h"

namespace topsy::bake {

/// Applies a layer's filter, envelope and tremolo to its raw sound. The cutoff moves by `transposition` semitones.
void Shape(Samples& samples, const Layer& layer, double transposition, Random& random);

}  // namespace topsy::bake
