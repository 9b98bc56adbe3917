#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/render/particles.h"
#include "game/core/characters/mounts.h"
#include "game/core/objects/holding_object.h"

namespace topsy {

// The beauty corner's things. The perfume, the hand dryer and the hair spray are held up in the arms when a character
// takes them, and spray only while a finger holds them, at whatever lies to their right.

/// A perfume bottle: a character in its spray shows a face.
class Parfume : public ArmsUpMount {
public:
    /// The face comes again every 1.5 s while the spray stays on the character.
    bool m_Loop = false;
    Ref<Character> m_LastTarget;
    ExpressionType m_SprayEmotion = ExpressionType::Smile;
    LayerMask m_CharacterLayer;
    Ref<AudioSource> m_Audio;
    Ref<ParticleSystem> m_Particle;
    COMPONENT(Parfume, ArmsUpMount, m_Loop, m_LastTarget, m_SprayEmotion, m_CharacterLayer, m_Audio, m_Particle)

    static constexpr float kReach = 1;
    static constexpr float kLoopSeconds = 1.5f;

    void ActionDown(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    /// One step of spraying.
    virtual void Spray();

protected:
    void OnSetup() override;
    Routine LoopEmotion(float delay);
};

/// The hand dryer: blown at the hair or the beard, the hair flutters and the eyes shut until it moves away.
class HairDryerMovable final : public Parfume {
public:
    COMPONENT(HairDryerMovable, Parfume)

    static constexpr float kBlowReach = 2;

    void Spray() override;
    void ActionUp(Vector3 mousePosition) override;
    void Stop();
};

/// The hair spray tints the hairstyle or the beard in its spray, little by little, toward its own colour.
class HairSpray final : public ArmsUpMount {
public:
    /// The tint step: 0 at each press, growing while the spray is on hair.
    float m_Delta = 0;
    Ref<AudioSource> m_AudioSource;
    Color m_Color{1, 1, 1, 1};
    LayerMask m_CharacterLayer;
    Ref<ParticleSystem> m_Particle;
    COMPONENT(HairSpray, ArmsUpMount, m_Delta, m_AudioSource, m_Color, m_CharacterLayer, m_Particle)

    void ActionDown(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void ChangeColor();
    /// One step of tinting the styles under `target`.
    void Tint(SceneObject& target);

protected:
    void OnSetup() override;
};

/// Jewellery worn by a character, which sparkles as it goes on.
class JeweleryMount final : public MountRefactor {
public:
    Ref<ParticleSystem> m_Particle;
    COMPONENT(JeweleryMount, MountRefactor, m_Particle)

    void ApplyMountVisual(CharacterTrigger& ct) override;

protected:
    void OnSetup() override;

private:
    Routine PlayParticles();
};

/// Jewellery that goes back on its own display stand only, the stand's holder then taken.
class JeweleryMountOnly final : public MountOnly {
public:
    std::string m_TargetName;
    COMPONENT(JeweleryMountOnly, MountOnly, m_TargetName)

    bool CanAddToTarget(SceneObject& g) override;
    void ApplyMountVisual(bool withsound) override;
    void ResetVisual() override;

protected:
    void OnSetup() override;
};

/// A thing that makes a character react when it is carried to the character's head.
class EmotionOnTrigger final : public Component {
public:
    bool m_CloseEyes = false;
    ExpressionType m_Emotion = ExpressionType::Smile;
    COMPONENT(EmotionOnTrigger, Component, m_CloseEyes, m_Emotion)

    void OnZoneEnter(Collider& c) override;
    void OnZoneExit(Collider& c) override;
};

}  // namespace topsy
