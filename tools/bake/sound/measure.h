#pragma once

#include "bake/sound/samples.h"

namespace topsy::bake {

/// The largest magnitude of any sample.
float Peak(const Samples& samples);

/// The K-weighted level of the loudest fifth of a second, in LUFS. Minus infinity for silence.
double Loudness(const Samples& samples);

/// The mean frequency of the power spectrum, in hertz: how bright a sound is. Zero for silence.
double Centroid(const Samples& samples);

}  // namespace topsy::bake
