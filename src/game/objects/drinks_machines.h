#pragma once

#include "engine/animation/animator.h"
#include "engine/render/particles.h"
#include "game/core/liquids.h"
#include "game/core/objects/snapper.h"

namespace topsy {

/// The juice press: a fruit let go over it is swallowed, the press shakes, and juice of the fruit's colour runs into
/// the glass under its spout.
class JuiceMashine final : public InteractableObject {
public:
    static constexpr float kReach = 1;

    /// The colour of the juice: that of the last fruit that came near, and then of the one pressed.
    Color m_Color{1, 1, 1, 1};
    Ref<Animator> m_Animator;
    Ref<SceneObject> m_InMashinePosition;
    Ref<SceneObject> m_PreInMashinePosition;
    Ref<ParticleSystem> m_Particle;
    LayerMask m_MaskWater = LayerMask::Default();
    SoundType m_SoundWork = SoundType::JuiceMashine;
    SoundType m_SoundRun = SoundType::WaterPour;
    COMPONENT(JuiceMashine, InteractableObject, m_Color, m_Animator, m_InMashinePosition, m_PreInMashinePosition,
              m_Particle, m_MaskWater, m_SoundWork, m_SoundRun)
    MESSAGES(StopAnimator)

    void ActionClick(Vector3 mousePosition) override;
    void StopAnimator();
    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;

protected:
    void Validate() const override;
    void OnSetup() override;
    void OnTeardown() override;

private:
    static bool IsFruit(const SceneObject& thing);
    void Press(Ref<SceneObject> fruit);
    Routine MakeJuice();

    Ref<SceneObject> m_Shot;
};

/// The coffee machine's button: a tap serves a fresh cup and fills it, and fills whatever stands under the spout.
class CoffeBoxButton final : public InteractableObject {
public:
    static constexpr float kServeSeconds = 1.5f;
    static constexpr float kPickReach = 5;

    Color m_Color{0.45f, 0.27f, 0.16f, 1};
    Vector3 m_OffPosition{0};
    Vector3 m_OnPosition{0};
    Ref<SceneObject> m_CoffeCupReference;
    Ref<ParticleSystem> m_Particle;
    LayerMask m_MaskWater = LayerMask::Default();
    COMPONENT(CoffeBoxButton, InteractableObject, m_Color, m_OffPosition, m_OnPosition, m_CoffeCupReference, m_Particle,
              m_MaskWater)

    /// A cup is on its way or being filled; taps wait for it.
    bool IsBusy() const { return m_Busy; }

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void ActionClick(Vector3 mousePosition) override;

protected:
    void Validate() const override;
    void OnSetup() override;

private:
    Routine CreateCup();
    Routine EnableParticles(Ref<SceneObject> cup);
    void TakeCup(Ref<SceneObject> cup);

    bool m_Busy = false;
};

/// A machine's cup holder, which fills the cup that snaps into it.
class DrinksMashineSnapperHolder final : public SnapperHolder {
public:
    static constexpr float kGlideSeconds = 0.3f;

    bool m_Animate = false;
    SoundType m_AnimationSound = SoundType::CoffeMashine;
    SoundType m_FillSound = SoundType::WaterPour;
    Ref<ParticleSystem> m_Particle;
    COMPONENT(DrinksMashineSnapperHolder, SnapperHolder, m_Animate, m_AnimationSound, m_FillSound, m_Particle)

    void MoveToHolder(SceneObject& g, Vector3 offset, bool withSound) override;

protected:
    void OnSetup() override;

private:
    Routine EnableParticles(Ref<SceneObject> cup);
};

/// A button that runs a spout for a moment. It fills nothing.
class DrinksMashineButton final : public InteractableObject {
public:
    Ref<ParticleSystem> m_Particle;
    SoundType m_SoundRun = SoundType::WaterPour;
    COMPONENT(DrinksMashineButton, InteractableObject, m_Particle, m_SoundRun)

    void ActionClick(Vector3 mousePosition) override;

private:
    Routine EnableParticles();
};

}  // namespace topsy
