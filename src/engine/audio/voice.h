#pragma once

#include <optional>

#include "engine/audio/mixer.h"
#include "engine/storage/resources.h"

namespace topsy {

/// One playing of one clip, which falls silent when this ends. With a real device its time is the device's, so that
/// whatever joins it is in step with what is heard. Otherwise it keeps the time itself, by the run's clock.
class Voice {
public:
    Voice(Asset<AudioClip> clip, float time, const Mixer::Settings& settings);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    /// Nothing once the clip has played out.
    std::optional<float> Time() const;
    void Seek(float time);
    void Adjust(const Mixer::Settings& settings);
    void Advance(double seconds);

private:
    /// Brings the time of a loop back into the clip.
    void Wrap();

    Asset<AudioClip> clip_;
    Mixer::Settings settings_;
    double time_;
    std::optional<Mixer::Channel> channel_;
};

}  // namespace topsy
