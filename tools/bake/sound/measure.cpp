/*
 * Measures a finished sound by its peak, its loudness and its brightness. Loudness filters the
 * samples to weight them, then slides a window along and keeps the highest energy found. Centroid
 * transforms the whole sound at once and averages its frequencies by their power.
 */
#include "bake/sound/measure.h"

#include <bit>
#include <complex>

#include "bake/sound/filter.h"

namespace topsy::bake {
namespace {

/// About the time over which the ear adds sound up. Broadcast meters take longer than most effects last.
constexpr double kWindowSeconds = 0.2;

// The K-weighting of ITU-R BS.1770: a treble shelf, a rumble filter, and an offset that is neutral at 1 kHz.
constexpr double kShelfHertz = 1682;
constexpr double kShelfDecibels = 4;
constexpr double kRumbleHertz = 38;
constexpr double kRumbleResonance = 0.5;
constexpr double kOffsetDecibels = -0.691;

using Spectrum = std::vector<std::complex<double>>;

/// The length must be a power of two.
Spectrum FourierTransform(Spectrum values) {
    const std::size_t half = values.size() / 2;
    // A single value is its own transform, which ends the recursion.
    if (half == 0) return values;
    Spectrum even(half), odd(half);
    for (std::size_t i = 0; i < half; ++i) {
        even[i] = values[2 * i];
        odd[i] = values[2 * i + 1];
    }
    even = FourierTransform(std::move(even));
    odd = FourierTransform(std::move(odd));
    for (std::size_t i = 0; i < half; ++i) {
        const auto turned = odd[i] * std::polar(1.0, -kFullTurn * i / values.size());
        // Half a turn further on, the factor only changes sign, so one product serves two outputs.
        values[i] = even[i] + turned;
        values[i + half] = even[i] - turned;
    }
    return values;
}

}  // namespace

float Peak(const Samples& samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

double Loudness(const Samples& samples) {
    Filter shelf(kShelfHertz, kFlatResonance);
    Filter rumble(kRumbleHertz, kRumbleResonance);
    const double highGain = ToAmplitude(kShelfDecibels);
    // Half the shelf's decibels, 2 of 4, for the band around the cutoff. The bands add up to the
    // input, so weights of 1, about 1.26 and about 1.58 lift the treble and leave the bass alone.
    const double middleGain = std::sqrt(highGain);

    // A ring of the latest squares, which starts as silence. A sound shorter than the window is
    // still divided by the full window, so half a window of steady sound reads 3 dB lower than a
    // full one.
    std::vector<double> window(ToSampleCount(kWindowSeconds));
    double energy = 0;
    double most = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto [low, middle, high] = shelf.Step(samples[i]);
        const double weighted = rumble.Step(low + middleGain * middle + highGain * high).high;
        double& oldest = window[i % window.size()];
        // Adding the new square and taking off the one that leaves the window saves summing the
        // window again at every sample.
        energy += weighted * weighted - oldest;
        oldest = weighted * weighted;
        most = std::max(most, energy);
    }
    return ToDecibels(std::sqrt(most / window.size())) + kOffsetDecibels;
}

double Centroid(const Samples& samples) {
    Spectrum spectrum(samples.begin(), samples.end());
    // Pads with silence to the power of two that the transform needs: 1000 samples become 1024. No
    // samples become a single zero, for which the result is 0.
    spectrum.resize(std::bit_ceil(samples.size()));
    spectrum = FourierTransform(std::move(spectrum));

    double power = 0;
    double moment = 0;
    // Samples are real numbers, so the upper half of the spectrum mirrors the lower and adds
    // nothing.
    for (std::size_t bin = 0; bin <= spectrum.size() / 2; ++bin) {
        power += std::norm(spectrum[bin]);
        moment += std::norm(spectrum[bin]) * bin;
    }
    // Turns a mean bin into hertz: bin 256 of 1024 is a quarter of the sample rate.
    return power > 0 ? moment / power * kSampleRate / spectrum.size() : 0;
}

}  // namespace topsy::bake
