#include "bake/sound/shaping.h"

#include "bake/sound/filter.h"

namespace topsy::bake {
namespace {

constexpr double kMinCutoffHertz = 10;
constexpr double kMaxCutoffHertz = 20000;
constexpr double kPulseRise = 0.1;  ///< The share of its cycle in which a pulse rises.

/// A modulation's wave, between -1 and 1. It repeats after the sound if that holds whole cycles.
class Oscillator {
public:
    Oscillator(const Modulation& modulation, std::size_t sampleCount, Random& random) : modulation_(modulation) {
        const double cycles = std::max(1.0, std::round(ToSeconds(sampleCount) * modulation.hertz));
        stops_ = WhiteNoise(static_cast<std::size_t>(cycles), random);
    }

    double At(double seconds) const {
        const auto cycle = static_cast<std::size_t>(seconds * modulation_.hertz);
        const double phase = seconds * modulation_.hertz - cycle;
        if (modulation_.wave == Modulation::Wave::Sine) return std::sin(kFullTurn * phase);
        if (modulation_.wave == Modulation::Wave::Pulse) {
            const double height = std::min(phase / kPulseRise, (1 - phase) / (1 - kPulseRise));
            return 2 * height * height - 1;
        }
        const double eased = (1 - std::cos(std::numbers::pi * phase)) / 2;
        return std::lerp(stops_[cycle % stops_.size()], stops_[(cycle + 1) % stops_.size()], eased);
    }

private:
    Modulation modulation_;
    Samples stops_;  ///< The values that the random wave passes through, one a cycle.
};

void ApplySweep(Samples& samples, const Sweep& sweep, bool endless, double transposition, Random& random) {
    const Oscillator wobble(sweep.wobble, samples.size(), random);
    Filter filter(kMinCutoffHertz, sweep.resonance);
    const auto step = [&](std::size_t i) {
        const double seconds = ToSeconds(i);
        const double octaves = transposition / kSemitonesPerOctave + sweep.wobble.depth * wobble.At(seconds);
        filter.SetCutoff(std::clamp(std::exp2(sweep.cutoff.At(seconds) + octaves), kMinCutoffHertz, kMaxCutoffHertz));
        return static_cast<float>(filter.Step(samples[i]).*sweep.band);
    };
    if (endless) {
        // A silent lap, so that the filter still rings from the end of the loop when it starts.
        for (std::size_t i = 0; i < samples.size(); ++i) step(i);
    }
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = step(i);
}

}  // namespace

void Shape(Samples& samples, const Layer& layer, double transposition, Random& random) {
    if (layer.sweep) ApplySweep(samples, *layer.sweep, layer.endless, transposition, random);
    const Oscillator tremolo(layer.tremolo, samples.size(), random);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double seconds = ToSeconds(i);
        const double dip = layer.tremolo.depth * (1 - tremolo.At(seconds)) / 2;
        samples[i] *= static_cast<float>(layer.envelope.At(seconds) * (1 - dip));
    }
}

}  // namespace topsy::bake
