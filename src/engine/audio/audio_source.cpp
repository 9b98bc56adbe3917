/*
 * Steers one main voice and a list of one-shots. Setters store the value and pass it to the voices
 * at once through Adjust, while Advance moves the voices on and then drops those that have ended.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"

namespace topsy {

void AudioSource::SetClip(Asset<AudioClip> clip) {
    clip_ = std::move(clip);
    voice_.reset();
    startTime_ = 0;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Adjust();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    Adjust();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Adjust();
}

void AudioSource::Play() {
    // The start time is used up here: after SetTime(2) on a stopped source, the first Play begins
    // at 2 and the next at 0.
    if (clip_ && IsRunning()) voice_.emplace(clip_, std::exchange(startTime_, 0.0f), SettingsFor(loop_));
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& clip) {
    if (clip && IsRunning()) oneShots_.emplace_back(clip, 0.0f, SettingsFor(false));
}

void AudioSource::Stop() {
    voice_.reset();
    oneShots_.clear();
    startTime_ = 0;
}

bool AudioSource::IsPlaying() const {
    const auto sounds = [](const Voice& voice) { return voice.Time().has_value(); };
    return (voice_ && sounds(*voice_)) || std::ranges::any_of(oneShots_, sounds);
}

float AudioSource::Time() const {
    return voice_ ? voice_->Time().value_or(0) : startTime_;
}

void AudioSource::SetTime(float seconds) {
    if (voice_ && voice_->Time()) return voice_->Seek(seconds);
    // A voice that has ended may still be waiting for Advance to drop it. Left here, it would make
    // Time() report 0 instead of the new start time.
    voice_.reset();
    startTime_ = seconds;
}

void AudioSource::OnEnabled() {
    Audio::Get().Join(*this);
    if (autoplay) Play();
}

void AudioSource::Advance(double seconds) {
    if (voice_) voice_->Advance(seconds);
    for (Voice& voice : oneShots_) voice.Advance(seconds);
    if (voice_ && !voice_->Time()) voice_.reset();
    oneShots_.remove_if([](const Voice& voice) { return !voice.Time(); });
}

void AudioSource::Adjust() {
    if (voice_) voice_->Adjust(SettingsFor(loop_));
    for (Voice& voice : oneShots_) voice.Adjust(SettingsFor(false));
}

// The limit on pitch applies only to what the voices get: after SetPitch(0), Pitch() returns 0 but
// the voices play at 0.05.
Mixer::Settings AudioSource::SettingsFor(bool loop) const {
    constexpr float kLowestPitch = 0.05f;
    constexpr float kHighestPitch = 8;
    return {std::clamp(volume_, 0.0f, 1.0f), std::clamp(pitch_, kLowestPitch, kHighestPitch), loop};
}

}  // namespace topsy
