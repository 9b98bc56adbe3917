#pragma once

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "game/core/characters/character.h"
#include "game/core/characters/character_trigger.h"
#include "game/core/characters/mounts.h"
#include "game/core/objects/inertable_object.h"
#include "game/core/objects/small_behaviours.h"
#include "game/core/objects/snapper.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

/// The basketball hoop: a small ball let go near it flies into the basket's "Target", drops through, and the net
/// "Basketball2/BasketballNet" and the basket "Basketball2" bounce.
class BacketBall final : public Component {
public:
    /// The last ball that came into reach and fits.
    Ref<GravityObject> m_TargetBall;
    Ref<SceneObject> m_Target;
    Ref<TweenScale> m_Net;
    Ref<TweenScale> m_Basket;
    /// Seconds of the flight into the basket.
    float animDur = 0.4f;
    COMPONENT(BacketBall, Component, m_TargetBall, m_Target, m_Net, m_Basket, animDur)

    static constexpr float kReach = 1;
    /// A ball must be narrower than twice this.
    static constexpr float kLargestHalfWidth = 0.3f;

    static bool CanFitInBasketBall(GravityObject& g);

    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;

private:
    void OnSetup() override;
    void Score(Ref<GravityObject> ball);
    void ThroughTheNet(Ref<GravityObject> ball);
};

/// The baseball glove: on the left hand it is mirrored in both axes, on the right in y only.
class BaseBallGlove final : public ArmsUpMount {
public:
    COMPONENT(BaseBallGlove, ArmsUpMount)

    /// The name of a left hand's trigger.
    static constexpr std::string_view kLeftHand = "LeftArm3 1";

    void ApplyMountVisual(CharacterTrigger& ct) override;
};

/// A toy with an animator of its own, which plays only while a character holds it (bool "InHands").
class SelfAnimating : public AnimatingMount {
public:
    /// The holder's own animation stands still while it holds the toy.
    bool m_LockAnimation = false;
    bool m_DisablinAnimator = true;
    Ref<Animator> m_Animator;
    COMPONENT(SelfAnimating, AnimatingMount, m_LockAnimation, m_DisablinAnimator, m_Animator)

    void ActionDown(Vector3 mousePosition) override;
    /// Under the body's "Body1" rather than the hand, so that the whole body carries it.
    void SetParent(SceneObject* t) override;
    void ResetVisual(CharacterTrigger* ct) override;
    void ApplyMountVisual(CharacterTrigger& ct) override;

protected:
    void OnSetup() override;
};

/// The hula hoop: it spins with its sound while held, and lies squashed where it lands.
class Circle final : public SelfAnimating {
public:
    COMPONENT(Circle, SelfAnimating)

    static constexpr Vector3 kLyingScale{1, 0.6f, 1};

    void ActionDown(Vector3 mousePosition) override;
    void DropSound() override;
    void ResetVisual(CharacterTrigger* ct) override;
    void ApplyMountVisual(CharacterTrigger& ct) override;
};

/// The skipping rope: its animator knows "OnGround"; while held it sounds and shows "Particle1" and "Particle2".
class RopeJump final : public SelfAnimating {
public:
    Ref<SceneObject> m_Particle1;
    Ref<SceneObject> m_Particle2;
    COMPONENT(RopeJump, SelfAnimating, m_Particle1, m_Particle2)

    void ActionDown(Vector3 mousePosition) override;
    void ResetVisual(CharacterTrigger* ct) override;
    void ApplyMountVisual(CharacterTrigger& ct) override;

protected:
    void OnSetup() override;

private:
    void Landed();
    void ShowParticles(bool show);
};

/// The hook that the rope hangs on; it takes the rope from a little further than other holders.
class JumpRopeHolder final : public SnapperHolder {
public:
    COMPONENT(JumpRopeHolder, SnapperHolder)

    static constexpr float kRopeReach = 2;

    float SnapReach() const override { return kRopeReach; }
};

/// The trampoline: a character let go over it jumps there, with "Particle1" and "Particle2" and the animator's
/// "Jumping", until it is picked up.
class Trampoline final : public AnimationSnapper {
public:
    bool m_Animating = false;
    COMPONENT(Trampoline, AnimationSnapper, m_Animating)

    static constexpr float kTakeReach = 10;
    static constexpr float kReleaseReach = 20;

    void AddSnappEvent(Snapper& go) override;
    void SnapDelegate(Snapper& go, bool withsound) override;

private:
    void OnEnabled() override;
    void Release(Ref<Snapper> jumper);
    void SetJumping(bool jumping);
};

/// The skateboard: let go with a rider in its seat, the rider takes the animator state "SkateRide" while the board
/// slides, and the board's "Particle2" sprays.
class SkateRide final : public InteractableObject {
public:
    COMPONENT(SkateRide, InteractableObject)

    void ActionUp(Vector3 mousePosition) override;

private:
    void Ride(Ref<Character> rider, bool on);
};

/// A puck lies flat when it lands, except on the grounds of `m_LayerMask`, such as the ice where it keeps its turn.
class RotateOnGroundHockey final : public RotateOnGround {
public:
    LayerMask m_LayerMask;
    COMPONENT(RotateOnGroundHockey, RotateOnGround, m_LayerMask)

    void ActionUp(Vector3 mousePosition) override;
    void Rotate() override;
};

}  // namespace topsy
