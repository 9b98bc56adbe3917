#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/instantiate.h"
#include "game/core/audio/sound_type.h"
#include "game/core/main_component.h"

namespace topsy {

/// The play world's short sounds, by kind. A kind without a clip in the scene takes the baked sound "game/<kind>";
/// one that has neither stays silent.
class SoundManager final : public MainComponent {
public:
    /// The instruments that play now, so that one that joins can fall into step.
    std::vector<Ref<SceneObject>> m_Instruments;
    int m_InstrumentCount = 0;
    Ref<AudioSource> m_Source;
    /// By kind; shorter than the list of kinds, or with gaps, where the baked sounds serve.
    std::vector<Asset<AudioClip>> m_Sounds;
    /// Copied for each sound that its caller must stop or move; without it a bare source serves.
    Asset<Template> m_AudioShot;
    COMPONENT(SoundManager, MainComponent, m_Instruments, m_InstrumentCount, m_Source, m_Sounds, m_AudioShot)

    void Init() override;
    void PlayOneShot(SoundType type);
    void PlayOneShot(const Asset<AudioClip>& clip);
    /// After `delay` seconds of game time.
    void PlayOneShot(SoundType type, float delay);
    /// A sound of its own, which ends itself after its clip; empty when the kind has no clip.
    Ref<SceneObject> CreateAudioShot(SoundType type);
    Ref<SceneObject> CreateAudioShot(const Asset<AudioClip>& clip);
    const Asset<AudioClip>& Clip(SoundType type) const;

    /// The playing time of the first instrument, in seconds; 0 without any.
    float GetInstrumentDelta();
    void AddInstrument(Ref<SceneObject> instrument);
    void RemoveInstrument(Ref<SceneObject> instrument);
    bool HasInstrument(Ref<SceneObject> instrument) const;

private:
    Routine PlayLater(SoundType type, float delay);
    /// An instrument that is gone, recycled or capped, no longer plays.
    void ForgetGoneInstruments();
};

/// The game's own fade by distance: a sound is full within 5 units of the camera and silent from 15.
class GameAudioController final : public Component {
public:
    float m_MaxVolume = 1;
    Ref<SceneObject> m_Camera;
    Ref<AudioSource> m_Source;
    COMPONENT(GameAudioController, Component, m_MaxVolume, m_Camera, m_Source)

    static float VolumeAt(float distance, float maxVolume);

private:
    void OnSetup() override;
    void OnFrame() override;
};

}  // namespace topsy
