#pragma once

#include <string>

#include "bake/sound/recipe.h"
#include "bake/sound/samples.h"

namespace topsy::bake {

/// Plays a phrase, `transposition` semitones higher, until its last note has died away. Fails on a note that the
/// instrument does not have. Nothing carries over from one call to the next, and calls may run in parallel.
Samples Play(const Phrase& phrase, double transposition);

std::string SynthesizerVersion();

}  // namespace topsy::bake
