#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "game/core/characters/clothes_manager.h"
#include "game/core/characters/mounts.h"
#include "game/core/objects/small_behaviours.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

// The stage's band. Every instrument plays its own looping part of one song on its own source, and one that starts
// joins the song where the instrument that has played longest is, so that any of them sound together in step.

/// Starts `part` on `source` at the song's present place and lists `instrument` with the sound manager, unless
/// `listed` says it is there already. A part shorter than the song's place joins where the place falls in it.
void JoinSong(SceneObject& instrument, AudioSource& source, const Asset<AudioClip>& part, bool listed = false);
/// Stops the source and takes the instrument off the list.
void LeaveSong(SceneObject& instrument, AudioSource* source);

/// An instrument played in the hands: a character that holds it plays its part.
class InstrumentMount : public MountToOtherHand {
public:
    Ref<AudioSource> m_Source;
    /// Heard when it is picked up while it is silent.
    Asset<AudioClip> m_ClickSound;
    /// Its part of the song.
    Asset<AudioClip> m_MusicSound;
    COMPONENT(InstrumentMount, MountToOtherHand, m_Source, m_ClickSound, m_MusicSound)

    void ApplyMountVisual(CharacterTrigger& ct) override;
    void ResetVisual(CharacterTrigger* ct) override;
    void ActionDown(Vector3 mousePosition) override;
    void ActionClick(Vector3 mousePosition) override;
    void PickSound() override;
    bool IsSounding() const { return m_Source && m_Source->IsPlaying(); }

protected:
    void OnSetup() override;
    void OnEnabled() override;
    void OnTeardown() override;

private:
    /// A press may take it off its player first; its pick-up is silent all the same.
    bool soundedAtPress_ = false;
};

/// A pair of clappers: the second half goes to the left hand.
class ClapperMount final : public InstrumentMount {
public:
    /// The second half's pose in the left hand, the rotation in degrees.
    Vector3 m_MountPosition{0};
    Vector3 m_MountRotation{0};
    Ref<SceneObject> m_SeconHand;
    Vector3 m_InitialPosition{0};
    COMPONENT(ClapperMount, InstrumentMount, m_MountPosition, m_MountRotation, m_SeconHand, m_InitialPosition)

    void ApplyMountVisual(CharacterTrigger& ct) override;
    void ResetVisual(CharacterTrigger* ct) override;

protected:
    void OnSetup() override;
};

/// A violin, whose bow goes to the left hand.
class Violin final : public InstrumentMount {
public:
    Ref<SceneObject> m_Stick;
    TransformStruct m_StickTransform;
    COMPONENT(Violin, InstrumentMount, m_Stick, m_StickTransform)

    void ApplyMountVisual(CharacterTrigger& ct) override;
    void ResetVisual(CharacterTrigger* ct) override;

protected:
    void OnSetup() override;
};

/// A stage seat: a character seated there plays its part, or at a seat tagged "Microphone" sings with its own voice.
class InstrumentSnapper : public AnimationSnapper {
public:
    Ref<AudioSource> m_Source;
    /// Heard when the empty seat is tapped.
    Asset<AudioClip> m_ClickSound;
    Asset<AudioClip> m_MusicSound;
    /// A character seated here lets go of what it holds.
    bool m_IsCharacterReleaseMountedObj = false;
    COMPONENT(InstrumentSnapper, AnimationSnapper, m_Source, m_ClickSound, m_MusicSound, m_IsCharacterReleaseMountedObj)

    void ActionClick(Vector3 mousePosition) override;
    void SnapDelegate(Snapper& snapper, bool withSound) override;
    void OnSnapped(SceneObject& g) override;
    void OnReleased(SceneObject& g) override;
    /// The part for the character `g`.
    Asset<AudioClip> PartFor(SceneObject& g) const;

protected:
    void OnSetup() override;
    void OnEnabled() override;
    void OnTeardown() override;
};

/// A seat that a newcomer takes over: the one seated there slides off onto the floor.
class PushOutInstrument : public InstrumentSnapper {
public:
    /// Who sits here, normally one.
    std::vector<Ref<SceneObject>> m_LastObject;
    COMPONENT(PushOutInstrument, InstrumentSnapper, m_LastObject)

    static constexpr float kSlideSeconds = 0.2f;

    void OnZoneEnter(Collider& c) override;
    void OnZoneExit(Collider& c) override;
    void AddSnappEvent(Snapper& snapper) override;
    void OnSnapped(SceneObject& g) override;
    void OnReleased(SceneObject& g) override;
    void PushOut();
};

/// The drum kit: a drummer with empty arms takes both sticks.
class Drums2 final : public PushOutInstrument {
public:
    Ref<SceneObject> m_Stick1;
    Ref<SceneObject> m_Stick2;
    TransformStruct m_Stick1Transform;
    TransformStruct m_Stick2Transform;
    COMPONENT(Drums2, PushOutInstrument, m_Stick1, m_Stick2, m_Stick1Transform, m_Stick2Transform)

    void OnSnapped(SceneObject& g) override;
    void OnReleased(SceneObject& g) override;

protected:
    void OnSetup() override;
};

/// The microphone stand: tapped while nobody stands at it, it pops and sparkles.
class Microphone2 final : public InteractableObject {
public:
    Ref<TweenScale> m_Tween;
    Ref<PushOutInstrument> m_MountObject;
    Ref<ParticleSystem> m_Particle;
    COMPONENT(Microphone2, InteractableObject, m_Tween, m_MountObject, m_Particle)

    void ActionClick(Vector3 mousePosition) override;

protected:
    void OnSetup() override;

private:
    Routine EnableParticles();
};

/// A keyboard that plays its sound higher the further right it is tapped: an octave down at the lowest key, one up
/// at the highest.
class Synthesizer final : public SoundObject {
public:
    Ref<SceneObject> m_Lowest;
    Ref<SceneObject> m_Highest;
    COMPONENT(Synthesizer, SoundObject, m_Lowest, m_Highest)

    static constexpr float kLowestPitch = 0.5f;
    static constexpr float kHighestPitch = 2.0f;

    void ActionClick(Vector3 mousePosition) override;
    /// Where `point` falls along a to b, from 0 to 1.
    static float GetPointFactor(Vector3 a, Vector3 b, Vector3 point);
};

/// Marks the keyboard's collider.
class SynthesizerCollider final : public Component {
public:
    COMPONENT(SynthesizerCollider, Component)
};

}  // namespace topsy
