#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace topsy::bake {

inline constexpr int kSampleRate = 44100;
inline constexpr double kFullTurn = 2 * std::numbers::pi;
inline constexpr int kSemitonesPerOctave = 12;

/// Mono sound at kSampleRate, with full scale at 1.
using Samples = std::vector<float>;

inline std::size_t ToSampleCount(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

inline double ToSeconds(std::size_t sampleCount) {
    return static_cast<double>(sampleCount) / kSampleRate;
}

inline double ToDecibels(double amplitude) {
    return 20 * std::log10(amplitude);
}

inline double ToAmplitude(double decibels) {
    return std::pow(10, decibels / 20);
}

inline void Amplify(Samples& samples, double decibels) {
    const auto gain = static_cast<float>(ToAmplitude(decibels));
    for (float& sample : samples) sample *= gain;
}

/// Brings the first and last samples to zero, quickly enough at the start to keep an attack.
inline void FadeEdges(Samples& samples) {
    constexpr double kFadeInSeconds = 0.002;
    constexpr double kFadeOutSeconds = 0.01;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double rising = ToSeconds(i) / kFadeInSeconds;
        const double falling = ToSeconds(samples.size() - 1 - i) / kFadeOutSeconds;
        samples[i] *= static_cast<float>(std::min({rising, falling, 1.0}));
    }
}

}  // namespace topsy::bake
