#pragma once

#include <list>
#include <optional>

#include "engine/audio/voice.h"
#include "engine/scene/scene_object.h"

namespace topsy {

/// Plays one clip that can be steered, and any number of one-shots beside it. It sounds only while it is running, and
/// stops when it is disabled or its object is deactivated.
class AudioSource final : public Component {
public:
    /// Plays the clip each time the source is enabled.
    bool autoplay = false;
    COMPONENT(AudioSource, Component, clip_, volume_, pitch_, loop_, autoplay)

    const Asset<AudioClip>& GetClip() const { return clip_; }
    /// Stops the clip that was playing.
    void SetClip(Asset<AudioClip> clip);
    float Volume() const { return volume_; }
    /// From 0 to 1; the one-shots follow it too, as they do the pitch.
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    /// 2 plays an octave higher and twice as fast.
    void SetPitch(float pitch);
    bool Loops() const { return loop_; }
    void SetLoop(bool loop);

    /// Starts the clip from its beginning, or from the time that was set while it was not playing.
    void Play();
    void PlayOneShot(const Asset<AudioClip>& clip);
    /// Stops the one-shots too.
    void Stop();
    /// The clip or a one-shot.
    bool IsPlaying() const;

    /// The position in the clip, in seconds.
    float Time() const;
    /// A time beyond the end wraps round in a loop, and otherwise ends the clip.
    void SetTime(float seconds);

private:
    friend class Audio;

    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    void Advance(double seconds);
    void Adjust();
    Mixer::Settings SettingsFor(bool loop) const;

    Asset<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;

    float startTime_ = 0;
    std::optional<Voice> voice_;
    std::list<Voice> oneShots_;
};

}  // namespace topsy
