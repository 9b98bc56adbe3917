#pragma once

#include <array>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "services/sound/audio_element.h"
#include "services/sound/audio_interval_mover.h"

namespace topsy::sound {

/// Plays one sound of the sound service from the audio source on its object, and removes that object when the sound
/// has ended, has been stopped and faded out, or has no clip. It waits out its delay in game time, then loads the clip
/// by name and starts it. Its volume is the product of a fade for start, pause and stop and of one factor per channel,
/// each moving toward its target at a fixed rate.
class AudioController final : public Component {
public:
    /// Seconds over which every factor swings across its whole range, until a parameter says otherwise.
    static constexpr float DefaultPauseTime = 0.3f;
    static constexpr int kMaxIntValue = 100000;

    float m_Delay = 0;          ///< Seconds of game time still to wait before loading.
    float m_DistancePrm = 12;   ///< Handed to the distance callback.
    bool m_NoDistance = false;  ///< The distance factor stays at 1.
    bool m_Music = false;
    COMPONENT(AudioController, Component, m_Delay, m_DistancePrm, m_NoDistance, m_Music)

    /// Takes the audio source of its object, with no clip yet.
    void Construct();
    /// Puts every channel at full, moving over the default time.
    void SetupVolumes();
    void SetParent(Ref<AudioElement> element) { m_Parent = element; }
    void SetAudioName(std::string name) { m_AudioName = std::move(name); }
    void SetDelay(float seconds) { m_Delay = seconds; }
    void SetGui(bool gui) { m_NoDistance = gui; }
    void SetMusic(bool music) { m_Music = music; }
    void SetLoop(bool loop);
    bool IsLoop() const;
    /// A negative pitch counts as 0.
    void SetPitch(float pitch);

    /// Clamped to 0..1; the channel then moves there over its fade time.
    void SetVolume(float volume, AudioVolumeType channel);
    void SetVolumeInterpolationTime(float seconds, AudioVolumeType channel);
    void SetStopPauseInterpolationTime(float seconds) { m_PauseStopVolumeMover.SetTime(seconds); }
    /// Both put the distance factor where the callback now says, at once.
    void SetDistancePrm(float parameter);
    void SetDistanceMethod(AudioControllerDistanceMethod method);
    float CalcDistanceFactor() const;

    bool IsClipLoaded() const { return m_Clip != nullptr; }
    /// Seconds; 0 without a clip.
    float GetLength() const { return m_Clip ? m_Clip->Length() : 0; }
    /// Loads and starts the clip now, unless it is stopping or paused.
    void Precache();
    void LoadClip();

    /// Fades out and then removes the sound; at once when it is silent or not yet loaded.
    void Stop();
    /// Fades to silence, or back. The clip runs on meanwhile, and one that ends while paused is removed once resumed.
    void Pause(bool paused);
    /// Lets go of the element and removes its own object.
    void SelfDestroy();

    float ChannelVolume(AudioVolumeType channel) const { return m_Volume[Index(channel)]; }
    const AudioIntervalMover& Mover(AudioVolumeType channel) const { return m_VolumeMovers[Index(channel)]; }
    const AudioIntervalMover& PauseStopMover() const { return m_PauseStopVolumeMover; }

private:
    static constexpr std::size_t kChannels = 3;
    static constexpr std::size_t Index(AudioVolumeType channel) { return static_cast<std::size_t>(channel); }

    void OnWake() override;
    void OnFrame() override;
    void OnTeardown() override { ReleaseElement(); }

    /// Puts the product of the factors on the source.
    void PassVolume();
    void ReleaseElement();
    static AudioIntervalMover FullMover() { return {kMaxIntValue, DefaultPauseTime, true}; }

    Ref<AudioElement> m_Parent;
    std::string m_AudioName;
    Ref<AudioSource> m_Source;
    Asset<AudioClip> m_Clip;
    bool m_Stoping = false;
    bool m_Pausing = false;
    bool m_Destroyed = false;
    std::array<float, kChannels> m_Volume{1, 1, 1};
    std::array<AudioIntervalMover, kChannels> m_VolumeMovers{FullMover(), FullMover(), FullMover()};
    AudioIntervalMover m_PauseStopVolumeMover = FullMover();
    AudioControllerDistanceMethod m_DistanceMethod = AudioDistanceMethods::Distance_OnDistance_AudioMethod;
};

}  // namespace topsy::sound
