/*
 * Plays one clip through a mixer channel, or without one by counting seconds in time_. The
 * constructor takes a channel only when there is an output and the start lies within the clip; the
 * destructor, or a Seek past the end, gives it back. Time() asks the mixer while a channel is held
 * and audio is heard, and otherwise reads time_, which Advance moves on.
 */
#include "engine/audio/voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"

namespace topsy {

Voice::Voice(Asset<AudioClip> clip, float time, const Mixer::Settings& settings)
    : clip_(std::move(clip)), settings_(settings), time_(std::max(0.0f, time)) {
    Wrap();
    Audio& audio = Audio::Get();
    audio.NotePlayed(*clip_);
    if (audio.Output() && Time()) channel_ = audio.Output()->Start(clip_, *Time(), settings_);
}

Voice::~Voice() {
    if (channel_) Audio::Get().Output()->Release(*channel_);
}

std::optional<float> Voice::Time() const {
    if (channel_ && Audio::Get().IsHeard()) return Audio::Get().Output()->TimeOf(*channel_);
    const auto time = static_cast<float>(time_);
    return settings_.loop || time < clip_->Length() ? std::optional(time) : std::nullopt;
}

void Voice::Seek(float time) {
    time_ = std::max(0.0f, time);
    Wrap();
    if (!channel_) return;
    Mixer& mixer = *Audio::Get().Output();
    // Emptying channel_ along with the release keeps the destructor from releasing the same
    // channel again.
    time_ < clip_->Length() ? mixer.Seek(*channel_, static_cast<float>(time_))
                            : mixer.Release(*std::exchange(channel_, std::nullopt));
}

void Voice::Adjust(const Mixer::Settings& settings) {
    settings_ = settings;
    if (channel_) Audio::Get().Output()->Adjust(*channel_, settings_);
}

void Voice::Advance(double seconds) {
    time_ += seconds * settings_.pitch;
    Wrap();
}

void Voice::Wrap() {
    // At time 5 a loop of 2 seconds comes back to 1.
    if (settings_.loop) time_ = std::fmod(time_, static_cast<double>(clip_->sampleCount) / clip_->sampleRate);
}

}  // namespace topsy
