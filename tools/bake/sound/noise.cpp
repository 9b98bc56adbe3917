#include "bake/sound/noise.h"

#include "bake/sound/filter.h"

namespace topsy::bake {
namespace {

// Pink noise is made as a sum of broad bands, two octaves apart, each with half the amplitude of the one below.
constexpr double kLowestBandHertz = 60;
constexpr double kBandSpacing = 4;
constexpr double kBandResonance = 0.5;
constexpr double kBandFalloff = 0.5;

}  // namespace

Samples WhiteNoise(std::size_t count, Random& random) {
    Samples noise(count);
    for (float& sample : noise) sample = static_cast<float>(2.0 * random() / static_cast<double>(Random::max()) - 1);
    return noise;
}

Samples PinkNoise(std::size_t count, Random& random) {
    const Samples white = WhiteNoise(count, random);
    Samples pink(count);
    double gain = 1;
    for (double hertz = kLowestBandHertz; hertz < kSampleRate / 2; hertz *= kBandSpacing, gain *= kBandFalloff) {
        Filter filter(hertz, kBandResonance);
        // A first lap leaves the filter as the end of the noise will leave it.
        for (const float sample : white) filter.Step(sample);
        for (std::size_t i = 0; i < count; ++i) pink[i] += static_cast<float>(gain * filter.Step(white[i]).middle);
    }
    return pink;
}

}  // namespace topsy::bake
