#pragma once

#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "game/core/audio/sound_type.h"
#include "game/core/main_component.h"
#include "game/core/objects/moving_object.h"
#include "game/core/tweens/ui_tweener.h"

namespace topsy {

/// The layer of the ground that things stand on.
inline constexpr int kGroundLayer = 8;

/// A thing that hops up with a sound when it is picked up, and falls to the ground under it when it is let go.
class GravityObject : public MovingObject {
public:
    SoundType m_PickSound = SoundType::Pick;
    SoundType m_DropSound = SoundType::Drop;
    Ref<Collider> m_Collider;
    bool m_UseGravity = true;
    bool m_CanMakeGift = true;
    bool m_CanRecycle = true;
    bool m_IsFalling = false;
    /// The layers it may land on.
    LayerMask m_Mask = LayerMask::Of(kGroundLayer);
    UITweener::Method m_FallMethod = UITweener::Method::EaseIn;
    /// Where it was when a finger last took it, before the pick-up hop.
    Vector3 m_TakenFrom{0};
    COMPONENT(GravityObject, MovingObject, m_PickSound, m_DropSound, m_Collider, m_UseGravity, m_CanMakeGift,
              m_CanRecycle, m_IsFalling, m_Mask, m_FallMethod, m_TakenFrom)

    /// Called on every landing; it stays set.
    UITweener::OnFinished m_HitGroundDelegate;

    /// The start step, for a thing made while the game runs.
    void ManualInit() { OnSetup(); }

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    virtual void ApplyGravity(bool withsound);
    virtual void PickSound();
    virtual void DropSound();
    void EnableGravity(bool enable);
    void SetFalling(bool falling);
    /// What the thing stands on, found as a fall would find it.
    Ref<SceneObject> GetGroundObject();
    /// The thing rides the cabin until it is next picked up.
    void MoveToElevator();
    /// The thing, with everything it carries, belongs to the floor the camera shows.
    void TakeCurrentFloor();

protected:
    void OnSetup() override;
};

/// Lets go things fall: it finds the ground under their feet, tweens the fall and lands them.
class GravityManager final : public MainComponent {
public:
    COMPONENT(GravityManager, MainComponent)

    static constexpr float kRayLength = 100;
    /// Lower than this above the ground, a thing is set down on it at once, with no fall.
    static constexpr float kLandingGap = 0.1f;
    /// A difference between the two feet's ground that makes the thing slide onto the higher one.
    static constexpr float kLedgeStep = 0.3f;

    /// `offset` moves the rays' origins, as for a slide that will end elsewhere; with none the ledge pull is tried.
    void ApplyGravity(GravityObject& go, bool useSounds, Vector3 offset);
    /// Ends a fall without landing, as when the thing is caught by a finger.
    void StopFall(GravityObject& go);
    bool IsFalling(const GravityObject& go) const;
    /// The ground under the thing's three foot points; no hit when there is none under any.
    RayHit FindGround(GravityObject& go, Vector3 offset, std::array<RayHit, 3>* rays = nullptr) const;

private:
    void HitGround(Ref<GravityObject> go, RayHit hit, bool useSounds, bool offset);
    void PullOntoLedge(GravityObject& go, const std::array<RayHit, 3>& rays, float fallDistance);

    std::vector<Ref<SceneObject>> m_FallingObjects;
};

}  // namespace topsy
