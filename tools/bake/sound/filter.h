#pragma once

#include <cmath>
#include <numbers>

#include "bake/sound/samples.h"

namespace topsy::bake {

/// The highest resonance (Q) that raises no peak at the cutoff.
inline constexpr double kFlatResonance = std::numbers::sqrt2 / 2;

/// A two-pole state-variable filter. It stays stable while its cutoff is swept.
class Filter {
public:
    /// The three add up to the input.
    struct Bands {
        double low = 0;
        double middle = 0;
        double high = 0;
    };

    Filter(double cutoffHertz, double resonance) : damping_(1 / resonance) { SetCutoff(cutoffHertz); }

    void SetCutoff(double hertz) { gain_ = std::tan(std::numbers::pi * hertz / kSampleRate); }

    Bands Step(double input) {
        const double high = (input - (damping_ + gain_) * bandState_ - lowState_) / (1 + gain_ * (damping_ + gain_));
        const double band = gain_ * high + bandState_;
        const double low = gain_ * band + lowState_;
        bandState_ = gain_ * high + band;
        lowState_ = gain_ * band + low;
        return {low, damping_ * band, high};
    }

private:
    double damping_;
    double gain_ = 0;
    double bandState_ = 0;
    double lowState_ = 0;
};

}  // namespace topsy::bake
