#pragma once

#include <cstddef>
#include <random>

#include "bake/sound/samples.h"

namespace topsy::bake {

/// An engine whose sequence the C++ standard fixes.
using Random = std::mt19937_64;

/// Independent values between -1 and 1.
Samples WhiteNoise(std::size_t count, Random& random);

/// Noise with equal power in each octave, which is softer than white. Its end leads smoothly into its start.
Samples PinkNoise(std::size_t count, Random& random);

}  // namespace topsy::bake
