/*
 * Moves the output and the sources on by the real time that has passed, rendering the samples
 * itself when no device does.
 */
#include "engine/audio/audio.h"

namespace topsy {
namespace {

std::size_t SamplesUpTo(Time::Duration time) {
    return static_cast<std::size_t>(time * Mixer::kMemorySampleRate / std::chrono::seconds(1));
}

}  // namespace

Audio::Audio(Host& host) : host_(host), mixer_(Mixer::Open(host.Speakers())) {
    if (!mixer_ && host.Speakers() != SoundOutput::None)
        EngineLog::Info("there is no audio device; playing in silence");
}

void Audio::AdvanceTo(Time::Duration now) {
    const Time::Duration before = std::exchange(now_, now);
    if (mixer_ && !IsHeard()) {
        // The difference of two rounded totals keeps rounding from adding up: ten steps of 1 ms
        // give 441 samples, not ten times 44.
        const std::size_t count = SamplesUpTo(now) - SamplesUpTo(before);
        recording_.resize(recording_.size() + count);
        mixer_->Render(std::span(recording_).last(count));
    }
    // now_ has already moved, so time spent paused is not made up later.
    if (paused_) return;
    const double seconds = std::chrono::duration<double>(now - before).count();
    sources_.ForEach([&](AudioSource& source) { source.Advance(seconds); });
}

void Audio::SetPaused(bool paused) {
    paused_ = paused;
    if (mixer_) mixer_->SetPaused(paused);
}

}  // namespace topsy
